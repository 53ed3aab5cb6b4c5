#include "receipt/existe_archivo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/vb/strings.h"
#include "receipt/services.h"

namespace receipt {

namespace {

// Shows a failed lookup as the run time reports it; "path not found" (76)
// is a plain "no".
void ShowFailure(const std::error_code& ec) {
    bool notFound = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    if (notFound) return;
    const int errorNumber = vb::SystemErrorNumber(ec.value());
    showMessage("Error " + std::to_string(errorNumber) + "\n" + vb::ErrorText(errorNumber), Icon::Critical,
            "Error de Ejecución");
}

// Whether `path` names something of `kind` (S_IFDIR, S_IFREG), following
// links; a failed lookup in `ec`, a missing path being none.
bool Is(const std::string& path, mode_t kind, std::error_code& ec) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) ec = std::error_code(errno, std::generic_category());
        return false;
    }
    return (st.st_mode & S_IFMT) == kind;
}

}  // namespace

bool ExisteArchivo(std::string_view filePath) {
    std::string path(filePath);
    std::string trimmed = vb::Trim(path);
    std::size_t slash = trimmed.rfind('/');
    if (slash != std::string::npos) {
        std::error_code ec;
        bool folder = Is(trimmed.substr(0, slash + 1), S_IFDIR, ec);
        if (ec) ShowFailure(ec);
        if (!folder) return false;
    }
    // Looked at on what its name opens, never reading it: the read that
    // follows opens it by the rules of its folder, and refuses a link there
    // with its own message. Only a link is looked through, for the answer.
    const files::OpenedFile found = files::OpenRegularFile(path, O_PATH);
    if (found.error == ELOOP && S_ISLNK(found.st.st_mode)) {
        std::error_code ec;
        const bool isFile = Is(path, S_IFREG, ec);
        if (ec) ShowFailure(ec);
        return isFile;
    }
    if (found.error && found.error != ENXIO && found.error != EISDIR && found.error != ENOENT &&
        found.error != ENOTDIR)
        ShowFailure(std::error_code(found.error, std::generic_category()));
    return found.error == 0;
}

}  // namespace receipt
