#pragma once
// What the program knows of each box, one row per box (declaration/box_table.cpp),
// and what is derived from the rows.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/types.h"

namespace forms {
class MaskedEdit;
class OptionButton;
class TextBox;
template <class T>
class ControlArray;
}  // namespace forms

namespace declaration {

class Frm938Controls;

// Which of the two forms owns a box array: the declaration form or the
// read-only view of a sent declaration.
enum class FormVariant { Frm938, Frm938E };

// What a box holds, which says how it is typed, shown, stored and loaded.
enum class BoxKind {
    // Elements of the box array. An amount is typed "###########0" and shown
    // "###,###,###,##0" after.
    Amount,
    LongAmount,    // an amount typed up to 15 digits on the declaration form
    Tax,           // typed up to 17 digits; loaded as stored, its computation not run again
    KeptAmount,    // loaded as stored, its computation not run again
    Deduction,     // an amount shown as its absolute value in parentheses
    Balance,       // shown as an amount, loaded as a deduction
    Signed,        // a total whose negative shows in parentheses once loaded
    Percentage,    // a partner's share, "###"
    RefundMark,    // one character typed, shown as an amount after
    Ruc,           // an 11-digit RUC, "########"
    Registration,  // a registration number, kept as typed
    IdentityDoc,   // a document number whose length follows a document-type list
    Code,          // the code of a list's choice, kept as typed
    // Boxes outside the array.
    Text,           // text kept as typed
    WholeNumber,    // digits stored in whole-number form, shown as stored
    Name,           // the first 15 characters of a name
    NameHalf,       // a partner's name in two halves of 15 characters
    Answer,         // "1" yes, "0" no, "" unanswered
    Date,           // "yyyymmdd", shown "dd/mm/yyyy"
    PaymentMethod,  // the payment control's kind
    Location,       // the location code, also kept in gUbigeo
};

// How i_valor keeps a value: in whole-number form ("###########0", a text
// that is no number unchanged) or exactly as read from the form.
enum class StoredForm { WholeNumber, AsTyped };

// The state a box element starts in, by what fills it.
enum class BoxStart {
    Input,               // white and open; on the view grey and locked
    PartnerDocument,     // an input of 11 characters at most
    Computed,            // grey and locked on the declaration form: a computation fills it
    ComputedButtonText,  // the same, its text in the button-text shade
    Assistant,           // cyan on both forms: its assistant fills it
    Investment,          // grey and disabled while box 150 holds no amount
    RefundMark,          // grey, centred, one character, on both forms
    Panel,               // the partners panel, open on both forms
    Hidden,              // an invisible holder of a list's choice
    HiddenDisabled,      // the same, disabled
};

// Which fact of a principal partner a box holds.
enum class PartnerColumn {
    None,
    Type,            // list 978's code
    DocumentType,    // list 044's key
    DocumentNumber,
    BirthDate,       // yyyymmdd
    Country,         // list 976's key
    Share,           // share of the capital
    Since,           // partner since, yyyymmdd
    NameFirstHalf,   // the name's first 15 characters
    NameSecondHalf,  // the next 15
};
inline constexpr int kPartnerCount = 5;

// How a text field outside the array takes keys (declaration/text_fields.cpp).
enum class BoxTyping { None, Telephone, LegalBasis, OrderNumber, Digits, Registry, PersonName };

inline constexpr int16_t kNoNumber = -1;   // a panel element: no box is stored from it
inline constexpr int16_t kNoElement = -1;  // a box outside the array

// One box: everything the program knows of it in one place.
struct BoxRow {
    int16_t number = kNoNumber;    // the box as DET's Casilla holds it
    int16_t element = kNoElement;  // its place in the box array TxtValor
    BoxKind kind = BoxKind::Amount;
    StoredForm stored = StoredForm::WholeNumber;
    bool loaded = true;            // false: written only, the form shows it elsewhere
    BoxStart start = BoxStart::Input;
    int16_t helpTopic = 0;         // on the declaration form; 0 the container's
    int8_t partner = 0;            // 1 to 5 for a principal partner's box
    PartnerColumn column = PartnerColumn::None;
    bool amazonia = false;         // emptied with the Amazonia part when its tab is hidden
    bool viewOnly = false;         // only the sent-declaration view has its control
    BoxTyping typing = BoxTyping::None;
    // The control of a box outside the array: a text box, a date, an option
    // pair or a value of the form; at most one is set.
    forms::TextBox Frm938Controls::*textBox = nullptr;
    forms::TextBox& (*text)(Frm938Controls& f, const BoxRow& row) = nullptr;
    forms::MaskedEdit& (*date)(Frm938Controls& f, const BoxRow& row) = nullptr;
    forms::ControlArray<forms::OptionButton> Frm938Controls::*options = nullptr;
    std::string (*value)(Frm938Controls& f) = nullptr;
    // The form's copy the loaded value goes to as well (an answer's flag).
    std::string Frm938Controls::*keptIn = nullptr;

    bool inArray() const { return element != kNoElement; }
};

// Every row: the partners panel, then the boxes in the order the save
// writes them (the box array's, then the others').
std::span<const BoxRow> boxRows();
// The row of element n of the box array, or nullptr.
const BoxRow* elementRow(int n);
// The row of stored box n on a form, or nullptr.
const BoxRow* storedBox(int n, FormVariant variant = FormVariant::Frm938);
// The box of a partner's column, 0 for none.
int partnerBox(int partner, PartnerColumn column);

// The element indexes of the box array, ascending: 0-4 on the partners
// panel, then every numeric box of the declaration.
const std::vector<int>& boxIndexes();
// Whether the box array has an element n: one of the partners panel's 0-4
// or a numeric box.
bool isArrayElement(int n);
// The box list of both declaration forms (aListaCasillas): every element of
// the box array but the partners panel's, in the order the declaration is
// written, unsorted parts included.
const std::vector<int16_t>& boxList();

// The kind of an element of the box array (Amount for no element).
BoxKind boxKind(int n);
// The stored form of any box the declaration writes (box array or not).
StoredForm storedForm(int n);
// The box as DET's Casilla holds it: three digits, "002", "180".
std::string boxCode(int n);
// DET's idcasilla: "05" for the amount paid (180), "01" for every other box.
std::string_view detailId(int n);
// The assistants' rows 520-554: kept by the declaration's save, never
// read by its load.
bool isAssistantRow(int n);

enum class BoxAlignment { Right, Center };

// Colours in the original's BGR form (0x00BBGGRR).
namespace colors {
inline constexpr uint32_t White = forms::kWhite;
inline constexpr uint32_t Grey = forms::kLightGrey;
inline constexpr uint32_t Cyan = 0xFFFF00;             // red 0, green 255, blue 255
inline constexpr uint32_t WindowText = forms::kBlack;
// The system's button-text colour, which box 500 shows: the screen draws
// it in the desktop scheme's shade (classic black).
inline constexpr uint32_t ButtonText = 0x80000012;
}  // namespace colors

// The state a box element has when its form is created.
struct BoxStartState {
    uint32_t backColor = colors::White;
    uint32_t foreColor = colors::WindowText;
    bool locked = false;
    bool enabled = true;
    bool visible = true;
    BoxAlignment alignment = BoxAlignment::Right;
    int maxLength = 0;      // 0 = no limit
    int helpTopic = 0;      // 0 = the container's topic
};

BoxStartState boxStartState(int n, FormVariant variant);
int boxHelpTopic(int n, FormVariant variant);

// Boxes 100, 101, ... that a computation fills and the user never types.
bool isComputedBox(int n);
// Boxes 103, 105, 128 and 150, whose amounts come from their assistants.
bool isAssistantBox(int n);
// The boxes whose document-type list gives the length of their number.
const std::vector<int>& identityDocBoxes();

// The investment boxes, open only while box 150 holds an amount: the
// agrarian frame (201 total, 203 and 204 RUCs, 205 and 206 amounts), then
// the Amazon one (230, 231 and 232, 234 and 235). Their rows start as
// BoxStart::Investment.
inline constexpr std::array<int, 5> kAgrarianInvestmentBoxes{201, 203, 204, 205, 206};
inline constexpr std::array<int, 5> kAmazonInvestmentBoxes{230, 231, 232, 234, 235};

}  // namespace declaration
