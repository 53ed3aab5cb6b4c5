/*
 * Builds a QMessageBox from a style number. forms::msgBoxAnswers gives the buttons in order; each
 * is stored with its answer in buttons_, and msgBoxDefaultAnswer picks the default. answer() maps
 * the clicked button back through buttons_, or falls back to escape_.
 */
#include "platform/qt/message_box.h"

#include <QAbstractButton>
#include <QPushButton>

#include "platform/qt/message_icon.h"
#include "platform/qt/units.h"

namespace qtui {
namespace {

// Any result not listed gets an empty caption; "&" marks the access-key letter.
QString captionOf(forms::MsgBoxResult r) {
    switch (r) {
        case forms::vbOK: return QStringLiteral("Aceptar");
        case forms::vbCancel: return QStringLiteral("Cancelar");
        case forms::vbAbort: return QStringLiteral("&Anular");
        case forms::vbRetry: return QStringLiteral("&Reintentar");
        case forms::vbIgnore: return QStringLiteral("&Omitir");
        case forms::vbYes: return QStringLiteral("&Sí");
        case forms::vbNo: return QStringLiteral("&No");
    }
    return {};
}

}  // namespace

MessageBox::MessageBox(const std::string& prompt, int style, const std::string& title, QWidget* parent)
    : QMessageBox(parent), escape_(forms::vbCancel) {
    setWindowTitle(qs(title));
    setText(qs(prompt));
    setTextFormat(Qt::PlainText);
    setIcon(messageIcon(style));
    auto answers = forms::msgBoxAnswers(style);
    QAbstractButton* escapeButton = nullptr;
    for (forms::MsgBoxResult r : answers) {
        // Action role keeps the original's order on every desktop.
        QPushButton* b = addButton(captionOf(r), QMessageBox::ActionRole);
        buttons_.emplace_back(b, r);
        // Cancel takes Escape, and so does a lone OK button.
        if (r == forms::vbCancel || (answers.size() == 1 && r == forms::vbOK)) escapeButton = b;
    }
    if (escapeButton) setEscapeButton(escapeButton);
    // OK alone gives vbOK and any set with Cancel gives vbCancel; a set without Cancel and with
    // several answers falls back to its first answer.
    escape_ = escapeButton ? (answers.size() == 1 ? forms::vbOK : forms::vbCancel) : answers.front();
    // Null when no button has the default answer; Qt's own default then stands.
    if (auto* def = qobject_cast<QPushButton*>(buttonFor(forms::msgBoxDefaultAnswer(style))))
        setDefaultButton(def);
}

QAbstractButton* MessageBox::buttonFor(forms::MsgBoxResult r) const {
    for (auto& [b, answer] : buttons_)
        if (answer == r) return b;
    return nullptr;
}

// When no button of buttons_ was clicked, escape_ is the answer.
forms::MsgBoxResult MessageBox::answer() const {
    QAbstractButton* clicked = clickedButton();
    for (auto& [b, r] : buttons_)
        if (b == clicked) return r;
    return escape_;
}

}  // namespace qtui
