/*
 * Filters typed keys for the box array. Each box maps to one filter through the range table, and
 * that filter keeps or drops the key. Registration and identity-document boxes upper-case letters
 * before they are checked.
 */
#include "declaration/box_key_filters.h"

#include <string>

#include "platform/forms/types.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

struct FilterRow {
    int first, last;
    KeyFilter filter;
};

// Ranges are inclusive; a box in no row falls to Digits.
constexpr FilterRow kFilters[] = {
    {137, 137, KeyFilter::RefundMark},
    {211, 212, KeyFilter::Registration},
    {225, 225, KeyFilter::Registration},
    {226, 226, KeyFilter::IdentityDoc},
    {250, 254, KeyFilter::IdentityDoc},
};

// The name of a document-type item fills characters 8 to 67.
constexpr std::size_t kItemFieldsStart = 68;

bool isDigit(int k) { return k >= '0' && k <= '9'; }
bool isLetter(int k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }
int upper(int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; }

}  // namespace

KeyFilter KeyFilterOf(int box) {
    for (const FilterRow& r : kFilters)
        if (box >= r.first && box <= r.last) return r.filter;
    return KeyFilter::Digits;
}

bool DocumentAcceptsLetters(std::string_view docTypeItem) {
    // The fields after the name, separated by single blanks.
    const std::string fields = vb::Mid(docTypeItem, kItemFieldsStart);
    const std::size_t first = fields.find(' ');
    std::string code;
    // With no blank the code stays empty, reads 0 and so accepts letters. For fields "8 1 X" the
    // code is "1", and only digits pass.
    if (first != std::string::npos) {
        const std::size_t second = fields.find(' ', first + 1);
        code = fields.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                    : second - first - 1);
    }
    return vb::Val(code) == 0;
}

int FilterBoxKey(int box, int keyAscii, std::string_view docTypeItem) {
    // Backspace passes before any filter, so erasing works in every box.
    if (keyAscii == forms::vbKeyBack) return keyAscii;
    int k = keyAscii;
    bool keep = false;
    switch (KeyFilterOf(box)) {
    case KeyFilter::RefundMark:
        keep = k == '1' || k == '2';
        break;
    case KeyFilter::Registration:
        k = upper(k);
        keep = isLetter(k) || isDigit(k) || k == ' ' || k == '-' || k == '.' || k == '/';
        break;
    case KeyFilter::IdentityDoc:
        k = upper(k);
        keep = isDigit(k) || (isLetter(k) && DocumentAcceptsLetters(docTypeItem));
        break;
    case KeyFilter::Digits:
        keep = isDigit(k);
        break;
    }
    // Enter, like any key outside the kept set, returns 0 here.
    return keep ? k : 0;
}

}  // namespace declaration
