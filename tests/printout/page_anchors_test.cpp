// Anchor lines of every page of a whole print-out, worked out by hand from
// the page layouts (each page's opening positions, its row patterns and its
// row tables: text line and frame top, X of every cell, the amount cell's
// width), never copied from a golden file. They are a second witness beside
// the golden files, which the program wrote: a golden file that drifted
// with the program would still fail here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "paginas_fixture.h"
#include "printout/report_pages.h"

namespace previa_test {
namespace {

// The spool lines split at the "pNuevaHoja" lines that open pages 2 on:
// [0] holds the header and page 1.
std::vector<std::vector<std::string>> byPage(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> out(1);
    for (const std::string& l : lines) {
        if (l == "pNuevaHoja") out.emplace_back();
        out.back().push_back(l);
    }
    return out;
}

class PageAnchors : public BasePaginas {
protected:
    // A registered declaration with the annex pages, printed whole through
    // the program's own pages: a few boxes of known amount on each page.
    std::vector<std::vector<std::string>> printWhole() {
        guardar({{"344", "250"}, {"444", "-250"}, {"100", "250"}, {"113", "1500"},
                 {"520", "1234567"}});
        auto& v = nueva(printout::programPages(), true);
        v.sRaSoc = kRazonSocial;
        const auto pages = byPage(imprimir(v));
        EXPECT_TRUE(platform.messages().empty()) << platform.lastMessage().prompt;
        return pages;
    }

    static void expectLines(const std::vector<std::string>& page,
                            const std::vector<std::string>& anchors) {
        for (const std::string& line : anchors)
            EXPECT_NE(std::find(page.begin(), page.end(), line), page.end()) << line;
    }
};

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

}  // namespace
}  // namespace previa_test
