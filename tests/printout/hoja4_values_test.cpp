// The value cells of page 4's answers and its location description.
#include <string>
#include <vector>

#include "hoja4_fixture.h"

namespace preview_test {
namespace {

class Hoja4Values : public BaseHoja4 {};

// The nine answer rows: the box they read and their row in section 5.
struct Answer {
    const char* boxNumber;
    int hasRow;
};
const Answer kAnswers[] = {
    {"802", 2}, {"803", 4}, {"804", 7}, {"807", 9}, {"005", 10},
    {"810", 12}, {"809", 13}, {"860", 15}, {"811", 16},
};

// The cells of the nine rows, in the order above, for one stored value
// in every answer box (nullptr: no row at all).
struct PaymentCase {
    const char* boxValue;
    std::vector<std::string> cells;
};

TEST_F(Hoja4Values, AnswersCompareTheWholeStoredText) {
    const std::string no = "              NO", yes = "              SI", b = blanks(16);
    const std::string domiciled = "     DOMICILIADO", notDomiciled = "  NO DOMICILIADO";
    const std::string z1 = "          ZONA 1", z2 = "          ZONA 2";
    const PaymentCase testCases[] = {
        {nullptr, {no, no, no, notDomiciled, no, b, b, b, b}},
        {"1", {yes, yes, yes, domiciled, yes, yes, yes, yes, z2}},
        {"0", {no, no, no, notDomiciled, no, no, no, no, z1}},
        {" 1", {no, no, no, notDomiciled, no, no, no, no, z2}},
        {"X", {no, no, no, notDomiciled, no, no, no, no, z2}},
        // A stored empty text is the same as no row.
        {"", {no, no, no, notDomiciled, no, b, b, b, b}},
    };
    for (const PaymentCase& c : testCases) {
        SCOPED_TRACE(c.boxValue ? std::string("\"") + c.boxValue + "\"" : "no rows");
        previewWindow.reset();
        clearDet();
        if (c.boxValue) {
            db::Transaction tx(base());
            for (const Answer& r : kAnswers) det(r.boxNumber, c.boxValue);
            tx.commit();
        }
        const auto l = printPages();
        ASSERT_EQ(l.size(), 244u);
        for (std::size_t i = 0; i < std::size(kAnswers); ++i)
            EXPECT_EQ(textAt(l, 9000, identificationRow(kAnswers[i].hasRow)), c.cells[i])
                << "box " << kAnswers[i].boxNumber;
    }
}

// The description row of box 812 and the 812 row itself.
TEST_F(Hoja4Values, LocationDescription) {
    addLocations();
    // Names over 40 characters together, one with an accent.
    param("030", "16", "MONTAÑAS DEL ESTE");
    param("031", "1601", "VALLE GRANDE");
    param("001", "160101", "PUEBLO NUEVO DE ARRIBA");
    const struct {
        const char* codigo;  // nullptr: no row of box 812
        std::string description;
        std::string cell812;
    } testCases[] = {
        // The province cut to 25 before its blanks are trimmed; "É" one character.
        {"150101", "  ALBA - PROVINCIA DE LAS CUATRO - SOLÉN", "          150101"},
        {"999999", blanks(34) + " -  - ", "          999999"},
        {nullptr, blanks(40), blanks(16)},
        {"", blanks(40), blanks(16)},
        {"   ", blanks(40), blanks(16)},
        {"160101", "MONTAÑAS DEL ESTE - VALLE GRANDE - PUEBL", "          160101"},
        // The lists are asked with the stored code: the district list has
        // no key with a trailing blank.
        {"150101 ", blanks(7) + "ALBA - PROVINCIA DE LAS CUATRO - ", "         150101 "},
    };
    for (const auto& c : testCases) {
        SCOPED_TRACE(c.codigo ? std::string("\"") + c.codigo + "\"" : "no row");
        previewWindow.reset();
        clearDet();
        if (c.codigo) det("812", c.codigo);
        const auto l = printPages();
        ASSERT_EQ(l.size(), 244u);
        EXPECT_EQ(textAt(l, 6700, identificationRow(18)), c.description);
        EXPECT_EQ(textAt(l, 9000, identificationRow(17)), c.cell812);
    }
}

// The three lookups come between the 812 row and the description row: a
// failing one ends the run there; a blank code asks nothing.
TEST_F(Hoja4Values, AFailingLookupEndsTheRunBeforeTheDescriptionRow) {
    base().execute("DROP TABLE PARAM");
    det("812", "150101");
    const auto l = printPages();
    ASSERT_EQ(l.size(), 75u);
    EXPECT_EQ(l.back(), "pCuadro|8900|4890|11000|5160|3|");
    EXPECT_EQ(allLines().back(), l.back());        // no page 5
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);

    previewWindow.reset();
    platform.clearMessages();
    clearDet();
    det("812", "  ");
    EXPECT_EQ(printPages().size(), 244u);
    EXPECT_TRUE(platform.messages().empty());
}

}  // namespace
}  // namespace preview_test
