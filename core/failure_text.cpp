#include "core/failure_text.h"

#include "core/file_outcome.h"
#include "platform/vb/convert.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace core {

std::string TechnicalError(const vb::RuntimeError& failure) {
    return "Error Técnico : (" + vb::Str(failure.number) + ") " + vb::DescribeError(failure);
}

std::string NamingItsFile(std::string prompt, const std::exception& failure) {
    // A file whose placing told its fate is said as that fate, after the prompt.
    if (const auto* fated = dynamic_cast<const files::FileFateError*>(&failure))
        return prompt + "\n" + FateText(OutcomeOf(*fated, fated->path, ""));
    const auto* file = dynamic_cast<const files::FileError*>(&failure);
    if (!file || file->path.empty()) return prompt;
    // A folder is named without its closing slash.
    std::string named = file->path;
    if (named.size() > 1 && named.back() == '/') named.pop_back();
    return prompt + ": " + named;
}

}  // namespace core
