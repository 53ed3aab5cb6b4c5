#pragma once
#include <string_view>

namespace declaration {

// Which characters a box of the array keeps.
enum class KeyFilter {
    RefundMark,    // 137: "1", "2"
    Registration,  // 211, 212, 225: letters, digits, blank, "-", ".", "/", upper-cased
    IdentityDoc,   // 226, 250-254: letters and digits when the document type
                   // accepts letters, digits otherwise; upper-cased
    Digits,        // every other box
};

KeyFilter KeyFilterOf(int box);

// The key after the box's filter: the character kept (possibly upper-cased)
// or 0 when it is dropped. Backspace (8) is always kept; Enter always
// dropped. docTypeItem is the text of the box's document-type combo
// (identity-document boxes only).
int FilterBoxKey(int box, int keyAscii, std::string_view docTypeItem);

// Whether a document-type combo item stands for numbers with letters: its
// data-type code reads as the number 0 (also for the blank item). The
// fields are read as the item lays them out after the name: the trimmed
// length, a blank, the data-type code, a blank, the length rule; so a
// one-digit length does not shift the code onto a blank.
bool DocumentAcceptsLetters(std::string_view docTypeItem);

}  // namespace declaration
