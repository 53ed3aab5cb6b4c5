/*
 * Finds where word steps take the caret in decoded text. Each step first hops across a CR LF it
 * stands against, then skips one run of blanks and one run of other characters, and stops at a
 * line boundary.
 */
#include "platform/forms/word_steps.h"

#include <algorithm>

namespace forms {
namespace {

bool blank(char32_t c) { return c == U' ' || c == U'\t'; }

// Whether a CR LF starts at `i`.
bool lineEndAt(std::u32string_view text, int i, bool lines) {
    return lines && i >= 0 && static_cast<std::size_t>(i) + 1 < text.size() &&
           text[static_cast<std::size_t>(i)] == U'\r' && text[static_cast<std::size_t>(i) + 1] == U'\n';
}

}  // namespace

int wordLeftOf(std::u32string_view text, int position, bool lines) {
    int at = std::clamp(position, 0, static_cast<int>(text.size()));
    // A caret just after a CR LF goes to the end of the line above. In "ab\r\ncd", position 4
    // gives 2.
    if (lineEndAt(text, at - 2, lines)) return at - 2;
    // A line start is 0 or just after a CR LF, so the loops below never cross a line break and
    // before() never reads index -1.
    const auto lineStart = [&](int i) { return i == 0 || lineEndAt(text, i - 2, lines); };
    const auto before = [&](int i) { return text[static_cast<std::size_t>(i) - 1]; };
    while (!lineStart(at) && blank(before(at))) --at;
    while (!lineStart(at) && !blank(before(at))) --at;
    return at;
}

int wordRightOf(std::u32string_view text, int position, bool lines) {
    const int size = static_cast<int>(text.size());
    int at = std::clamp(position, 0, size);
    // At a CR LF, the step goes to the start of the next line.
    if (lineEndAt(text, at, lines)) return at + 2;
    const auto lineEnd = [&](int i) { return i == size || lineEndAt(text, i, lines); };
    const auto under = [&](int i) { return text[static_cast<std::size_t>(i)]; };
    while (!lineEnd(at) && !blank(under(at))) ++at;
    while (!lineEnd(at) && blank(under(at))) ++at;
    return at;
}

}  // namespace forms
