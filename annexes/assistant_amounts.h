#pragma once
#include <string>
#include <string_view>

#include "platform/forms/design.h"
#include "platform/forms/types.h"

namespace core { struct AppState; }
namespace forms { class TextBox; class Platform; }

namespace annexes {

// The number patterns of the assistants' amount fields.
namespace pattern {
inline constexpr std::string_view Edit = "#########0";         // while typing: plain digits
inline constexpr std::string_view Shown = "#,###,###,##0";      // at rest: grouped
inline constexpr std::string_view EditNoZero = "##########";    // box 150 while typing
inline constexpr std::string_view Total150 = "##,###,###,##0";  // box 150's total
inline constexpr std::string_view Stored = "###########0";      // i_valor of a DET row
}  // namespace pattern

// The grey of the totals, and of the amounts of a sent declaration.

// Maximum length of an amount field while it has the focus, and at rest
// (room for the grouping commas of ten digits).
inline constexpr int kEditLength = 10;
inline constexpr int kShownLength = 13;

// An amount field: single-line (the number filter drops Enter, so no second
// line could start), right-aligned, and a paste is one number or nothing.
inline constexpr forms::design::Props kAmountField{.backColor = forms::kWhite, .maxLength = kShownLength,
                                                   .alignment = forms::Alignment::Right,
                                                   .pastesNumber = true};

// The amount a field holds: its text through "#########0", read as a
// number; an empty or blank text, or one that is no number, is 0.
double FieldValue(std::string_view text);

// The focus handling of an amount field: the plain digits while typing
// (`editPattern`), grouped at rest; an empty field stays empty.
void FieldGotFocus(forms::TextBox& field, std::string_view editPattern = pattern::Edit);
void FieldLostFocus(forms::TextBox& field);

// The utility component's number filter: the key to use, 0 to drop it.
int NumberFilter(core::AppState& state, int keyAscii);

// A key in an amount field of the assistants of boxes 128, 103 and 105:
// Enter first moves the focus on, then every key goes through the number
// filter of the utility component, whose answer replaces it (0 drops it).
void FieldKeyPress(core::AppState& state, int& keyAscii, forms::Platform& platform);

// The right button leaves nothing on the clipboard to paste.
void FieldMouseDown(int button, forms::Platform& platform);

}  // namespace annexes
