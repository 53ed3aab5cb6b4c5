#pragma once
#include <QMessageBox>
#include <string>
#include <vector>

#include "platform/forms/platform.h"

namespace qtui {

// A message box built as the original's style asks: its buttons in order
// (with the system's Spanish captions), icon, default button and title. A
// set without Cancel cannot be closed without a choice.
class MessageBox : public QMessageBox {
public:
    MessageBox(const std::string& prompt, int style, const std::string& title, QWidget* parent = nullptr);
    // The answer of the button chosen.
    forms::MsgBoxResult answer() const;
    QAbstractButton* buttonFor(forms::MsgBoxResult r) const;

private:
    std::vector<std::pair<QAbstractButton*, forms::MsgBoxResult>> buttons_;
    forms::MsgBoxResult escape_;
};

}  // namespace qtui
