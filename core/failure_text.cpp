#include "core/failure_text.h"

#include "core/file_outcome.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"

namespace core {

std::string TechnicalError(const vb::RuntimeError& failure) {
    return "Error Técnico : (" + vb::Str(failure.number) + ") " + vb::DescribeError(failure);
}

std::string NamingItsFile(std::string prompt, const std::exception& failure) {
    // A file whose placing told its fate is said as that fate.
    if (const auto* fated = dynamic_cast<const vb::FileFateError*>(&failure))
        return FateText(OutcomeOf(*fated, fated->path, ""));
    const auto* file = dynamic_cast<const vb::FileError*>(&failure);
    if (!file || file->path.empty()) return prompt;
    return prompt + ": " + file->path;
}

}  // namespace core
