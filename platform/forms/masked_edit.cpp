/*
 * MaskedEdit keeps its whole display, prompts and literals included, as UTF-8 in text_. Every edit
 * decodes it to code points, changes them at positions matched to the bytes of mask_, and writes
 * it back through store. store reports Text and fires Change only when the bytes differ, then
 * reports the caret. Typed keys arrive in applyKey, navigation and Delete/Insert in applyKeyDown,
 * and a paste replays the clipboard through KeyPress into applyKey. Without a mask the field edits
 * as a plain line capped at maxLength_.
 */
#include "platform/forms/masked_edit.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/platform.h"
#include "platform/vb/utf8.h"
#include "platform/vb/runtime_error.h"

namespace forms {

namespace {
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isLetter(char32_t c) {
    // Besides the ASCII letters, code points 0xC0 to 0x24F count as letters, except 0xD7 and 0xF7,
    // the multiplication and division signs.
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
}  // namespace

MaskedEdit::MaskedEdit(Form& form, std::string name)
    : Control(form, ControlKind::MaskedEdit, std::move(name)) {}
MaskedEdit::MaskedEdit(Control& container, std::string name)
    : Control(container, ControlKind::MaskedEdit, std::move(name)) {}
MaskedEdit::MaskedEdit(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::MaskedEdit, std::move(name)) {}

bool MaskedEdit::isPlaceholder(std::size_t pos) const {
    if (pos >= mask_.size()) return false;
    char m = mask_[pos];
    // '&' and 'C' are placeholders that take any non-control character through the default case of
    // accepts. Positions past the mask are never placeholders.
    return m == '#' || m == '9' || m == '?' || m == 'A' || m == 'a' || m == '&' || m == 'C';
}

bool MaskedEdit::accepts(std::size_t pos, char32_t c) const {
    switch (mask_[pos]) {
        case '#': return isDigit(c);
        case '9': return isDigit(c) || c == U' ';
        case '?': return isLetter(c);
        case 'A': case 'a': return isDigit(c) || isLetter(c);
        // The default case serves '&' and 'C'. pos must lie inside the mask, so callers ask only
        // at placeholder positions.
        default: return c >= 32;
    }
}

std::string MaskedEdit::emptyText() const {
    std::u32string out;
    // Only the prompt's first character is used, and an empty prompt falls back to '_'. Literal
    // bytes are widened to code points as they are, so mask "##-#" gives "__-_".
    char32_t p = prompt_.empty() ? U'_' : vb::decodeUtf8(prompt_)[0];
    for (std::size_t i = 0; i < mask_.size(); ++i)
        out.push_back(isPlaceholder(i) ? p : static_cast<char32_t>(static_cast<unsigned char>(mask_[i])));
    return vb::encodeUtf8(out);
}

void MaskedEdit::setMask(const std::string& mask) {
    // A design setting: the field shows its prompts without a Change.
    mask_ = mask;
    text_ = emptyText();
    selStart_ = 0;
    selLength_ = 0;
    notify(Property::Mask);
    notify(Property::Text);
}

void MaskedEdit::setPromptChar(const std::string& c) {
    // The prompts already shown change with it.
    auto display = vb::decodeUtf8(text_);
    // The old prompt is read before prompt_ changes. Only placeholders still showing it are
    // replaced, so typed characters that equal the new prompt stay as typed.
    char32_t oldP = prompt_.empty() ? U'_' : vb::decodeUtf8(prompt_)[0];
    prompt_ = c.empty() ? "_" : c;
    char32_t newP = vb::decodeUtf8(prompt_)[0];
    for (std::size_t i = 0; i < display.size(); ++i)
        if (isPlaceholder(i) && display[i] == oldP) display[i] = newP;
    // This store takes no caret, so the selection is kept, and Change fires whenever some prompt
    // was shown.
    store(display);
}

void MaskedEdit::setMaxLength(int n) { setProperty(maxLength_, n, Property::MaxLength); }

void MaskedEdit::setText(const std::string& s) {
    if (mask_.empty()) {
        // Without a mask any text is taken as it is, even beyond maxLength_, with the caret at 0.
        store(vb::decodeUtf8(s), 0);
        return;
    }
    if (s.empty()) {
        store(vb::decodeUtf8(emptyText()), 0);
        return;
    }
    auto in = vb::decodeUtf8(s);
    char32_t p = vb::decodeUtf8(prompt_)[0];
    // The length is counted in code points against mask bytes: "15/01/2000" fits "##/##/####",
    // while "15/1/2000" raises 380.
    if (in.size() != mask_.size()) throw vb::RuntimeError(380);
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A placeholder may hold the prompt or an accepted character; a literal must match its
        // mask byte exactly.
        bool ok = isPlaceholder(i) ? (in[i] == p || accepts(i, in[i]))
                                   : in[i] == static_cast<char32_t>(static_cast<unsigned char>(mask_[i]));
        if (!ok) throw vb::RuntimeError(380);
    }
    store(in, 0);
}

void MaskedEdit::store(std::u32string display) {
    std::string next = vb::encodeUtf8(display);
    // Comparing the encoded text keeps an edit that changes nothing from firing Change.
    if (next == text_) return;
    text_ = std::move(next);
    notify(Property::Text);
    fireChange();
}

std::string MaskedEdit::clipText() const {
    auto display = vb::decodeUtf8(text_);
    char32_t p = vb::decodeUtf8(prompt_)[0];
    std::u32string out;
    for (std::size_t i = 0; i < display.size(); ++i)
        if ((mask_.empty() || isPlaceholder(i)) && display[i] != p) out.push_back(display[i]);
    return vb::encodeUtf8(out);
}

void MaskedEdit::setSelStart(int n) {
    // The caret is clamped to 0..length in code points, any selection is dropped, and the caret
    // counts as being at the selection's end.
    selStart_ = std::max(0, std::min(n, static_cast<int>(vb::utf8Length(text_))));
    selLength_ = 0;
    caretAtStart_ = false;
    notify(Property::Selection);
}

void MaskedEdit::setSelLength(int n) {
    // The length is clamped to what lies after selStart_, so setSelStart must come first when both
    // are set.
    selLength_ = std::max(0, std::min(n, static_cast<int>(vb::utf8Length(text_)) - selStart_));
    caretAtStart_ = false;
    notify(Property::Selection);
}

bool MaskedEdit::clearSelection(std::u32string& display) const {
    if (selLength_ <= 0) return false;
    const char32_t p = vb::decodeUtf8(prompt_)[0];
    const std::size_t from = static_cast<std::size_t>(selStart_);
    // The end is clamped, so a selection that runs past the display stops at its end.
    const std::size_t to = std::min(display.size(), from + static_cast<std::size_t>(selLength_));
    for (std::size_t i = from; i < to; ++i)
        if (isPlaceholder(i)) display[i] = p;
    // This returns true whenever something is selected, even when the selection holds no
    // placeholder.
    return true;
}

void MaskedEdit::store(std::u32string display, std::size_t caret) {
    // The caret is set before the inner store, so a Change handler already reads the new caret.
    selStart_ = static_cast<int>(std::min(caret, display.size()));
    selLength_ = 0;
    caretAtStart_ = false;
    store(std::move(display));
    notify(Property::Selection);
}

void MaskedEdit::applyKey(int keyAscii) {
    // The clipboard keys reach here only when KeyPress kept them.
    switch (keyAscii) {
        case vbKeyCtrlC: copySelection(); return;
        case vbKeyCtrlX: cutSelection(); return;
        case vbKeyCtrlV: userPaste(); return;
        default: break;
    }
    auto display = vb::decodeUtf8(text_);
    const char32_t p = vb::decodeUtf8(prompt_)[0];
    const std::size_t start = static_cast<std::size_t>(selStart_);
    if (mask_.empty()) {  // without a mask it edits like a plain field
        // A selection is removed first, whatever the key, and Backspace then deletes nothing more.
        if (selLength_ > 0) display.erase(start, static_cast<std::size_t>(selLength_));
        else if (keyAscii == vbKeyBack && start > 0) {
            display.erase(start - 1, 1);
            store(display, start - 1);
            return;
        }
        // The length cap counts code points after the selection has been removed.
        if (keyAscii >= 32 && static_cast<int>(display.size()) < maxLength_) {
            display.insert(start, 1, static_cast<char32_t>(keyAscii));
            store(display, start + 1);
        } else {
            store(display, start);
        }
        return;
    }
    if (keyAscii == vbKeyBack) {
        // A selection shows its prompts; otherwise back to the previous
        // placeholder, which shows its prompt again.
        if (clearSelection(display)) return store(display, start);
        std::size_t pos = start;
        while (pos > 0 && !isPlaceholder(pos - 1)) --pos;
        // Only literals lie before the caret, so nothing is cleared and the caret goes to 0.
        if (pos == 0) return store(display, 0);
        --pos;
        display[pos] = p;
        return store(display, pos);
    }
    // Under a mask every other control key is ignored, and the selection stays.
    if (keyAscii < 32) return;
    const char32_t c = static_cast<char32_t>(keyAscii);
    std::size_t pos = start;
    // Under "##/##" with the caret at 2, typing '/' moves the caret to 3, while typing '7' passes
    // the slash and fills position 3.
    while (pos < mask_.size() && !isPlaceholder(pos)) {
        // Typing a literal steps over it.
        if (c == static_cast<unsigned char>(mask_[pos])) {
            clearSelection(display);
            return store(display, pos + 1);
        }
        ++pos;
    }
    // A refused character leaves the display, the selection and the caret untouched, because
    // clearSelection has not run yet.
    if (pos >= mask_.size() || !accepts(pos, c)) return;  // the original beeped
    clearSelection(display);
    display[pos] = c;
    ++pos;
    while (pos < mask_.size() && !isPlaceholder(pos)) ++pos;
    store(display, pos);
}

void MaskedEdit::deleteKey() {
    auto display = vb::decodeUtf8(text_);
    const std::size_t pos = static_cast<std::size_t>(selStart_);
    // With a selection, the caret goes to the selection's start and no further character is
    // cleared.
    if (!clearSelection(display)) {
        if (mask_.empty()) {
            if (pos < display.size()) display.erase(pos, 1);
        } else if (pos < mask_.size() && isPlaceholder(pos)) {
            display[pos] = vb::decodeUtf8(prompt_)[0];
        }
    }
    store(display, pos);
}

void MaskedEdit::copySelection() {
    if (selLength_ > 0)
        platform().clipboardSetText(vb::encodeUtf8(vb::decodeUtf8(text_).substr(
            static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_))));
}

void MaskedEdit::cutSelection() {
    if (selLength_ == 0) return;
    copySelection();
    // deleteKey turns the copied placeholders back into prompts, and the caret ends at the
    // selection's start.
    deleteKey();
}

void MaskedEdit::userPaste() {
    if (!isEnabledInTree()) return;
    // The scope lasts for the whole paste, across every KeyPress and Change it causes.
    Platform::EventScope scope(platform());
    std::string clip = platform().clipboardGetText();
    const auto nl = clip.find_first_of("\r\n");
    if (nl != std::string::npos) clip.resize(nl);  // the field holds one line
    // Each character as if it were typed: through the form's and the box's
    // KeyPress, which may drop or replace it, then the mask takes or refuses it.
    const bool focused = hasFocus();
    for (char32_t c : vb::decodeUtf8(clip)) {
        if (c < 32 || c == 127) continue;
        // A handler that took the focus away or set the text itself ends
        // the paste: the rest would land elsewhere.
        if (focused && !hasFocus()) return;
        int key = static_cast<int>(c);
        const std::string before = text_;
        if (form().keyPreview()) callHandler(form().KeyPress, key);
        if (key != 0) fireKeyPress(key);
        if ((focused && !hasFocus()) || text_ != before) return;
        // A handler may zero the key or turn it into a control key, and both cases are skipped.
        // This also keeps a replaced key from reaching the clipboard keys and pasting again.
        if (key < 32) continue;
        // applyKey's own change to text_ does not end the paste, because before is read again for
        // the next character.
        applyKey(key);
    }
}

void MaskedEdit::applyKeyDown(int keyCode, int shift) {
    switch (keyCode) {
        case vbKeyDelete:
            // Only Shift alone copies first; Ctrl+Shift+Delete just clears.
            if (shift == vbShiftMask) copySelection();  // Shift+Delete cuts
            deleteKey();
            break;
        case vbKeyInsert:
            // Shift is tested first, so Shift+Ctrl+Insert pastes.
            if (shift & vbShiftMask) userPaste();
            else if (shift & vbCtrlMask) copySelection();
            break;
        // Ctrl with an arrow steps a character from the caret, wherever the
        // selection's other end is; the arrow alone leaves by the selection's edge.
        case vbKeyLeft:
            // With selStart 2, selLength 3 and the caret at the end, Left goes to 2 and Ctrl+Left
            // to 4. setSelStart clamps the result and drops the selection either way.
            setSelStart(shift & vbCtrlMask ? caret() - 1 : selLength_ > 0 ? selStart_ : selStart_ - 1);
            break;
        case vbKeyRight:
            // With the same selection, Right goes to 5 and Ctrl+Right to 6.
            setSelStart(shift & vbCtrlMask ? caret() + 1 : selStart_ + (selLength_ > 0 ? selLength_ : 1));
            break;
        case vbKeyHome: setSelStart(0); break;
        case vbKeyEnd: setSelStart(static_cast<int>(vb::utf8Length(text_))); break;
        default: break;
    }
}

}  // namespace forms
