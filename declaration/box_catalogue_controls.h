#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "declaration/box_catalogue.h"
#include "platform/forms/control_array.h"
#include "platform/forms/option_button.h"

namespace forms { class MaskedEdit; class TextBox; }

namespace declaration {

class Frm938Controls;

// A box the declaration stores that is no element of the box array: its
// numbers, its kind, how i_valor keeps it and the control it is read from
// and shown in. Exactly one of the four accessors is set.
struct GeneralBox {
    int16_t first;
    int16_t last;
    BoxKind kind;
    StoredForm stored = StoredForm::WholeNumber;
    bool loaded = true;     // false: written only, the form shows it elsewhere
    bool amazonia = false;  // emptied with the Amazonia part when its tab is hidden
    forms::TextBox& (*text)(Frm938Controls& f, int n) = nullptr;
    forms::MaskedEdit& (*date)(Frm938Controls& f, int n) = nullptr;
    // An answer: the option pair it is read from, the flag it loads into.
    forms::ControlArray<forms::OptionButton> Frm938Controls::*options = nullptr;
    std::string Frm938Controls::*answer = nullptr;
    // A value of the form that no text box holds as stored.
    std::string (*value)(Frm938Controls& f) = nullptr;
};

// The declaration form's general boxes, in the order the save writes them
// after the box array.
std::span<const GeneralBox> generalBoxes();

// What the sent-declaration view adds: box 806 into TxtNumOrdenE(1).
std::span<const GeneralBox> viewBoxes();

// The row of `rows` that holds box n, or nullptr.
const GeneralBox* findGeneralBox(std::span<const GeneralBox> rows, int n);

}  // namespace declaration
