#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "platform/forms/access_keys.h"
#include "platform/forms/combo_box.h"
#include "platform/qt/form_view.h"
#include "platform/qt/keys.h"
#include "platform/qt/renderer.h"
#include "platform/qt/views/views.h"
#include "platform/qt/views/word_selection.h"

namespace qtui {
namespace {

// F4, Alt+Down and Alt+Up: they open the closed list and close the opened one.
bool isListKey(const QKeyEvent& e) {
    return e.key() == Qt::Key_F4 ||
           ((e.modifiers() & Qt::AltModifier) && (e.key() == Qt::Key_Down || e.key() == Qt::Key_Up));
}

// The keys that move a list's highlight or choice, unmodified.
bool isMoveKey(const QKeyEvent& e) {
    if (e.modifiers() & ~Qt::KeypadModifier) return false;
    switch (e.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

// The list drops as wide as the control, or as the width the program set
// when that is more; never as wide as its longest item (the forms push code
// tails out of sight with blanks).
class DropDownCombo : public QComboBox {
public:
    int dropDownWidth = 0;

    void showPopup() override {
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        if (popup == window()) return;
        const int w = std::max(width(), dropDownWidth);
        if (popup->width() != w) {
            popup->setMinimumWidth(0);
            popup->setMaximumWidth(w);
            QRect r = popup->geometry();
            r.setWidth(w);
            popup->setGeometry(r);
        }
    }
};

// The list and the choice are the model's: a pick in the opened list goes
// to the model (which may refuse it when Locked) and the widget then shows
// the model's choice again. Typing in a drop-down combo goes through the
// model's keys like a text box.
class ComboBoxView : public ControlView {
public:
    ComboBoxView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), combo_(static_cast<forms::ComboBox&>(c)), widget_(new DropDownCombo) {
        widget_->setObjectName(qs(c.name()));
        widget_->setStyle(owner.renderer().classicStyle());
        widget_->setInsertPolicy(QComboBox::NoInsert);
        widget_->setMaxVisibleItems(forms::ComboBox::kListRows);
        // Items wider than the list are cut at its edge, as the classic list does.
        widget_->view()->setTextElideMode(Qt::ElideNone);
        widget_->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        watch(widget_);
        // The opened list's keys reach its own view; watched after the
        // widget's filter there, so this one sees them first.
        popupView_ = widget_->view();
        popupObject_ = popupView_.data();
        popupView_->installEventFilter(this);
        // The opened list's current row is the one it shows highlighted or
        // none: a view taking the focus makes its first row current unshown,
        // and Down would then start past it.
        QItemSelectionModel* rows = popupView_->selectionModel();
        QObject::connect(rows, &QItemSelectionModel::currentChanged, this, [rows](const QModelIndex& current) {
            if (current.isValid() && !rows->isSelected(current)) rows->clearCurrentIndex();
        });
        QObject::connect(widget_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            if (updating() || detached()) return;
            combo_.userChoose(i);
            if (!detached()) showChoice();
        });
        // A search of the closed list ends when the keys pause as long as
        // one search may: its item is chosen then (Click).
        searchEnd_.setSingleShot(true);
        QObject::connect(&searchEnd_, &QTimer::timeout, this, [this] {
            if (!detached()) combo_.userEndSearch();
        });
        applyStyle();
    }
    QWidget* widget() const override { return widget_; }
    QWidget* focusWidget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Style: applyStyle(); break;
            case forms::Property::List:
                widget_->clear();
                for (const auto& item : combo_.items()) widget_->addItem(qs(item));
                showChoice();
                break;
            case forms::Property::ListIndex:
            case forms::Property::Text: showChoice(); break;
            case forms::Property::Selection: showCaret(); break;
            case forms::Property::DropDownWidth:
                widget_->dropDownWidth = combo_.dropDownWidth();
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    bool keyPressed(QKeyEvent& e) override {
        // F4, Alt+Down and Alt+Up open the list, as on the original's desktop.
        if (isListKey(e)) {
            // A search under way chooses its item before the list opens.
            combo_.userEndSearch();
            if (!detached() && !combo_.locked()) widget_->showPopup();
            return true;
        }
        const bool search = combo_.style() == forms::vbComboDropdownList && translateKey(e).keyAscii >= 32;
        if (search) combo_.setKeyFollowsQuickly(searchKeyFollowsQuickly());
        const bool handled = ControlView::keyPressed(e);
        if (search && !detached() && combo_.searching())
            searchEnd_.start(QApplication::keyboardInputInterval());
        return handled;
    }

    void beforeInput() override {
        // The caret and selection the user made in the edit field with the
        // mouse or Shift+arrows; the field shows them already.
        QLineEdit* line = widget_->lineEdit();
        if (!line) return;
        const bool selected = line->hasSelectedText();
        const int start = selected ? line->selectionStart() : line->cursorPosition();
        const int length = selected ? line->selectionLength() : 0;
        const int caret = line->cursorPosition();
        if (start == combo_.selStart() && length == combo_.selLength() && combo_.caret() == caret)
            return;
        Updating guard(*this);
        readingWidget_ = true;
        combo_.setSelStart(start);
        combo_.setSelLength(length);
        combo_.setCaretAtStart(length > 0 && caret == start);
        readingWidget_ = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The opened list is no control of ours: only its closing keys are
        // taken, everything else reaches it untouched.
        if (watched == popupObject_.data())
            return (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                   openedListKey(*event);
        // The wheel chooses in a closed list only when the list has the
        // focus, as a classic form sends the wheel to the focus: one over a
        // list the user is not in changes nothing (no container of a list
        // scrolls).
        if (event->type() == QEvent::Wheel && !widget_->hasFocus()) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress) return ControlView::eventFilter(watched, event);
        // Ctrl+Shift+Left or Right in the edit field: the selection's free
        // end goes by a word, by the model's rule.
        QLineEdit* line = widget_->lineEdit();
        if (line && !detached() && (watched == line || watched == widget_))
            if (const int step = wordSelectionStep(static_cast<QKeyEvent&>(*event))) {
                const int caret = line->cursorPosition();
                selectTo(*line, anchorOf(*line),
                         step < 0 ? combo_.wordLeftOf(caret) : combo_.wordRightOf(caret));
                return true;
            }
        return ControlView::eventFilter(watched, event);
    }

private:
    // A key in the opened list. F4, Alt+Down and Alt+Up close it keeping the
    // highlighted item, as Enter does (one Click when it changed); with none
    // highlighted they and Enter close it keeping nothing. Tab, Shift+Tab
    // and the form's access keys close it the same way and then do what
    // they do from the closed list. With none highlighted a move key
    // highlights where it would move the closed list's choice from none;
    // Left and Right always move as they move the closed list's choice.
    // The widget itself moves the highlight on, takes Enter on an item and
    // cancels on Escape.
    bool openedListKey(QEvent& event) {
        auto& e = static_cast<QKeyEvent&>(event);
        if (detached()) return false;
        const QModelIndex highlighted = highlightedRow();
        const bool enter = e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
        const bool leaving = leavesTheList(e);
        if (!isListKey(e) && !(enter && !highlighted.isValid()) && !leaving) {
            if (e.type() != QEvent::KeyPress) return false;
            if (const int typed = searchKey(e)) {
                const int from = highlighted.isValid() ? highlighted.row() : -1;
                if (const std::optional<int> row = combo_.searchFrom(from, typed, searchKeyFollowsQuickly()))
                    highlight(*row);
                return true;
            }
            if (!isMoveKey(e)) return false;
            // Left and Right step as Up and Down, which the view leaves to us.
            const bool across = e.key() == Qt::Key_Left || e.key() == Qt::Key_Right;
            if (highlighted.isValid() && !across) return false;
            const int from = highlighted.isValid() ? highlighted.row() : -1;
            if (const std::optional<int> row = combo_.stepFrom(from, translateKey(e).keyCode))
                highlight(*row);
            return true;
        }
        // The key is the list's, no shortcut: its press follows.
        e.accept();
        if (e.type() != QEvent::KeyPress) return true;
        widget_->hidePopup();
        if (highlighted.isValid()) {
            combo_.userChoose(highlighted.row());
            if (!detached()) showChoice();
        }
        if (leaving && !detached()) ControlView::keyPressed(e);
        return true;
    }

    // Tab and Shift+Tab, and Alt with a letter that a control of the form
    // carries as its access key.
    bool leavesTheList(const QKeyEvent& e) const {
        const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
        if (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab)
            return !(mods & (Qt::ControlModifier | Qt::AltModifier));
        if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier)) return false;
        const int code = translateKey(e).keyCode;
        return ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) &&
               forms::hasAccessKey(combo_.form(), code);
    }

    // A character that searches the list (no Ctrl or Alt with it), or 0.
    static int searchKey(const QKeyEvent& e) {
        if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
        const int key = translateKey(e).keyAscii;
        return key >= 32 ? key : 0;
    }

    // Whether this search key follows the one before within the desktop's
    // interval for typing one search; the closed and the opened list share it.
    bool searchKeyFollowsQuickly() {
        const bool quick = sinceSearchKey_.isValid() &&
                           sinceSearchKey_.elapsed() <= QApplication::keyboardInputInterval();
        sinceSearchKey_.start();
        return quick;
    }

    void highlight(int row) {
        const QModelIndex index =
            popupView_->model()->index(row, widget_->modelColumn(), popupView_->rootIndex());
        popupView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        popupView_->scrollTo(index);
    }

    // The row the opened list shows highlighted: the current one when it is
    // selected too (the view may hold a current row it does not show).
    QModelIndex highlightedRow() const {
        const QModelIndex current = popupView_->currentIndex();
        return current.isValid() && popupView_->selectionModel()->isSelected(current) ? current
                                                                                      : QModelIndex();
    }

    void showCaret() {
        QLineEdit* line = widget_->lineEdit();
        if (!line || readingWidget_) return;
        Updating guard(*this);
        if (combo_.selLength() > 0) line->setSelection(combo_.selStart(), combo_.selLength());
        else line->setCursorPosition(combo_.selStart());
    }

    void applyStyle() {
        Updating guard(*this);
        bool editable = combo_.style() != forms::vbComboDropdownList;
        if (widget_->isEditable() != editable) {
            widget_->setEditable(editable);
            if (QLineEdit* line = widget_->lineEdit()) {
                watchEdit(line);
                // A selection the field makes itself is the model's at once.
                const auto take = [this, line] {
                    if (!updating() && !detached() && line->hasFocus()) beforeInput();
                };
                QObject::connect(line, &QLineEdit::cursorPositionChanged, this, take);
                QObject::connect(line, &QLineEdit::selectionChanged, this, take);
            }
        }
        showChoice();
    }

    void showChoice() {
        Updating guard(*this);
        if (widget_->currentIndex() != combo_.listIndex()) widget_->setCurrentIndex(combo_.listIndex());
        if (widget_->isEditable() && widget_->currentText() != qs(combo_.text()))
            widget_->setEditText(qs(combo_.text()));
        showCaret();
    }

    forms::ComboBox& combo_;
    DropDownCombo* widget_;
    QPointer<QAbstractItemView> popupView_;
    // The same view, to tell its events by: while it is being destroyed its
    // events still come, and it is no item view any more.
    QPointer<QObject> popupObject_;
    bool readingWidget_ = false;  // the model takes the field's selection
    QElapsedTimer sinceSearchKey_;  // since the last character typed into the list
    QTimer searchEnd_;              // the pause that ends a search of the closed list
};

}  // namespace

std::unique_ptr<ControlView> makeComboBoxView(forms::Control& c, FormView& owner) {
    return std::make_unique<ComboBoxView>(c, owner);
}

}  // namespace qtui
