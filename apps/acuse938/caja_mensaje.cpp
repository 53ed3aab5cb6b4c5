// The message box of acuse938, loaded only when there is a message to show
// on a display.
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/qt/message_icon.h"

extern "C" __attribute__((visibility("default"))) void acuse938_caja(const char* titleText, const char* textValue,
                                                                      int style) {
    static int argc = 1;
    static char nameText[] = "acuse938";
    static char* argv[] = {nameText, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    QMessageBox boxControl(qtui::messageIcon(style), QString::fromUtf8(titleText), QString::fromUtf8(textValue), QMessageBox::Ok);
    boxControl.exec();
}
