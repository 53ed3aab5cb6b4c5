// The message box of acuse938, loaded only when there is a message to show
// on a display.
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/qt/message_icon.h"

extern "C" __attribute__((visibility("default"))) void acuse938_caja(const char* title, const char* prompt,
                                                                      int style) {
    static int argc = 1;
    static char programName[] = "acuse938";
    static char* argv[] = {programName, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    QMessageBox box(qtui::messageIcon(style), QString::fromUtf8(title), QString::fromUtf8(prompt), QMessageBox::Ok);
    box.exec();
}
