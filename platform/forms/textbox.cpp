#include "platform/forms/textbox.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/pasted_number.h"
#include "platform/forms/platform.h"
#include "platform/forms/word_steps.h"
#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"
#include "platform/vb/win1252.h"

namespace forms {

TextBox::TextBox(Form& form, std::string name)
    : Control(form, ControlKind::TextBox, std::move(name)) {}
TextBox::TextBox(Control& container, std::string name)
    : Control(container, ControlKind::TextBox, std::move(name)) {}
TextBox::TextBox(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::TextBox, std::move(name)) {}

void TextBox::setText(const std::string& s) {
    if (s == text_) return;
    undo_ = {};
    text_ = s;
    selStart_ = 0;
    selLength_ = 0;
    caretAtStart_ = false;
    notify(Property::Text);
    fireChange();
}

void TextBox::setMaxLength(int n) {
    setProperty(maxLength_, std::max(n, 0), Property::MaxLength);  // the text there stays whole
}

void TextBox::setLocked(bool v) { setProperty(locked_, v, Property::Locked); }

void TextBox::setAlignment(Alignment a) { setProperty(alignment_, a, Property::Alignment); }

void TextBox::setMultiLine(bool v) { setProperty(multiLine_, v, Property::MultiLine); }

void TextBox::setScrollBars(int v) { setProperty(scrollBars_, v, Property::Style); }

void TextBox::setBorderStyle(int v) { setProperty(borderStyle_, v, Property::BorderStyle); }

void TextBox::setPasswordChar(const std::string& c) {
    setProperty(passwordChar_, c, Property::Style);
}

int TextBox::length() const { return static_cast<int>(vb::utf8Length(text_)); }

void TextBox::setSelStart(int n) {
    n = std::clamp(n, 0, length());
    selStart_ = n;
    selLength_ = 0;
    caretAtStart_ = false;
    notify(Property::Selection);
}

void TextBox::setSelLength(int n) {
    selLength_ = std::clamp(n, 0, length() - selStart_);
    caretAtStart_ = false;
    notify(Property::Selection);
}

std::string TextBox::selText() const {
    if (selLength_ == 0) return "";
    return vb::Mid(text_, static_cast<std::size_t>(selStart_) + 1,
                   static_cast<std::size_t>(selLength_));
}

void TextBox::setSelText(const std::string& s) { replaceSelection(s, false); }

void TextBox::replaceSelection(const std::string& s, bool typed) {
    // Bytes outside the selection stay as they are, even a stray one.
    const std::size_t count = vb::utf8Length(text_);
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(selStart_), count);
    const std::size_t len =
        std::min<std::size_t>(static_cast<std::size_t>(selLength_), count - start);
    std::string ins = s;
    std::size_t insLength = vb::utf8Length(ins);
    if (typed && maxLength_ > 0) {
        const std::size_t kept = count - len;
        const std::size_t room = kept >= static_cast<std::size_t>(maxLength_)
                                     ? 0
                                     : static_cast<std::size_t>(maxLength_) - kept;
        if (insLength > room) {
            ins = vb::Left(ins, room);
            insLength = room;
        }
        if (insLength == 0 && len == 0) return;
    }
    const std::size_t from = vb::utf8Offset(text_, start);
    const std::size_t to = from + vb::utf8Offset(std::string_view(text_).substr(from), len);
    if (typed)
        recordEdit(static_cast<int>(start), text_.substr(from, to - from), static_cast<int>(insLength));
    else
        undo_ = {};
    takeEdit(text_.substr(0, from) + ins + text_.substr(to), static_cast<int>(start + insLength), 0);
}

void TextBox::takeEdit(std::string next, int selStart, int selLength) {
    selStart_ = selStart;
    selLength_ = selLength;
    caretAtStart_ = false;
    if (next == text_) {
        notify(Property::Selection);
        return;
    }
    text_ = std::move(next);
    notify(Property::Text);
    fireChange();
}

void TextBox::recordEdit(int position, const std::string& removed, int inserted) {
    // After an undo or a paste the next edit is a step of its own, whatever it follows.
    if (runClosed_) {
        undo_ = {};
        runClosed_ = false;
    }
    if (!removed.empty()) {
        const bool deleting = undo_.inserted == 0 && !undo_.removed.empty();
        const int removedLength = static_cast<int>(vb::utf8Length(removed));
        if (deleting && position == undo_.position) {
            undo_.removed += removed;  // Delete again
        } else if (deleting && position + removedLength == undo_.position) {
            undo_.removed = removed + undo_.removed;  // Backspace again
            undo_.position = position;
        } else {
            undo_ = {removed, position, 0};
        }
    }
    if (inserted == 0) return;
    // Characters typed where the run's start or its end is go on with it.
    if (position == undo_.position || (undo_.inserted > 0 && position == undo_.position + undo_.inserted))
        undo_.inserted += inserted;
    else
        undo_ = {"", position, inserted};
}

void TextBox::undo() {
    if (locked_ || (undo_.inserted == 0 && undo_.removed.empty())) return;
    const std::size_t from = vb::utf8Offset(text_, static_cast<std::size_t>(undo_.position));
    const std::size_t to =
        from + vb::utf8Offset(std::string_view(text_).substr(from), static_cast<std::size_t>(undo_.inserted));
    const std::string restored = undo_.removed;
    const int restoredLength = static_cast<int>(vb::utf8Length(restored));
    // The undo is itself the run the next one takes back.
    undo_ = {text_.substr(from, to - from), undo_.position, restoredLength};
    runClosed_ = true;
    takeEdit(text_.substr(0, from) + restored + text_.substr(to), undo_.position, restoredLength);
}

void TextBox::applyKey(int keyAscii) {
    // The clipboard keys and the undo reach here only when KeyPress kept
    // them: a key filter that drops every character but digits keeps them out.
    switch (keyAscii) {
        case vbKeyCtrlC: copySelection(); return;
        case vbKeyCtrlX: cutSelection(); return;
        case vbKeyCtrlV: userPaste(); return;
        case vbKeyCtrlZ: undo(); return;
        default: break;
    }
    if (locked_) return;
    if (keyAscii == vbKeyBack) {
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            selLength_ = lineEndAt(selStart_ - 2) ? 2 : 1;
            selStart_ -= selLength_;
        }
        replaceSelection("", true);
        return;
    }
    if (keyAscii == vbKeyReturn) {
        if (multiLine_) replaceSelection("\r\n", true);
        return;
    }
    if (keyAscii < 32) return;  // other control characters insert nothing
    // Only what the suite's files can hold enters a box.
    if (!typable(static_cast<char32_t>(keyAscii))) return;
    if (maxLength_ > 0 && length() - selLength_ >= maxLength_) return;
    replaceSelection(vb::encodeUtf8(static_cast<char32_t>(keyAscii)), true);
}

void TextBox::applyKeyDown(int keyCode, int shift) {
    switch (keyCode) {
        case vbKeyDelete: {
            if (locked_) return;
            // Shift+Delete cuts a selection; without one it deletes as Delete does.
            const bool cut = shift == vbShiftMask && selLength_ > 0;
            if (selLength_ == 0) {
                if (selStart_ >= length()) return;
                selLength_ = lineEndAt(selStart_) ? 2 : 1;
            }
            if (cut) copySelection();
            replaceSelection("", true);
            break;
        }
        case vbKeyInsert:
            if (shift & vbShiftMask) userPaste();
            else if (shift & vbCtrlMask) copySelection();
            break;
        case vbKeyBack:
            if (shift & vbAltMask) undo();
            break;
        // Ctrl goes by words from the caret, wherever the selection's other
        // end is; else by characters (a line end is one step).
        case vbKeyLeft:
            setSelStart(shift & vbCtrlMask ? wordLeftOf(caret())
                                           : selStart_ - (lineEndAt(selStart_ - 2) ? 2 : 1));
            break;
        case vbKeyRight: {
            const int end = selStart_ + selLength_;
            setSelStart(shift & vbCtrlMask ? wordRightOf(caret()) : end + (lineEndAt(end) ? 2 : 1));
            break;
        }
        // Ctrl goes to the ends of the text, else to those of the caret's line.
        case vbKeyHome: setSelStart(shift & vbCtrlMask ? 0 : lineStart(selStart_)); break;
        case vbKeyEnd:
            setSelStart(shift & vbCtrlMask ? length() : lineEnd(selStart_ + selLength_));
            break;
        default: break;
    }
}

bool TextBox::lineEndAt(int position) const {
    // A line end is one step for the caret, Backspace and Delete.
    if (!multiLine_ || position < 0) return false;
    const std::size_t from = vb::utf8Offset(text_, static_cast<std::size_t>(position));
    return text_.compare(from, 2, "\r\n") == 0;
}

int TextBox::lineStart(int position) const {
    if (!multiLine_) return 0;
    const std::size_t at = vb::utf8Offset(text_, static_cast<std::size_t>(position));
    const std::size_t nl = at == 0 ? std::string::npos : text_.rfind("\r\n", at - 1);
    if (nl == std::string::npos || nl + 2 > at) return 0;
    return static_cast<int>(vb::utf8Length(std::string_view(text_).substr(0, nl + 2)));
}

int TextBox::lineEnd(int position) const {
    if (!multiLine_) return length();
    const std::size_t at = vb::utf8Offset(text_, static_cast<std::size_t>(position));
    const std::size_t nl = text_.find("\r\n", at);
    if (nl == std::string::npos) return length();
    return static_cast<int>(vb::utf8Length(std::string_view(text_).substr(0, nl)));
}

std::u32string TextBox::wordText() const {
    // A password's blanks do not show, so its words do not either.
    if (passwordChar_.empty()) return vb::decodeUtf8(text_);
    return std::u32string(static_cast<std::size_t>(length()), U'*');
}

int TextBox::wordLeftOf(int position) const {
    return forms::wordLeftOf(wordText(), position, multiLine_);
}

int TextBox::wordRightOf(int position) const {
    return forms::wordRightOf(wordText(), position, multiLine_);
}

void TextBox::copySelection() {
    // A password never leaves its box.
    if (selLength_ > 0 && passwordChar_.empty()) platform().clipboardSetText(selText());
}

void TextBox::cutSelection() {
    // A locked box only copies; a password box neither copies nor cuts.
    if (locked_ || !passwordChar_.empty() || selLength_ == 0) return;
    copySelection();
    replaceSelection("", true);
}

void TextBox::userPaste() {
    if (locked_ || !isEnabledInTree()) return;
    Platform::EventScope scope(platform());
    std::string clip = platform().clipboardGetText();
    const bool focused = hasFocus();
    if (pastesNumber_) {
        const std::string before = text_;
        const std::optional<std::string> typed = amountAsTyped(clip);
        // A KeyPress that moved the focus or set the text ends the paste.
        if (text_ != before || (focused && !hasFocus())) return;
        // Never cut to the box's length: a number that does not fit is refused.
        if (!typed || (maxLength_ > 0 && length() - selLength_ + static_cast<int>(typed->size()) > maxLength_)) {
            platform().beep();
            return;
        }
        typePasted(*typed, focused);
        return;
    }
    if (!multiLine_) {
        auto nl = clip.find_first_of("\r\n");
        if (nl != std::string::npos) clip.resize(nl);  // a single-line box keeps the first line
    }
    // A number goes in as the number it is, or not at all.
    const std::size_t lineEnd = clip.find_first_of("\r\n");
    const std::string firstLine = clip.substr(0, lineEnd);
    if (looksLikeANumber(firstLine)) {
        const std::string before = text_;
        const std::optional<std::string> number = pastedAsTyped(firstLine);
        // A KeyPress that moved the focus or set the text ends the paste.
        if (text_ != before || (focused && !hasFocus())) return;
        if (!number) {
            platform().beep();
            return;
        }
        clip = *number + (lineEnd == std::string::npos ? "" : clip.substr(lineEnd));
    }
    typePasted(clip, focused);
}

void TextBox::typePasted(const std::string& clip, bool focused) {
    // Each character as if it were typed: through the form's and the box's
    // KeyPress, which may drop or replace it, then into the box. A line
    // break is the Enter key; a tab and the other control characters are
    // no text a key can type here, and are dropped.
    const std::u32string characters = vb::decodeUtf8(clip);
    const std::string original = text_;
    const int at = selStart_;
    const UndoStep undoBefore = undo_;
    const bool runClosedBefore = runClosed_;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        char32_t c = characters[i];
        if (c == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n') ++i;
        if (c == U'\r' || c == U'\n') c = static_cast<char32_t>(vbKeyReturn);
        else if (!typable(c)) continue;
        const std::string before = text_;
        const int key = keyAfterKeyPress(static_cast<int>(c));
        // A handler that took the focus away ends the paste: the rest would
        // land elsewhere. One that set the text itself (an assistant's
        // total) ends it too, and leaves nothing to undo.
        if (text_ != before) return;
        if (focused && !hasFocus()) break;
        if (key == 0 || (key < 32 && key != vbKeyBack && key != vbKeyReturn)) continue;
        applyKey(key);
    }
    if (text_ == original) {
        undo_ = undoBefore;
        runClosed_ = runClosedBefore;
    } else {
        recordPaste(original, at);
    }
}

int TextBox::keyAfterKeyPress(int keyAscii) {
    if (form().keyPreview()) callHandler(form().KeyPress, keyAscii);
    if (keyAscii != 0) fireKeyPress(keyAscii);
    return keyAscii;
}

std::optional<std::string> TextBox::pastedAsTyped(const std::string& line) {
    // Each mark asked of KeyPress once, as the key typed would be.
    char kept[128] = {};
    const auto keeps = [&](char mark) {
        auto& k = kept[static_cast<unsigned char>(mark)];
        if (k == 0) k = keyAfterKeyPress(mark) == mark ? 'y' : 'n';
        return k == 'y';
    };
    bool everyMarkKept = true;
    for (char c : line)
        if ((c < '0' || c > '9') && c != ' ' && c != '\t' && !keeps(c)) everyMarkKept = false;
    if (everyMarkKept) return line;
    const std::optional<PastedNumber> number = readPastedNumber(line);
    // Digits in another form: a point or comma dropped could change their
    // size ("1.234,50"); a dash or parentheses only part them ("441-2345").
    if (!number)
        return line.find_first_of(",.") == std::string::npos ? std::optional<std::string>(line)
                                                             : std::nullopt;
    std::string typed;
    if (number->negative) {
        if (!keeps('-')) return std::nullopt;
        typed = "-";
    }
    typed += number->whole;
    if (number->hasFraction()) {
        if (!keeps('.')) return std::nullopt;
        typed += "." + number->decimals;
    }
    return typed;
}

std::optional<std::string> TextBox::amountAsTyped(const std::string& clip) {
    const std::optional<PastedNumber> number = readPastedAmount(clip);
    if (!number) return std::nullopt;
    std::string typed = number->negative ? "-" + number->whole : number->whole;
    if (number->hasFraction()) typed += "." + number->decimals;
    // Each character asked of KeyPress once, as the key typed would be:
    // a box whose keys drop the sign or the point cannot take this number.
    std::string asked;
    for (char c : typed) {
        if (asked.find(c) != std::string::npos) continue;
        asked += c;
        if (keyAfterKeyPress(c) != c) return std::nullopt;
    }
    return typed;
}

void TextBox::recordPaste(const std::string& original, int at) {
    // Whatever it follows and however its characters came, the paste is
    // one step, and the edit after it starts another.
    const std::u32string was = vb::decodeUtf8(original);
    const std::u32string now = vb::decodeUtf8(text_);
    // What it replaced starts at the selection, never before.
    const std::size_t shorter = std::min(was.size(), now.size());
    const std::size_t headMost = std::min<std::size_t>(shorter, static_cast<std::size_t>(at));
    std::size_t head = 0;
    while (head < headMost && was[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    undo_ = {vb::encodeUtf8(was.substr(head, was.size() - head - tail)), static_cast<int>(head),
             static_cast<int>(now.size() - head - tail)};
    runClosed_ = true;
}

bool TextBox::typable(char32_t c) { return c >= 32 && c != 127 && vb::HasWin1252Code(c); }

}  // namespace forms
