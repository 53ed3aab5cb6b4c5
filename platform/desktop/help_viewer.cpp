#include "platform/desktop/help_viewer.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace desktop {

HelpResult openHelpFile(const std::string& path, int /*topic*/) {
    // Only a regular file under its own name is handed on: a link planted in
    // the shared folder, or a pipe the viewer would wait on, is no help file.
    // Looked at without following or waiting.
    if (path.empty()) return HelpResult::Missing;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return HelpResult::Missing;
    struct stat st{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) return HelpResult::Missing;
    std::error_code ec;
    // Desktop services need a running GUI application.
    if (!QGuiApplication::instance()) return HelpResult::NoViewer;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(path, ec).string()));
    return QDesktopServices::openUrl(url) ? HelpResult::Opened : HelpResult::NoViewer;
}

}  // namespace desktop
