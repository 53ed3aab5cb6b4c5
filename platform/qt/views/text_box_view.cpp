#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QFontMetricsF>
#include <QTextLayout>

#include "platform/forms/textbox.h"
#include "platform/qt/form_view.h"
#include "platform/qt/keys.h"
#include "platform/qt/views/focus_marks.h"
#include "platform/qt/views/views.h"
#include "platform/qt/views/word_selection.h"

namespace qtui {
namespace {

// The model owns the text: keys go to the model (KeyPress may drop or
// replace them, MaxLength applies there) and the widget shows the result.
// The widget only moves the caret and the selection, which the model reads
// before each input.
class TextBoxView : public ControlView {
public:
    TextBoxView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), box_(static_cast<forms::TextBox&>(c)) {
        if (box_.multiLine()) {
            multi_ = new QPlainTextEdit(owner.areaFor(c));
            multi_->setObjectName(qs(c.name()));
            multi_->setUndoRedoEnabled(false);
            syncWrap();
            // Bars only where ScrollBars asks for them (1 horizontal, 2 vertical),
            // and room for one line in a box one line high.
            syncScrollBars();
            multi_->document()->setDocumentMargin(1);
            watchEdit(multi_);
            // The mouse and drops arrive at the viewport.
            watchEdit(multi_->viewport());
            QObject::connect(multi_, &QPlainTextEdit::cursorPositionChanged, this,
                             [this] { takeSelection(); });
            QObject::connect(multi_, &QPlainTextEdit::selectionChanged, this,
                             [this] { takeSelection(); });
        } else {
            line_ = new CaretLineEdit;
            line_->setObjectName(qs(c.name()));
            watchEdit(line_);
            QObject::connect(line_, &QLineEdit::cursorPositionChanged, this,
                             [this] { takeSelection(); });
            QObject::connect(line_, &QLineEdit::selectionChanged, this, [this] { takeSelection(); });
        }
    }
    QWidget* widget() const override { return line_ ? static_cast<QWidget*>(line_) : multi_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Text: showText(); break;
            case forms::Property::Selection: showSelection(); break;
            case forms::Property::Locked:
                if (line_) line_->setReadOnly(box_.locked());
                else showLocked(*multi_, box_.locked());
                break;
            case forms::Property::Alignment:
                if (line_) line_->setAlignment(alignmentOf(box_.alignment()));
                else syncMultiAlignment();
                break;
            case forms::Property::BorderStyle:
                if (line_) line_->setFrame(box_.borderStyle() != 0);
                else multi_->setFrameStyle(box_.borderStyle() ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
                break;
            case forms::Property::Style:  // PasswordChar, ScrollBars
                if (line_)
                    line_->setEchoMode(box_.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
                else {
                    syncWrap();
                    syncScrollBars();
                    syncMultiAlignment();
                }
                break;
            case forms::Property::Geometry:
            case forms::Property::Font:
                ControlView::sync(p);
                if (multi_) {
                    syncWrap();
                    syncMultiAlignment();
                }
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    // Lines wrap at the box's width, but not in a box with a horizontal bar
    // nor in one a line high, where the wrapped rest would be out of sight:
    // there the line goes on and scrolls with the caret, as in a one-line box.
    void syncWrap() {
        const bool oneLineHigh =
            units().px(box_.height()) < 2 * multi_->fontMetrics().lineSpacing();
        multi_->setLineWrapMode((box_.scrollBars() & 1) || oneLineHigh ? QPlainTextEdit::NoWrap
                                                                       : QPlainTextEdit::WidgetWidth);
    }

    // Every paragraph of a multi-line box keeps the box's alignment, but a
    // line that goes on past the box's width is laid out from the left:
    // the edit scrolls only rightwards from the text's left edge, and the
    // start of an overflowing right-aligned line would lie before it, where
    // no caret move (Home) can bring it into sight. From the left the line
    // scrolls with the caret, its end at the right edge while typed.
    void syncMultiAlignment() {
        Qt::Alignment wanted = alignmentOf(box_.alignment()) & Qt::AlignHorizontal_Mask;
        if (wanted != Qt::AlignLeft && aLineGoesPastTheWidth()) wanted = Qt::AlignLeft;
        QTextOption option = multi_->document()->defaultTextOption();
        if (option.alignment() == wanted) return;
        option.setAlignment(wanted);
        multi_->document()->setDefaultTextOption(option);
    }

    // Whether a line of the unwrapped text is wider than the room the box
    // gives it (its margins and the caret taken off).
    bool aLineGoesPastTheWidth() const {
        if (multi_->lineWrapMode() != QPlainTextEdit::NoWrap) return false;
        const QFontMetricsF metrics(multi_->document()->defaultFont());
        const qreal room = multi_->viewport()->width() - 2 * multi_->document()->documentMargin() -
                           multi_->cursorWidth();
        for (const QString& line : shown_.split(QLatin1Char('\n')))
            if (metrics.horizontalAdvance(line) > room) return true;
        return false;
    }

    void syncScrollBars() {
        multi_->setHorizontalScrollBarPolicy(box_.scrollBars() & 1 ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
        multi_->setVerticalScrollBarPolicy(box_.scrollBars() & 2 ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    }

    bool keyPressed(QKeyEvent& e) override {
        // Every key goes to the model, the clipboard keys too.
        const KeyInput in = translateKey(e);
        if (multi_ && (in.keyCode == forms::vbKeyUp || in.keyCode == forms::vbKeyDown ||
                       in.keyCode == forms::vbKeyPageUp || in.keyCode == forms::vbKeyPageDown)) {
            // Lines are the widget's business; the model sees the KeyDown.
            beforeInput();
            control().userKeyDown(in.keyCode, in.shift);
            if (detached()) return true;
            const bool pageUp = in.keyCode == forms::vbKeyPageUp;
            if (pageUp || in.keyCode == forms::vbKeyPageDown) {
                // A page is the lines on show (wrapped ones too), as far as
                // the text goes: a box that shows every line goes to its first
                // or last line, the caret as far across as it was.
                QTextCursor cur = multi_->textCursor();
                const int lines = linesOnShow(cur);
                const auto mode = (e.modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor
                                                                      : QTextCursor::MoveAnchor;
                for (int i = 0; i < lines; ++i)
                    if (!cur.movePosition(pageUp ? QTextCursor::Up : QTextCursor::Down, mode)) break;
                multi_->setTextCursor(cur);
                return true;
            }
            return false;
        }
        return ControlView::keyPressed(e);
    }

    void beforeInput() override {
        // The caret and selection the user made with the mouse or Shift+arrows.
        int start = 0, length = 0;
        bool caretAtStart = false;
        if (line_) {
            if (line_->hasSelectedText()) {
                start = line_->selectionStart();
                length = line_->selectionLength();
                caretAtStart = line_->cursorPosition() == start;
            } else {
                start = line_->cursorPosition();
            }
        } else {
            QTextCursor cur = multi_->textCursor();
            start = std::min(cur.anchor(), cur.position());
            length = std::abs(cur.anchor() - cur.position());
            caretAtStart = cur.position() < cur.anchor();
            start = modelOffset(start);
            length = modelOffset(std::min(cur.anchor(), cur.position()) + length) - start;
        }
        if (start == box_.selStart() && length == box_.selLength() &&
            box_.caret() == (caretAtStart ? start : start + length))
            return;
        // The widget shows this selection already, its anchor where the user
        // put it: writing it back would turn it round under the next Shift+arrow.
        Updating guard(*this);
        readingWidget_ = true;
        box_.setSelStart(start);
        box_.setSelLength(length);
        box_.setCaretAtStart(caretAtStart);
        readingWidget_ = false;
    }

private:
    // The caret or selection moved by the widget itself (Shift+arrows, the
    // mouse, lines): the model holds it at once, as a program reads it.
    void takeSelection() {
        if (updating() || detached() || !widget()->hasFocus()) return;
        beforeInput();
    }

    // Ctrl+Shift+Left or Right: the selection's free end goes by a word, by
    // the model's rule; the model then reads the selection as after Shift+Left.
    void selectByWord(int step) {
        if (line_) {
            const int caret = line_->cursorPosition();
            selectTo(*line_, anchorOf(*line_),
                     step < 0 ? box_.wordLeftOf(caret) : box_.wordRightOf(caret));
            return;
        }
        QTextCursor cur = multi_->textCursor();
        const int caret = modelOffset(cur.position());
        const int to = widgetOffset(step < 0 ? box_.wordLeftOf(caret) : box_.wordRightOf(caret));
        cur.setPosition(std::clamp(to, 0, multi_->document()->characterCount() - 1),
                        QTextCursor::KeepAnchor);
        multi_->setTextCursor(cur);
    }

    // How many whole lines of the text the box shows: the lines are as high
    // as the text lays them out, a little more than the font's line spacing.
    int linesOnShow(const QTextCursor& cur) const {
        const QTextLine line =
            cur.block().layout()->lineForTextPosition(cur.positionInBlock());
        const qreal height = line.isValid() && line.height() > 0
                                 ? line.height()
                                 : static_cast<qreal>(multi_->fontMetrics().lineSpacing());
        const qreal room = multi_->viewport()->height() - multi_->document()->documentMargin();
        return std::max(1, static_cast<int>(room / std::max<qreal>(1, height)));
    }

    // The model keeps CR LF line ends; the plain-text widget one character.
    int modelOffset(int widgetOffset) const {
        QString shown = multi_->toPlainText().left(widgetOffset);
        return widgetOffset + static_cast<int>(shown.count(QLatin1Char('\n')));
    }
    int widgetOffset(int modelOffset) const {
        QString text = qs(box_.text()).left(modelOffset);
        return modelOffset - static_cast<int>(text.count(QStringLiteral("\r\n")));
    }

    void showText() {
        QString text = qs(box_.text());
        if (line_) {
            if (line_->text() != text) line_->setText(text);
        } else {
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            showMultiText(text);
            syncMultiAlignment();
        }
        showSelection();
    }

    // Only the view writes the document, so what it wrote last is what it
    // holds: a key changes the few characters it changed (laying out one
    // line again), not the whole document.
    void showMultiText(const QString& text) {
        QTextDocument* doc = multi_->document();
        if (!editable(text) || !editable(shown_) || doc->characterCount() - 1 != shown_.size()) {
            if (multi_->toPlainText() != text) multi_->setPlainText(text);
            shown_ = text;
            return;
        }
        if (text == shown_) return;
        const qsizetype common = std::min(text.size(), shown_.size());
        qsizetype prefix = 0;
        while (prefix < common && text[prefix] == shown_[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix &&
               text[text.size() - 1 - suffix] == shown_[shown_.size() - 1 - suffix])
            ++suffix;
        // A character of two halves is replaced whole.
        const auto lowHalfAt = [](const QString& t, qsizetype i) {
            return i < t.size() && t[i].isLowSurrogate();
        };
        if (prefix > 0 && (lowHalfAt(text, prefix) || lowHalfAt(shown_, prefix))) --prefix;
        if (suffix > 0 && (text[text.size() - suffix].isLowSurrogate() ||
                           shown_[shown_.size() - suffix].isLowSurrogate()))
            --suffix;
        QTextCursor edit(doc);
        edit.setPosition(static_cast<int>(prefix));
        edit.setPosition(static_cast<int>(shown_.size() - suffix), QTextCursor::KeepAnchor);
        const QString middle = text.mid(prefix, text.size() - prefix - suffix);
        if (middle.isEmpty()) edit.removeSelectedText();
        else edit.insertText(middle);
        shown_ = text;
    }

    // A text whose characters are one document position each, as a partial
    // edit needs (line ends are "\n"; the characters that would open a block
    // or a frame of their own go through a whole replacement).
    static bool editable(const QString& text) {
        for (QChar c : text)
            if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
                c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1)
                return false;
        return true;
    }

    // A box shows its selection only while it has the focus (the classic
    // HideSelection); the model keeps SelStart and SelLength meanwhile.
    void showSelection() {
        if (readingWidget_) return;
        int start = box_.selStart(), length = widget()->hasFocus() ? box_.selLength() : 0;
        if (line_) {
            if (length > 0) line_->setSelection(start, length);
            else line_->setCursorPosition(start);
        } else {
            QTextCursor cur = multi_->textCursor();
            const int end = multi_->document()->characterCount() - 1;
            const int anchor = std::clamp(widgetOffset(start), 0, end);
            const int caret = std::clamp(widgetOffset(start + length), 0, end);
            // A caret left at the start of a box not scrolled: setting it
            // again would change nothing on the screen, yet cost every box
            // made with its page a pass of the edit's cursor machinery.
            if (cur.anchor() == 0 && cur.position() == 0 && anchor == 0 && caret == 0 &&
                multi_->horizontalScrollBar()->value() == 0 && multi_->verticalScrollBar()->value() == 0)
                return;
            cur.setPosition(anchor);
            cur.setPosition(caret, QTextCursor::KeepAnchor);
            multi_->setTextCursor(cur);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == widget() && !detached())
            if (const int step = wordSelectionStep(static_cast<QKeyEvent&>(*event))) {
                selectByWord(step);
                return true;
            }
        if (multi_ && watched == multi_->viewport() && event->type() == QEvent::MouseButtonPress)
            dropSelectionUnderPress(static_cast<QMouseEvent&>(*event));
        // A text set before the box was first laid out was judged against a
        // width it never had: judged again at the width it is shown with.
        if (multi_ && watched == multi_->viewport() && event->type() == QEvent::Resize) syncMultiAlignment();
        const bool handled = ControlView::eventFilter(watched, event);
        if (watched == widget() && !detached() &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            Updating guard(*this);
            if (event->type() == QEvent::FocusIn) {
                showSelection();
            } else if (multi_) {
                QTextCursor cur = multi_->textCursor();
                cur.clearSelection();
                multi_->setTextCursor(cur);
            }
        }
        return handled;
    }

    // A press on the selection would let the multi-line edit start a text
    // drag (its own loop, which can hold the form for good); a classic box
    // starts none: the press puts the caret there and a drag selects anew.
    void dropSelectionUnderPress(const QMouseEvent& e) {
        if (e.button() != Qt::LeftButton) return;
        keepALineOnShow();
        if (e.modifiers() == Qt::ShiftModifier) return;
        QTextCursor cur = multi_->textCursor();
        if (!cur.hasSelection()) return;
        Updating guard(*this);
        cur.clearSelection();
        multi_->setTextCursor(cur);
    }

    // The edit scrolls by whole lines: in a box a little lower than its line
    // a drag held below it scrolls that line, the only one, out of sight.
    // Set up at the first press, the drag's start: never past the last line.
    void keepALineOnShow() {
        if (keepingALine_) return;
        keepingALine_ = true;
        QScrollBar* bar = multi_->verticalScrollBar();
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
            const int last = std::max(0, multi_->document()->lineCount() - 1);
            if (value > last) bar->setValue(last);
        });
    }

    forms::TextBox& box_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    QString shown_;  // what the multi-line widget's document holds
    bool readingWidget_ = false;  // the model takes the widget's selection
    bool keepingALine_ = false;   // the scroll is held to the last line
};

}  // namespace

std::unique_ptr<ControlView> makeTextBoxView(forms::Control& c, FormView& owner) {
    return std::make_unique<TextBoxView>(c, owner);
}

}  // namespace qtui
