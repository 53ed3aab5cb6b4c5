#pragma once
#include <string>
#include <vector>

#include "declaration/box_catalogue.h"
#include "platform/forms/control_array.h"
#include "platform/forms/textbox.h"

namespace forms { class Form; }

namespace declaration {

class BoxFormContext;

// The box array of a declaration form: one text box per numeric box, the
// element's index being the box number (0-4 sit on the partners panel).
// Both Frm938 and Frm938E own one, built for their variant with every
// element's start state from the box catalogue; the form then places each
// element on its tab (element(n).setContainer(...), move(...)).
//
// The handling of four events is here: GotFocus and LostFocus (edit and
// display forms), MouseDown (a right click empties the clipboard) and, on
// Frm938 only, KeyDown (Shift+Insert pastes nothing). It wires nothing:
// the owning form's constructor sets every event of elements() (these
// four, Change to its BoxChangeHandler, KeyPress to its BoxKeys).
//
// Reading and writing follow one rule for every computation:
//   value(n) = Val(Format(text, "###########0")); empty = text exactly "";
//   setText(n, s) fires the element's Change only when s differs.
class TxtValor {
public:
    TxtValor(forms::Form& form, FormVariant variant, BoxFormContext& context);
    TxtValor(const TxtValor&) = delete;
    TxtValor& operator=(const TxtValor&) = delete;

    FormVariant variant() const { return variant_; }
    forms::ControlArray<forms::TextBox>& elements() { return array_; }

    bool exists(int n) const { return array_.exists(n); }
    // Element n; RuntimeError 340 when the array has no such element.
    forms::TextBox& operator()(int n) { return array_[n]; }
    const forms::TextBox& operator()(int n) const { return array_[n]; }

    const std::string& text(int n) const { return array_[n].text(); }
    // A write of box n; none while n holds a stored value (below).
    void setText(int n, const std::string& text) {
        if (!holdsStored(n)) array_[n].setText(text);
    }
    // Writes a value the declaration stored (the load and the set-up's
    // write-back of 113 and 140). The change runs the box's route as any
    // other, but nothing in that cascade writes box n again: the box shows
    // what was stored, and the boxes computed from it follow it. Under a
    // KeepStored the box keeps it until the guard ends.
    void setStoredText(int n, const std::string& text);

    // Held by the form's Load event: the stored values written meanwhile
    // stay whatever the later computations of the load and the set-up
    // make of the other boxes. The user's changes afterwards recompute
    // them as any box.
    class KeepStored {
    public:
        explicit KeepStored(TxtValor& boxes) : boxes_(boxes) { boxes_.keeping_ = true; }
        ~KeepStored() {
            boxes_.keeping_ = false;
            boxes_.kept_.clear();
        }
        KeepStored(const KeepStored&) = delete;
        KeepStored& operator=(const KeepStored&) = delete;

    private:
        TxtValor& boxes_;
    };
    double value(int n) const;
    bool isEmpty(int n) const { return array_[n].text().empty(); }

    void setEnabled(int n, bool enabled) { array_[n].setEnabled(enabled); }
    void setLocked(int n, bool locked) { array_[n].setLocked(locked); }
    void setBackColor(int n, uint32_t color) { array_[n].setBackColor(color); }

    // The focus handling: edit form on focus in, display form on focus out.
    void GotFocus(int n);
    void LostFocus(int n);
    // Clipboard guards.
    void MouseDown(int n, int button, int shift, double x, double y);
    void KeyDown(int n, int& keyCode, int shift);

private:
    // Sets the maximum length of the six identity-document boxes from
    // their document-type combos (characters 68 and 69 of the item).
    void setIdentityDocLengths();

    forms::Form& form_;
    FormVariant variant_;
    BoxFormContext& context_;
    forms::ControlArray<forms::TextBox> array_;
    bool holdsStored(int n) const;

    // The box whose stored value is being written, -1 none; the boxes kept
    // under a KeepStored.
    int storing_ = -1;
    bool keeping_ = false;
    std::vector<int> kept_;
};

}  // namespace declaration
