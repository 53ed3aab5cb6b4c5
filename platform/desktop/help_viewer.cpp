#include "platform/desktop/help_viewer.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files/file_identity.h"
#include "platform/files/own_folder.h"
#include "platform/files/shared_files.h"
#include "platform/files/temporary_file.h"
#include "platform/files/unique_fd.h"
#include "platform/files/file_words.h"

namespace desktop {

namespace {

// Where the private copies are made: the user's runtime folder, else /tmp.
std::string copiesFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime == '/' ? runtime : "/tmp";
}

// A copy of the open help file `fd` named `name`, in a new folder of `in`
// only this user can enter: what the viewer opens is what was checked,
// whatever is put at the help file's name meanwhile. "" with `error` set
// when it cannot be made, and nothing of it is left. The copy stays for the
// viewer, which may read it after this program ends.
std::string privateCopy(int fd, const std::string& name, const std::string& in, int& error) {
    std::string folder = in + "/decl938-help-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        error = errno;
        return {};
    }
    const std::string copy = folder + "/" + name;
    // The copy is made and, when it cannot be whole, removed through the
    // folder made, held, judged the user's own: only this user changes it.
    const files::UniqueFd made(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!made.valid() || !files::IsUsersOwnFolder(made.get())) {
        error = made.valid() ? EACCES : errno;
        ::rmdir(folder.c_str());
        return {};
    }
    {
        const files::UniqueFd out(
            ::openat(made.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        error = out.valid() ? files::CopyBytes(fd, out.get()).error : errno;
        struct stat st{};
        if (error != 0 && out.valid() && ::fstat(out.get(), &st) == 0)
            (void)files::RemoveIfStill(made.get(), name, files::FileId::of(st));
    }
    if (error == 0) return copy;
    ::rmdir(folder.c_str());
    return {};
}

}  // namespace

HelpOpening openHelpFile(const std::string& path, int /*topic*/) {
    // Only a regular file under its own name is handed on: a link planted in
    // the shared folder, or a pipe the viewer would wait on, is no help file.
    if (path.empty()) return {HelpResult::Missing};
    const files::OpenedFile help = files::OpenRegularFile(path);
    // Missing only when nothing is there: anything else is said by its cause.
    if (help.error == ENOENT || help.error == ENOTDIR) return {HelpResult::Missing};
    if (help.error) return {HelpResult::Unreadable, {}, help.error, files::WhyNotOpened(help)};
    // Desktop services need a running GUI application.
    if (!QGuiApplication::instance()) return {HelpResult::NoViewer};
    const std::size_t slash = path.rfind('/');
    const std::string folder = copiesFolder();
    int error = 0;
    const std::string copy =
        privateCopy(help.fd.get(), slash == std::string::npos ? path : path.substr(slash + 1), folder, error);
    if (copy.empty()) return {HelpResult::NoCopy, folder, error};
    return {QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(copy))) ? HelpResult::Opened
                                                                                         : HelpResult::NoViewer};
}

}  // namespace desktop
