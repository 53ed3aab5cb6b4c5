// Page 5 byte for byte: the spool lines of a full and of an empty
// declaration against reviewed golden files, and the preview's pages
// that those lines imply.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "hoja5_fixture.h"
#include "platform/vb/win1252.h"

namespace hoja5_test {
namespace {

std::string readFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    EXPECT_TRUE(in) << filePath;
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> splitLines(const std::string& everything) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t lineEnd; (lineEnd = everything.find("\r\n", from)) != std::string::npos; from = lineEnd + 2)
        out.push_back(everything.substr(from, lineEnd - from));
    return out;
}

class Hoja5Golden : public Hoja5 {
protected:
    // Partners 1 to 3 filled, 4 empty, 5 with the second half of its name
    // only; seven losses out of year order; eight expenses out of name
    // order, one of week 1.
    void completeDeclaration() {
        db::Transaction tx(base());
        const std::pair<const char*, const char*> boxes[] = {
            // partner 1: a name of 30 characters over its two boxes
            {"240", "01"}, {"245", "06"}, {"250", "10234567"}, {"255", "19650412"},
            {"518", "MONTALVAN RIVAS"}, {"519", "JORGE LUIS DIAZ"},
            {"260", "0032"}, {"265", "5"}, {"270", "19980301"},
            // partner 2: document type "6", a 14-character number, no birth date,
            // a country without a 976 row
            {"241", "03"}, {"246", "6"}, {"251", "AB123456789012"},
            {"516", "INVERSIONES SUR"}, {"517", " S.A."},
            {"261", "0999"}, {"266", "100"}, {"271", "20000115"},
            // partner 3: a document type without a 044 row, a date of five digits
            {"242", "01"}, {"247", "9"}, {"252", "X1"}, {"257", "19700"},
            {"514", "ÑAÑEZ LÓPEZ"}, {"262", "0724"}, {"272", "20001231"},
            // partner 5: the second half of the name only
            {"511", "EXTRANJERO LTD."},
        };
        for (const auto& [boxNumber, boxValue] : boxes) det(boxNumber, boxValue);

        const std::pair<const char*, double> losses[] = {
            {"1999", 150000}, {"1995", 1234567}, {"1997", 0}, {"1993", 98765432109},
            {"1998", 5000},   {"1994", 42},      {"1996", 777},
        };
        for (const auto& [year, importe] : losses) addLoss(year, importe);

        addExpense({.beneficiario = "ZETA CORPORATION", .cod_pais = "0840",
               .direccion = "5TH AVENUE 100, NEW YORK", .tipo_doc = "EIN", .nro_doc = "12-3456789",
               .no_retencion = "1500000", .retencion = "250000", .mto_retenido = "75000"});
        addExpense({.beneficiario = "ALFA LIMITADA", .cod_pais = "0152", .direccion = "LAS CONDES 55",
               .tipo_doc = "RUT", .nro_doc = "76543210-K", .no_retencion = "0",
               .retencion = "0", .mto_retenido = "0"});
        addExpense({.beneficiario = "MU GMBH", .cod_pais = "0999", .direccion = "HAUPTSTRASSE 7",
               .tipo_doc = "UST", .nro_doc = "DE123", .no_retencion = "8701",
               .retencion = "0", .mto_retenido = "0"});
        addExpense({.beneficiario = "DELTA INC", .cod_pais = "0124", .direccion = "BAY STREET 9",
               .tipo_doc = "BN", .nro_doc = "99887", .no_retencion = "10000",
               .retencion = "20000", .mto_retenido = "3000"});
        addExpense({.beneficiario = "AAA SEMANA UNO", .tipo_doc = "CUIT", .nro_doc = "1",
               .no_retencion = "999999", .semana = 1});
        addExpense({.beneficiario = "OMEGA SOCIEDAD ANONIMA", .cod_pais = "0724",
               .direccion = "CALLE DE ALCALÁ 42, MADRID", .tipo_doc = "NIF", .nro_doc = "A1234",
               .no_retencion = "123456789012", .retencion = "1", .mto_retenido = "999"});
        addExpense({.beneficiario = "BETA LLC", .cod_pais = "0484", .direccion = "REFORMA 222",
               .tipo_doc = "RFC", .nro_doc = "BLL010101", .no_retencion = "45000",
               .retencion = "0", .mto_retenido = "0"});
        addExpense({.beneficiario = "GAMMA BV", .cod_pais = "0250", .direccion = "RUE DE RIVOLI 3",
               .tipo_doc = "SIRET", .nro_doc = "55566677", .no_retencion = "0",
               .retencion = "60000", .mto_retenido = "18000"});
        tx.commit();
    }

    // The spool lines against the golden file; on a difference the lines
    // written are left beside the build for review.
    void compareToGolden(const std::string& nameText) {
        const std::string real = body();
        const std::string expectedText =
            readFile(std::string(DECL_SOURCE_DIR) + "/tests/printout/golden/" + nameText);
        if (real == expectedText) return;
        std::ofstream(std::string(DECL_BINARY_DIR) + "/" + nameText + ".actual", std::ios::binary)
            << real;
        const auto a = splitLines(real);
        const auto e = splitLines(expectedText);
        for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i)
            ASSERT_EQ(vb::FromWin1252(a[i]), vb::FromWin1252(e[i])) << "line " << i + 1;
        ASSERT_EQ(a.size(), e.size());
        FAIL() << "the line ends differ";
    }
};

// The golden files were written by the program and reviewed against the
// page's tables; the lines worked out from those tables by hand are the
// second witness: the register's lines below, page_anchors_test.cpp (the
// title, the column heads, a register over two continuation pages) and
// hoja5_registers_test.cpp (the register's rows and totals by count).
TEST_F(Hoja5Golden, AFullDeclaration) {
    completeDeclaration();
    ASSERT_EQ(printPages(), 0);
    EXPECT_EQ(previewWindow->iUltimaHoja, 5);
    compareToGolden("hoja5_full.prn");
    EXPECT_EQ(printerSurface().pagesEnded(), 2);

    // Seven expenses of week 0 in name order: with the demo's four partner
    // types the k-th of page index 4 stands at 9100 + 4 * 270 + 540 k, the
    // seventh alone on page index 5 at 620 / 890, the totals 540 lower.
    const std::vector<std::string> anchors = {
        "pPos|250|10720|ALFA LIMITADA            |False|8|4|",
        "pPos|7300|10990|               |False|8|4|",
        "pPos|250|13420|OMEGA SOCIEDAD ANONIMA   |False|8|4|",
        "pPos|5300|13690|123,456,789,012|False|8|4|",
        "pPos|250|620|ZETA CORPORATION         |False|8|5|",
        "pPos|6700|620|5TH AVENUE 100, NEW YORK      |False|8|5|",
        "pPos|1500|890|EIN            |False|8|5|",
        "pPos|3200|890|12-3456789     |False|8|5|",
        "pPos|5300|890|      1,500,000|False|8|5|",
        "pPos|9100|890|         75,000|False|8|5|",
        "pPos|300|1430|TOTALES:|False|8|5|",
        "pPos|5300|1430|123,458,352,713|False|8|5|",
        "pPos|7300|1430|        330,001|False|8|5|",
        "pPos|9100|1430|         96,999|False|8|5|",
    };
    const auto ls = lines();
    for (const std::string& line : anchors)
        EXPECT_TRUE(std::find(ls.begin(), ls.end(), line) != ls.end()) << "no line " << line;
    // The continuation page: a page break, then the seventh expense.
    const auto z = std::find(ls.begin(), ls.end(), anchors[4]);
    ASSERT_NE(z, ls.begin());
    EXPECT_EQ(*(z - 1), "pNuevaHoja");
}

TEST_F(Hoja5Golden, AnEmptyDeclaration) {
    ASSERT_EQ(printPages(), 0);
    EXPECT_EQ(previewWindow->iUltimaHoja, 4);
    compareToGolden("hoja5_empty.prn");
}

// What a preview page's display list holds for the golden file's lines:
// a text sets size, face, weight and size again, then draws; a frame sets
// the face and the line width, then draws its four sides.
std::map<int, std::string> pagesOf(const std::string& golden) {
    std::map<int, std::string> pages;
    for (const std::string& lineText : splitLines(golden)) {
        const auto c = fieldsOfLine(vb::FromWin1252(lineText));
        if (c[0] == "pPos") {
            std::string& p = pages[std::stoi(c[6])];
            p += "FontSize " + c[5] + "\nFontName \"Courier new\"\nFontBold " +
                 (c[4] == "TRUE" ? "1" : "0") + "\nFontSize " + c[5] + "\nText " + c[1] + "," +
                 c[2] + " \"" + c[3] + "\"\n";
        } else if (c[0] == "pCuadro") {
            const std::string &x1 = c[1], &y1 = c[2], &x2 = c[3], &y2 = c[4];
            pages[std::stoi(c[5])] += "FontName \"Courier new\"\nDrawWidth 1\nLine " + x1 + "," +
                                        y1 + "-" + x1 + "," + y2 + "\nLine " + x2 + "," + y1 +
                                        "-" + x2 + "," + y2 + "\nLine " + x1 + "," + y1 + "-" +
                                        x2 + "," + y1 + "\nLine " + x1 + "," + y2 + "-" + x2 +
                                        "," + y2 + "\n";
        } else {
            EXPECT_EQ(c[0], "pNuevaHoja");
        }
    }
    return pages;
}

TEST_F(Hoja5Golden, ThePreviewDrawsWhatTheGoldenLinesSay) {
    completeDeclaration();
    ASSERT_EQ(runPreview(), 0);
    EXPECT_EQ(previewWindow->iUltimaHoja, 5);
    const auto pages = pagesOf(
        readFile(std::string(DECL_SOURCE_DIR) + "/tests/printout/golden/hoja5_full.prn"));
    ASSERT_EQ(pages.size(), 2u);
    for (int i = 0; i < 12; ++i) {
        const auto p = pages.find(i);
        EXPECT_EQ(previewWindow->picPrevia[i].drawing().dump(), p == pages.end() ? "" : p->second)
            << "page index " << i;
    }
    EXPECT_TRUE(printerSurface().empty());
    EXPECT_TRUE(rptFiles().empty());
}

}  // namespace
}  // namespace hoja5_test
