/*
 * Builds the receipt program's box as the system's shared Qt message box, owned by the caller.
 */
#include "apps/acuse938/caja_box.h"

#include "platform/qt/message_box.h"

namespace acuse938 {

std::unique_ptr<QMessageBox> ReceiptBox(int style, const std::string& title, const std::string& text) {
    return std::make_unique<qtui::MessageBox>(text, style, title);
}

}  // namespace acuse938
