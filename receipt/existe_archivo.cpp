#include "receipt/existe_archivo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/look_through.h"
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

// Whether `look` found something of `kind` (S_IFDIR, S_IFREG); a failed
// lookup in `ec`, a missing path being none.
bool Is(const files::Look& look, mode_t kind, std::error_code& ec) {
    if (look.error && look.error != ENOENT && look.error != ENOTDIR)
        ec = std::error_code(look.error, std::generic_category());
    return look.is(kind);
}

}  // namespace

bool ExisteArchivo(std::string_view filePath) {
    std::string path(filePath);
    std::string trimmed = vb::Trim(path);
    std::size_t slash = trimmed.rfind('/');
    if (slash != std::string::npos) {
        std::error_code ec;
        bool folder = Is(files::LookThrough(AT_FDCWD, trimmed.substr(0, slash + 1)), S_IFDIR, ec);
        if (ec) ShowFailure(ec);
        if (!folder) return false;
    }
    // Looked at on what its name opens, never reading it: the read that
    // follows opens it by the rules of its folder, and refuses a link there
    // with its own message. Only a link is looked through, for the answer,
    // from the folder the look opened.
    const files::FilePlace place = files::PlaceFile(path);
    const files::OpenedFile found = files::OpenRegularFile(place, O_PATH);
    if (found.error == ELOOP && S_ISLNK(found.st.st_mode)) {
        std::error_code ec;
        const bool isFile = Is(files::LookThrough(place.folder.get(), place.name), S_IFREG, ec);
        if (ec) ShowFailure(ec);
        return isFile;
    }
    if (found.error && found.error != ENXIO && found.error != EISDIR && found.error != ENOENT &&
        found.error != ENOTDIR)
        ShowFailure(std::error_code(found.error, std::generic_category()));
    return found.error == 0;
}

}  // namespace receipt
