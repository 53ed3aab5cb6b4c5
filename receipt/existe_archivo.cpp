#include "receipt/existe_archivo.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/services.h"

namespace receipt {

namespace {

// Shows a failed lookup as the run time reports it; "path not found" (76)
// is a plain "no".
void ShowFailure(const std::error_code& ec) {
    bool notFound = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    if (notFound) return;
    int numberValue = ec == std::errc::permission_denied ? 75 : 57;
    showMessage("Error " + std::to_string(numberValue) + "\n" + vb::ErrorText(numberValue), Icon::Critical,
            "Error de Ejecución");
}

}  // namespace

bool ExisteArchivo(std::string_view filePath) {
    std::string path(filePath);
    std::string trimmed = vb::Trim(path);
    std::size_t statusBar = trimmed.rfind('/');
    if (statusBar != std::string::npos) {
        std::error_code ec;
        bool folder = std::filesystem::is_directory(trimmed.substr(0, statusBar + 1), ec);
        if (ec) ShowFailure(ec);
        if (!folder) return false;
    }
    std::error_code ec;
    bool targetFile = std::filesystem::is_regular_file(path, ec);
    if (ec) ShowFailure(ec);
    return targetFile;
}

}  // namespace receipt
