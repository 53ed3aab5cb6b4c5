#include <QKeyEvent>
#include <QLineEdit>

#include "platform/forms/masked_edit.h"
#include "platform/qt/views/views.h"
#include "platform/qt/views/word_selection.h"

namespace qtui {
namespace {

// The model keeps the display with its prompts and literals and decides
// what each key does; the widget shows it and places the caret.
class MaskedEditView : public ControlView {
public:
    MaskedEditView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), edit_(static_cast<forms::MaskedEdit&>(c)), line_(new QLineEdit) {
        line_->setObjectName(qs(c.name()));
        watchEdit(line_);
        // A selection the widget makes itself (Shift+arrows, the mouse) is
        // the model's at once.
        const auto take = [this] {
            if (!updating() && !detached() && line_->hasFocus()) beforeInput();
        };
        QObject::connect(line_, &QLineEdit::cursorPositionChanged, this, take);
        QObject::connect(line_, &QLineEdit::selectionChanged, this, take);
    }
    QWidget* widget() const override { return line_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Text:
            case forms::Property::Mask:
            case forms::Property::Selection:
                // The selection the model takes from the widget is shown already.
                if (readingWidget_ && p == forms::Property::Selection) break;
                if (line_->text() != qs(edit_.text())) line_->setText(qs(edit_.text()));
                if (edit_.selLength() > 0) line_->setSelection(edit_.selStart(), edit_.selLength());
                else line_->setCursorPosition(edit_.selStart());
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    void beforeInput() override {
        // The caret and selection the user made with the mouse or Shift+arrows.
        const bool selected = line_->hasSelectedText();
        const int start = selected ? line_->selectionStart() : line_->cursorPosition();
        const int length = selected ? line_->selectionLength() : 0;
        const int caret = line_->cursorPosition();
        if (start == edit_.selStart() && length == edit_.selLength() && caret == edit_.caret()) return;
        Updating guard(*this);
        readingWidget_ = true;
        edit_.setSelStart(start);
        edit_.setSelLength(length);
        edit_.setCaretAtStart(length > 0 && caret == start);
        readingWidget_ = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Ctrl with an arrow moves the caret a character here, as the arrow
        // alone does; so Ctrl+Shift with it selects a character, not a word.
        if (event->type() == QEvent::KeyPress && watched == line_ && !detached())
            if (const int step = wordSelectionStep(static_cast<QKeyEvent&>(*event))) {
                if (step < 0) line_->cursorBackward(true);
                else line_->cursorForward(true);
                return true;
            }
        return ControlView::eventFilter(watched, event);
    }

private:
    forms::MaskedEdit& edit_;
    QLineEdit* line_;
    bool readingWidget_ = false;  // the model takes the widget's selection
};

}  // namespace

std::unique_ptr<ControlView> makeMaskedEditView(forms::Control& c, FormView& owner) {
    return std::make_unique<MaskedEditView>(c, owner);
}

}  // namespace qtui
