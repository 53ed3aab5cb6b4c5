// Anchor lines of every page of a whole print-out, worked out by hand from
// the page layouts (each page's opening positions, its row patterns and its
// row tables: text line and frame top, X of every cell, the amount cell's
// width), never copied from a golden file. They are a second witness beside
// the golden files, which the program wrote: a golden file that drifted
// with the program would still fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "pages_fixture.h"
#include "platform/db/transaction.h"
#include "printout/report_pages.h"

namespace preview_test {
namespace {

// "B007", "N031": a letter and a number of three digits.
std::string numbered(char letter, int i) {
    const std::string digits = std::to_string(i);
    return letter + std::string(3 - digits.size(), '0') + digits;
}

class PageAnchors : public BasePages {
protected:
    // A registered declaration with the annex pages, printed whole through
    // the program's own pages: a few boxes of known amount on each page.
    std::vector<std::vector<std::string>> printWhole() {
        storeBoxes({{"344", "250"}, {"444", "-250"}, {"100", "250"}, {"113", "1500"},
                 {"520", "1234567"}});
        auto& v = openPreview(printout::programPages(), true);
        v.sRaSoc = kCompanyName;
        const auto pages = splitByPage(printPages(v));
        EXPECT_TRUE(platform.messages().empty()) << platform.lastMessage().prompt;
        return pages;
    }

    static void expectLines(const std::vector<std::string>& page,
                            const std::vector<std::string>& anchors) {
        for (const std::string& line : anchors)
            EXPECT_TRUE(std::find(page.begin(), page.end(), line) != page.end())
                << "no line " << line;
    }

    static long countOf(const std::vector<std::string>& page, const char* word) {
        return std::count_if(page.begin(), page.end(),
                             [&](const std::string& s) { return s.starts_with(word); });
    }

    // Expenses "B001" to "B0nn" of the non-domiciled register, every column
    // filled: 1000 not subject to withholding, 0 subject, 300 withheld, a
    // country without a row of its own.
    void expenses(int n) {
        db::Transaction tx(base());
        for (int i = 1; i <= n; ++i)
            base().execute(
                "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana,"
                " Tipo_doc, nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion,"
                " mto_retenido, cNumero) VALUES (?, 6, '2000', '0938', 0, 'EIN', ?, ?, '0999',"
                " 'AV. LIMA 100', '1000', '0', '300', 'X')",
                {kRuc, numbered('N', i), numbered('B', i)});
        tx.commit();
    }
    // A month of the box-128 assistant (per_pag yyyymm).
    void payment(const std::string& perPag, const char* saluti, const char* compen,
                 const char* otrcre, const char* pagoR, const char* factor) {
        base().execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag,"
                       " saluti, compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero)"
                       " VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, '4', ?, 'X')",
                       {kRuc, perPag, saluti, compen, otrcre, pagoR, factor});
    }
};

// A text's field as the utility component fills it: blanks behind (left)
// or in front (right) up to the width.
std::string left(const std::string& s, std::size_t width) {
    return s + std::string(width - s.size(), ' ');
}
std::string right(const std::string& s, std::size_t width) {
    return std::string(width - s.size(), ' ') + s;
}
std::string text(int x, int y, const std::string& s, int page, bool bold = false, int size = 8) {
    return "pPos|" + std::to_string(x) + "|" + std::to_string(y) + "|" + s + "|" +
           (bold ? "TRUE" : "False") + "|" + std::to_string(size) + "|" + std::to_string(page) +
           "|";
}
std::string frame(int x1, int y1, int x2, int y2, int page) {
    return "pCuadro|" + std::to_string(x1) + "|" + std::to_string(y1) + "|" + std::to_string(x2) +
           "|" + std::to_string(y2) + "|" + std::to_string(page) + "|";
}

// The two lines of expense `i` of the register, line 1 at `y` on `page`.
std::vector<std::string> expenseLines(int i, int y, int page) {
    return {
        text(250, y, left(numbered('B', i), 25), page),
        text(3400, y, std::string(25, ' '), page),
        text(6700, y, left("AV. LIMA 100", 30), page),
        text(1500, y + 270, left("EIN", 15), page),
        text(3200, y + 270, left(numbered('N', i), 15), page),
        text(5300, y + 270, right("1,000", 15), page),
        text(7300, y + 270, std::string(15, ' '), page),
        text(9100, y + 270, right("300", 15), page),
    };
}

TEST_F(PageAnchors, EveryPageDrawsWhereItsLayoutSays) {
    const auto pages = printWhole();
    // Pages 1 to 5 and the two annex pages.
    ASSERT_GE(pages.size(), 7u);

    // Page 1's anchors are in its own test (hoja1_test.cpp).

    // Page 2 opens at text line 350 / frame top 300 with the equity head,
    // a band 540 high in three cells; the dates on the second head line
    // (620); the first row (Capital, 344/444) at 890, frames 840 to 1110;
    // amount cells 16 wide, a negative one in parentheses (17); the last
    // equity row eleven rows lower (3860).
    EXPECT_EQ(pages[1][0], "pNuevaHoja");
    expectLines(pages[1], {
        "pPos|2600|350|PATRIMONIO|False|8|1|",
        "pCuadro|150|300|6000|840|1|",
        "pPos|6400|350|Valor Histórico|False|8|1|",
        "pCuadro|6000|300|8500|840|1|",
        "pPos|9000|350|Valor Ajustado|False|8|1|",
        "pCuadro|8500|300|11000|840|1|",
        "pPos|6250|620|Al 31 Dic. de 2000|False|8|1|",
        "pPos|8750|620|Al 31 Dic. de 2000|False|8|1|",
        "pPos|300|890|Capital|False|8|1|",
        "pCuadro|150|840|6000|1110|1|",
        "pPos|6050|890|344|False|8|1|",
        "pCuadro|6000|840|6400|1110|1|",
        "pPos|6500|890|             250|False|8|1|",
        "pCuadro|6400|840|8500|1110|1|",
        "pPos|8550|890|444|False|8|1|",
        "pCuadro|8500|840|8900|1110|1|",
        "pPos|9000|890|            (250)|False|8|1|",
        "pCuadro|8900|840|11000|1110|1|",
        "pPos|300|3860|TOTAL PASIVO Y PATRIMONIO|False|8|1|",
        "pCuadro|8900|3810|11000|4080|1|",
    });

    // Page 3: the title row (bold, size 9, frame across the page), the
    // amount rows of boxes 100 (620) and 113 (3320), then the title of
    // section 3 after a double advance (3860).
    EXPECT_EQ(pages[2][0], "pNuevaHoja");
    expectLines(pages[2], {
        "pPos|300|350|2.-  DETERMINACION DEL IMPUESTO A LA RENTA|TRUE|9|2|",
        "pCuadro|150|300|11000|570|2|",
        "pPos|300|620|Utilidad antes del impuesto|False|8|2|",
        "pCuadro|150|570|11000|840|2|",
        "pPos|8550|620|100|False|8|2|",
        "pCuadro|8500|570|8900|840|2|",
        "pPos|9000|620|             250|False|8|2|",
        "pCuadro|8900|570|11000|840|2|",
        "pPos|300|3320|Impuesto a la Renta|False|8|2|",
        "pPos|9000|3320|           1,500|False|8|2|",
        "pPos|300|3860|3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A "
        "LA RENTA|TRUE|9|2|",
    });

    // Page 4: the section title at 350 and the boxed row of box 200 at 1160.
    EXPECT_EQ(pages[3][0], "pNuevaHoja");
    expectLines(pages[3], {
        "pPos|300|350|5.-  IDENTIFICACION|TRUE|9|3|",
        "pCuadro|150|300|11000|570|3|",
        "pPos|300|1160|Fecha de Presentación del formulario 4713 |False|8|3|",
        "pPos|8550|1160|200|False|8|3|",
    });

    // Page 5: the partners' title (bold at the body size) and the column
    // heads three lines high from 620 / 570.
    EXPECT_EQ(pages[4][0], "pNuevaHoja");
    expectLines(pages[4], {
        "pPos|300|350|INFORMACION DE LOS PRINCIPALES SOCIOS|TRUE|8|4|",
        "pCuadro|150|300|11000|570|4|",
        "pPos|200|620|Tipo de|False|8|4|",
        "pPos|200|890|Socio|False|8|4|",
        "pCuadro|150|570|1350|1380|4|",
        "pPos|2000|620|Apellidos y Nombres,|False|8|4|",
        "pPos|1700|890|denominación o razón social|False|8|4|",
        "pPos|6100|620|Documento de Identidad|False|8|4|",
        "pCuadro|1350|570|5100|1380|4|",
        "pCuadro|5100|570|9350|1110|4|",
        "pCuadro|9350|570|11000|1380|4|",
    });

    // The first annex page follows page 5 (index 5): section I's title and
    // its first row's amount, box 520, with separators, 16 wide.
    EXPECT_EQ(pages[5][0], "pNuevaHoja");
    expectLines(pages[5], {
        "pPos|300|350|I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta "
        "Imponible)|TRUE|9|5|",
        "pCuadro|150|300|11000|570|5|",
        "pPos|9000|620|       1,234,567|False|8|5|",
    });

    // The second annex page (index 6), begun by the annex itself: section
    // II's title at 5750 / 5700 and section III's at 11960 / 11910.
    ASSERT_GE(pages.size(), 7u);
    EXPECT_EQ(pages[6][0], "pNuevaHoja");
    expectLines(pages[6], {
        "pPos|300|5750|II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta "
        "Imponible)|TRUE|9|6|",
        "pCuadro|150|5700|11000|5970|6|",
        "pPos|300|11960|III.-  ASISTENTE DE LA CASILLA 150 (Inversiones en Sector Agrario y/o "
        "Amazonía)|TRUE|9|6|",
        "pCuadro|150|11910|11000|12180|6|",
    });
}

// 31 expenses carry page 5's register over two further pages (indexes 5
// and 6), so the annex pages follow on 7 and 8 and the box-128 payments
// on 9. Page 5's own anchors and the annex pages' in the test above.
TEST_F(PageAnchors, ContinuationPagesAndThePaymentPageDrawWhereTheirLayoutsSay) {
    expenses(31);
    payment("200001", "1000", "0", "0", "500", "1.02");
    payment("200103", " ", " ", " ", "300", "1");
    const auto pages = printWhole();
    ASSERT_EQ(pages.size(), 10u);

    // Every command of a page carries that page's index: the register's
    // breaks raise it to 6, the annexes count on from there.
    for (int page = 4; page <= 9; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(pages[page][0], "pNuevaHoja");
        for (const std::string& line : pages[page]) {
            if (line.starts_with("pPos|") || line.starts_with("pCuadro|")) {
                EXPECT_TRUE(line.ends_with("|" + std::to_string(page) + "|")) << line;
            }
        }
    }

    // Page 5 (index 4): no partner types in the list, so the register's
    // title stands at 7750 / 7700 and its k-th expense at 9100 + 540 k;
    // six expenses fit, the sixth at 12340.
    auto page4 = expenseLines(1, 9640, 4);
    for (const std::string& l : expenseLines(6, 12340, 4)) page4.push_back(l);
    page4.push_back(text(300, 7750,
                         "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA "
                         "IMPONIBLE",
                         4, true));
    page4.push_back(frame(150, 7700, 11000, 7970, 4));
    expectLines(pages[4], page4);

    // A continuation page holds expenses only, 24 of them, no title, heads
    // or frames: the first (the seventh row) at 80 + 540 = 620, the last
    // (the 30th) at 80 + 540 * 24 = 13040.
    EXPECT_EQ(pages[5][1], expenseLines(7, 620, 5)[0]);
    auto page5 = expenseLines(7, 620, 5);
    for (const std::string& l : expenseLines(30, 13040, 5)) page5.push_back(l);
    expectLines(pages[5], page5);

    // The last page of the register: the 31st expense alone, then the
    // totals 540 below its second line (1430), a zero total as "0".
    auto page6 = expenseLines(31, 620, 6);
    page6.push_back(text(300, 1430, "TOTALES:", 6));
    page6.push_back(text(5300, 1430, right("31,000", 15), 6));
    page6.push_back(text(7300, 1430, right("0", 15), 6));
    page6.push_back(text(9100, 1430, right("9,300", 15), 6));
    expectLines(pages[6], page6);
    // Nothing else on them: eight texts an expense, four for the totals.
    EXPECT_EQ(countOf(pages[5], "pPos|"), 24 * 8);
    EXPECT_EQ(countOf(pages[6], "pPos|"), 8 + 4);
    EXPECT_EQ(countOf(pages[5], "pCuadro|"), 0);
    EXPECT_EQ(countOf(pages[6], "pCuadro|"), 0);

    // The annex pages after the last register page: section I's title on
    // 7, section II's on 8 at 5750 / 5700.
    expectLines(pages[7], {
        text(300, 350, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta "
                       "Imponible)", 7, true, 9),
        frame(150, 300, 11000, 570, 7),
    });
    expectLines(pages[8], {
        text(300, 5750, "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la "
                        "Renta Imponible)", 8, true, 9),
        frame(150, 5700, 11000, 5970, 8),
    });

    // The box-128 page (index 9), from 350 / 300: the title 540 lower
    // (890 / 840), the subtitle and the heads one line each further down;
    // every column framed two lines high (1380 to 1920), every head two
    // lines of text but "Total"; all of them size 8.
    std::vector<std::string> page9 = {
        text(350, 890, "IV.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del "
                       "Ejercicio)", 9, true),
        frame(300, 840, 11000, 1110, 9),
        text(370, 1160, "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2000", 9, true),
        frame(300, 1110, 11000, 1380, 9),
    };
    const struct {
        int x, x1, x2;  // the texts' X, the frame's sides (0: no frame of its own)
        const char* first;
        const char* second;  // nullptr: one line only
    } heads[] = {
        {350, 300, 1250, " Mes de", "  Pago"},
        {1300, 1250, 2900, "Utilización del", "saldo a favor"},
        {3100, 2900, 4550, "Compensación", "    SFMB"},
        {4650, 4550, 6200, "Otros créditos.", "No incluye IEAN"},
        {6700, 6200, 7750, "Monto", "Pagado"},
        {8250, 7750, 9400, "Total", nullptr},
        {9600, 0, 0, "Actualizado", "al 31/12/2000"},
    };
    for (const auto& h : heads) {
        page9.push_back(text(h.x, 1430, h.first, 9));
        if (h.second) page9.push_back(text(h.x, 1700, h.second, 9));
        if (h.x1) page9.push_back(frame(h.x1, 1380, h.x2, 1920, 9));
    }
    page9.push_back(frame(300, 1380, 11000, 1920, 9));

    // Month k at 1970 + 270 (k - 1), its frames from 1920 + 270 (k - 1):
    // the label, four amounts, their total and the total updated, each
    // right-aligned to 14; a month without a row shows blanks and zeros.
    const struct {
        int k;
        const char* label;
        std::array<const char*, 6> cells;
    } months[] = {
        {1, "01-2000", {"1,000", "0", "0", "500", "1,500", "1,530"}},
        {8, "08-2000", {"", "", "", "", "0", "0"}},
        {15, "03-2001", {"", "", "", "300", "300", "300"}},
    };
    constexpr int kCellX[] = {1300, 2950, 4600, 6250, 7900, 9500};
    for (const auto& m : months) {
        const int y = 1970 + 270 * (m.k - 1);
        const int top = 1920 + 270 * (m.k - 1);
        page9.push_back(text(400, y, m.label, 9));
        for (std::size_t i = 0; i < 6; ++i) page9.push_back(text(kCellX[i], y, right(m.cells[i], 14), 9));
        for (const auto& [x1, x2] : {std::pair{300, 1250}, {2900, 4550}, {6200, 7750}, {7750, 9400},
                                     {300, 11000}})
            page9.push_back(frame(x1, top, x2, top + 270, 9));
    }
    // The total line right after the fifteenth month: the label longer
    // than its field of 14, the sum of the updated totals in 19.
    page9.push_back(text(4650, 6020, "TOTAL IMPORTE ACTUALIZADO", 9, true));
    page9.push_back(text(9000, 6020, right("1,830", 19), 9, true));
    page9.push_back(frame(300, 5970, 11000, 6240, 9));
    expectLines(pages[9], page9);
    EXPECT_EQ(pages[9].back(), frame(300, 5970, 11000, 6240, 9));
    // And no more: the title's and subtitle's, thirteen head texts and
    // seven head frames, seven texts and five frames a month, the total's.
    EXPECT_EQ(countOf(pages[9], "pPos|"), 2 + 13 + 15 * 7 + 2);
    EXPECT_EQ(countOf(pages[9], "pCuadro|"), 2 + 7 + 15 * 5 + 1);

    // The preview counts the same pages: 8 with the annexes, 2 for the
    // register's 31 rows, and draws the payment page on its tenth box.
    auto& v = openPreview(printout::programPages(), true);
    platform.onModal("frmVPrevia", [](forms::Form&) {});
    v.openModal();
    EXPECT_EQ(v.iUltimaHoja, 6);
    EXPECT_EQ(v.iTotalHojas, 10);
    EXPECT_EQ(v.txtPag.text(), "1/10");
    bool titleOnTen = false;
    for (const auto& op : v.picPrevia[9].drawing().ops())
        titleOnTen |= op.kind == draw::DrawOp::Kind::Text && op.x1 == 350 && op.y1 == 890 &&
                      op.text.starts_with("IV.-  ASISTENTE DE LA CASILLA 128");
    EXPECT_TRUE(titleOnTen);
    EXPECT_TRUE(v.picPrevia[10].drawing().empty());
}

}  // namespace
}  // namespace preview_test
