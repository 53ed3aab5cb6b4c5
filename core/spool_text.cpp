/*
 * Cleans text for report spool fields or whole lines by overwriting offending characters with
 * blanks in place, so lengths never change; AppendSpoolText touches only what it appends.
 */
#include "core/spool_text.h"

#include "platform/vb/control_characters.h"

namespace core {

namespace {

// Blanks the "<" of every "<!" from `from` on, one that begins just before
// it included.
void blankTagOpenings(std::string& out, std::size_t from) {
    // Starting one position back catches a "<" already ending `out` whose "!" arrives with the
    // appended text: "a<" plus "!x" blanks position 1.
    for (std::size_t i = from == 0 ? 0 : from - 1; i + 1 < out.size(); ++i)
        if (out[i] == '<' && out[i + 1] == '!') out[i] = ' ';
}

}  // namespace

void AppendSpoolText(std::string_view text, std::string& out) {
    const std::size_t from = out.size();
    out += text;
    vb::BlankControlCharacters(out, from);
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i] == '|') out[i] = ' ';
    blankTagOpenings(out, from);
}

std::string SpoolText(std::string_view text) {
    std::string out;
    AppendSpoolText(text, out);
    return out;
}

std::string SpoolLine(std::string_view text) {
    std::string out(text);
    // A whole line keeps its "|", since there they are the real field separators.
    vb::BlankControlCharacters(out);
    blankTagOpenings(out, 0);
    return out;
}

}  // namespace core
