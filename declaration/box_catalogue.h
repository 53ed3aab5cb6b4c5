#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/types.h"

namespace declaration {

// Which of the two forms owns a box array: the declaration form or the
// read-only view of a sent declaration.
enum class FormVariant { Frm938, Frm938E };

// How a box looks while it is edited and after (focus in / focus out).
enum class BoxClass {
    Ordinary,        // amounts: "###########0" while edited, "###,###,###,##0" after
    Deduction,       // amounts shown in parentheses after editing
    Ruc,             // 11-digit RUCs, "########"
    Registration,    // registration numbers, text kept as typed
    IdentityDoc,     // document numbers whose length follows a document-type combo
    Percentage,      // partners' percentages, "###"
    Box113,
    Box103,
    Box137,
};

enum class BoxAlignment { Right, Center };

// Colours in the original's BGR form (0x00BBGGRR).
namespace colors {
inline constexpr uint32_t White = forms::kWhite;
inline constexpr uint32_t Grey = forms::kLightGrey;
inline constexpr uint32_t Cyan = 0xFFFF00;             // red 0, green 255, blue 255
inline constexpr uint32_t WindowText = forms::kBlack;
// The shade of the system's button text, which box 500 shows: classic black.
inline constexpr uint32_t ButtonText = forms::kBlack;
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

// The 204 element indexes of the box array, ascending: 0-4 on the partners
// panel, then every numeric box of the declaration.
const std::vector<int>& boxIndexes();
bool isBox(int n);

BoxClass boxClass(int n);

// What a stored box holds, which says how it is read from its control, how
// i_valor keeps it and how it comes back to the form.
enum class BoxKind {
    Amount,         // shown "###,###,###,##0"
    Deduction,      // an amount shown as its absolute value in parentheses
    Signed,         // an amount whose negative shows in parentheses
    KeptAmount,     // an amount shown as stored, its computation not run again
    Ruc,            // an 11-digit RUC
    Text,           // text kept as typed
    Code,           // the code of a list's choice, kept as typed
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

// The kind of an element of the box array.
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
BoxStartState boxStartState(int n, FormVariant variant);
int boxHelpTopic(int n, FormVariant variant);

// Boxes 100, 101, ... that a computation fills and the user never types.
bool isComputedBox(int n);
// Boxes 103, 105, 128 and 150, whose amounts come from their assistants.
bool isAssistantBox(int n);

// The investment boxes, open only while box 150 holds an amount: the
// agrarian frame (201 total, 203 and 204 RUCs, 205 and 206 amounts), then
// the Amazon one (230, 231 and 232, 234 and 235).
inline constexpr std::array<int, 5> kAgrarianInvestmentBoxes{201, 203, 204, 205, 206};
inline constexpr std::array<int, 5> kAmazonInvestmentBoxes{230, 231, 232, 234, 235};

// The box whose document-type combo gives the length of an identity-document
// box's number: 250-254 follow the partners' combos, 226 the representative's.
inline constexpr int kIdentityDocBoxes[] = {250, 251, 252, 253, 254, 226};

}  // namespace declaration
