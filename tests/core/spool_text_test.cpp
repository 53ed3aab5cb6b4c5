#include "core/spool_text.h"

#include <gtest/gtest.h>

namespace {

// A text inside a spool field or a report line keeps its width and loses
// only what a reader of the file or a printer would take for a command.
TEST(SpoolText, MarkersInsideATextBecomeBlanks) {
    struct Case {
        const char* text;
        const char* field;  // as one field of a spool line
        const char* line;   // as a whole line of a report file
    } cases[] = {
        {"EMPRESA S.A.", "EMPRESA S.A.", "EMPRESA S.A."},
        {"A|B", "A B", "A|B"},
        {"A\r\nB", "A  B", "A  B"},
        {"A<!np!>B", "A !np!>B", "A !np!>B"},
        {"<!font!>X<!/font!>", " !font!>X !/font!>", " !font!>X !/font!>"},
        {"<<!!", "< !!", "< !!"},
        {"<!>", " !>", " !>"},
        {"A<", "A<", "A<"},
        {"!>", "!>", "!>"},
        {"< !", "< !", "< !"},
        {"A\fB", "A B", "A B"},
        {"\x1B" "E|\x0F\x1A\x7F", " E    ", " E|   "},
        {"A\xC2\x85" "B", "A B", "A B"},
        {"<\x01!np!>", "< !np!>", "< !np!>"},
        {"\tPérdida\v", " Pérdida ", " Pérdida "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::SpoolText(c.text), c.field) << c.text;
        EXPECT_EQ(core::SpoolLine(c.text), c.line) << c.text;
    }
}

// Appended behind a field that ends in "<", a text that starts with "!"
// opens no tag either.
TEST(SpoolText, NoTagOpensAcrossTheJoin) {
    std::string line = "pPos|<";
    core::AppendSpoolText("!np!>", line);
    EXPECT_EQ(line.find("<!"), std::string::npos) << line;
}

}  // namespace
