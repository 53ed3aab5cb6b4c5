#include "platform/desktop/help_viewer.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include <filesystem>

namespace desktop {

HelpResult openHelpFile(const std::string& path, int /*topic*/) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return HelpResult::Missing;
    // Desktop services need a running GUI application.
    if (!QGuiApplication::instance()) return HelpResult::NoViewer;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(path, ec).string()));
    return QDesktopServices::openUrl(url) ? HelpResult::Opened : HelpResult::NoViewer;
}

}  // namespace desktop
