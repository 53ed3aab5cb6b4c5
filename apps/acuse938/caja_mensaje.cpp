// The message box of acuse938, loaded only when there is a message to show
// on a display.
#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace {

// The original's icon values of a message-box style.
QMessageBox::Icon MessageIcon(int style) {
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void acuse938_caja(const char* titleText, const char* textValue,
                                                                      int style) {
    static int argc = 1;
    static char nameText[] = "acuse938";
    static char* argv[] = {nameText, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    QMessageBox boxControl(MessageIcon(style), QString::fromUtf8(titleText), QString::fromUtf8(textValue), QMessageBox::Ok);
    boxControl.exec();
}
