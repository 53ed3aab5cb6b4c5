#pragma once
#include <string_view>

namespace forms {

// Where Ctrl+Left and Ctrl+Right take the caret in an edit field, as the
// classic edit control has it: blanks part the words; Ctrl+Left goes to the
// start of the word before the caret, Ctrl+Right to the start of the next
// word, past the blanks after the caret's own. Positions count characters.
// With `lines`, a CR LF ends a line, and a line's end is a stop of its own:
// Ctrl+Right there goes to the next line's start, Ctrl+Left from a line's
// start to the end of the line above.
int wordLeftOf(std::u32string_view text, int position, bool lines);
int wordRightOf(std::u32string_view text, int position, bool lines);

}  // namespace forms
