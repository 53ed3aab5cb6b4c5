#include "platform/desktop/help_viewer.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/vb/shared_files.h"
#include "platform/vb/temporary_file.h"
#include "platform/vb/unique_fd.h"

namespace desktop {

namespace {

// A copy of the open help file `fd` named `name`, in a new folder only this
// user can enter: what the viewer opens is what was checked, whatever is
// put at the help file's name meanwhile. "" when it cannot be made. The
// copy stays for the viewer, which may read it after this program ends.
std::string privateCopy(int fd, const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = std::string(runtime && *runtime == '/' ? runtime : "/tmp") + "/decl938-help-XXXXXX";
    if (!::mkdtemp(folder.data())) return {};
    const vb::UniqueFd copy(::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy.valid() || vb::CopyBytes(fd, copy.get()) != 0) return {};
    return folder + "/" + name;
}

}  // namespace

HelpResult openHelpFile(const std::string& path, int /*topic*/) {
    // Only a regular file under its own name is handed on: a link planted in
    // the shared folder, or a pipe the viewer would wait on, is no help file.
    if (path.empty()) return HelpResult::Missing;
    const vb::OpenedFile help = vb::OpenRegularFile(path);
    if (help.error) return HelpResult::Missing;
    // Desktop services need a running GUI application.
    if (!QGuiApplication::instance()) return HelpResult::NoViewer;
    const std::size_t slash = path.rfind('/');
    const std::string copy = privateCopy(help.fd.get(), slash == std::string::npos ? path : path.substr(slash + 1));
    if (copy.empty()) return HelpResult::NoViewer;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(copy))) ? HelpResult::Opened
                                                                                         : HelpResult::NoViewer;
}

}  // namespace desktop
