// The message box of acuse938, loaded only when there is a message to show
// and a display is named; it shows nothing when that display does not answer.
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/desktop/x11_display.h"
#include "platform/qt/message_icon.h"

extern "C" __attribute__((visibility("default"))) void acuse938_caja(const char* title, const char* prompt,
                                                                      int style) {
    if (!QApplication::instance()) {
        // Qt ends the program when it cannot open its display: the box goes
        // only to an X display that answers, and Qt is told to use that one.
        if (!desktop::XDisplayAnswers()) return;
        static int argc = 3;
        static char programName[] = "acuse938";
        static char platformOption[] = "-platform";
        static char platformName[] = "xcb";
        static char* argv[] = {programName, platformOption, platformName, nullptr};
        new QApplication(argc, argv);
    }
    QMessageBox box(qtui::messageIcon(style), QString::fromUtf8(title), QString::fromUtf8(prompt), QMessageBox::Ok);
    box.exec();
}
