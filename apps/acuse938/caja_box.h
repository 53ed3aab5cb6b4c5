#pragma once
#include <QMessageBox>
#include <memory>
#include <string>

namespace acuse938 {

// The box of one message of the receipt program: `style` is the message
// box style the program asked for (its icon and an OK button), shown with
// the captions of every other box of the system ("Aceptar").
std::unique_ptr<QMessageBox> ReceiptBox(int style, const std::string& title, const std::string& text);

}  // namespace acuse938
