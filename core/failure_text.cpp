#include "core/failure_text.h"

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"

namespace core {

std::string TechnicalError(const vb::RuntimeError& failure) {
    return "Error Técnico : (" + vb::Str(failure.number) + ") " + vb::DescribeError(failure);
}

std::string NamingItsFile(std::string prompt, const std::exception& failure) {
    const auto* file = dynamic_cast<const vb::FileError*>(&failure);
    if (!file || file->path.empty()) return prompt;
    prompt += ": " + file->path;
    if (file->inPlace())
        prompt += ". El archivo quedó en su lugar, pero el sistema no pudo asegurar su carpeta en el disco.";
    return prompt;
}

}  // namespace core
