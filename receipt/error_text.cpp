#include "receipt/error_text.h"

#include "platform/vb/runtime_error.h"

namespace receipt {

std::string errorLine(const vb::RuntimeError& error) {
    return "Error " + std::to_string(error.number) + ": " + vb::DescribeError(error);
}

}  // namespace receipt
