#include "platform/vb/runtime_error.h"

#include <utility>

namespace vb {

RuntimeError::RuntimeError(int number_, std::string description_)
    : number(number_), description(std::move(description_)) {}

}  // namespace vb
