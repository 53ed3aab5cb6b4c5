// Page 5's registers and legend over their sizes: the page breaks of the
// non-domiciled register against the window's page count, the ten years
// of losses, a legend of any length, and the failures that end the page.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hoja5_fixture.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace hoja5_test {
namespace {

using printout::frmVPrevia;

// Where the lines of a run put things.
struct Lectura {
    int nuevasHojas = 0;
    int gastos = 0;                 // expenses drawn (their first line)
    int paginaUltimo = -1, yUltimo = -1;
    bool totals = false;
    int paginaTotales = -1, yTotales = -1;
    std::vector<std::string> sumas; // the totals' three fields
    std::vector<std::string> years; // the losses' years, as drawn
    std::vector<int> xAnhos;
    int caberasSegundaColumna = 0;
    int yTituloGastos = -1;
    int yTituloPerdidas = -1;
};

Lectura leer(const std::vector<std::string>& lineas) {
    Lectura l;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const auto c = campos(lineas[i]);
        if (c[0] == "pNuevaHoja") {
            ++l.nuevasHojas;
            continue;
        }
        if (c[0] != "pPos") continue;
        const int x = std::stoi(c[1]);
        const int y = std::stoi(c[2]);
        const int pagina = std::stoi(c[6]);
        if (x == 250 && c[3].starts_with("B")) {
            ++l.gastos;
            l.paginaUltimo = pagina;
            l.yUltimo = y;
        }
        if (c[3] == "TOTALES:") {
            l.totals = true;
            l.paginaTotales = pagina;
            l.yTotales = y;
            for (std::size_t k = 1; k <= 3 && i + k < lineas.size(); ++k)
                l.sumas.push_back(campos(lineas[i + k])[3]);
        }
        if ((x == 250 || x == 4250) && c[3].size() == 8 && c[3].starts_with("    1")) {
            l.years.push_back(c[3].substr(4));
            l.xAnhos.push_back(x);
        }
        if (x == 4200 && c[3] == "   A\xF1o") ++l.caberasSegundaColumna;
        if (c[3].starts_with("GASTOS REALIZADOS")) l.yTituloGastos = y;
        if (c[3].starts_with("PERDIDA TRIBUTARIA")) l.yTituloPerdidas = y;
    }
    return l;
}

class Hoja5Registros : public Hoja5 {
protected:
    // The page total the window's load counts, in preview, over page 5
    // alone; the window's own iUltimaHoja after the same run.
    std::pair<int, int> totalYUltima(bool bAnexo) {
        printout::ReportPages paginas;
        paginas.pHoja5 = printout::pHoja5;
        auto& v = nueva(paginas, bAnexo);
        platform.onModal("frmVPrevia", [](forms::Form&) {});
        v.openModal();
        return {v.iTotalHojas, v.iUltimaHoja};
    }
};

// The demo's four partner types: the losses' title at 5310 + 4 * 270 and
// the non-domiciled title at 7750 + 4 * 270.
constexpr int kTituloPerdidas = 6390;
constexpr int kTituloGastos = 8830;
constexpr int kPrimerGasto = 9100 + 4 * 270;  // less 540 per expense before it

TEST_F(Hoja5Registros, TheNonDomiciledRegisterOverItsPages) {
    const struct {
        int rowList;
        int ultimaHoja;
        int paginaUltimo, yUltimo;  // the last expense drawn, line 1
        int paginaTotales, yTotales; // -1: no totals line
        int nuevasHojas;
    } testCases[] = {
        {0, 4, -1, -1, 4, 9910 + 4 * 270, 1},
        {6, 4, 4, kPrimerGasto + 540 * 6, 4, kPrimerGasto + 540 * 6 + 270 + 540, 1},
        {7, 5, 5, 620, 5, 1430, 2},
        {30, 5, 5, 13040, 5, 13850, 2},
        {31, 6, 6, 620, 6, 1430, 3},
        {54, 6, 6, 13040, 6, 13850, 3},
        {55, 7, 7, 620, 7, 1430, 4},
        {78, 7, 7, 13040, 7, 13850, 4},
        {79, 8, 8, 620, 8, 1430, 5},
        {102, 8, 8, 13040, 8, 13850, 5},
        {103, 8, 8, 13040, -1, -1, 5},
        {150, 8, 8, 13040, -1, -1, 5},
    };
    int antes = 0;
    for (const auto& testCase : testCases) {
        SCOPED_TRACE(testCase.rowList);
        gastos(antes, testCase.rowList);
        antes = testCase.rowList;
        for (const std::string& a : archivosRpt()) std::filesystem::remove(rpt(a));
        base().execute("DELETE FROM SPOOL");

        const int paginasAntes = impresora().pagesEnded();
        ASSERT_EQ(imprimir(), 0);
        EXPECT_EQ(ventana->iUltimaHoja, testCase.ultimaHoja);
        const Lectura l = leer(lineas());
        EXPECT_EQ(l.gastos, std::min(testCase.rowList, 102));
        EXPECT_EQ(l.paginaUltimo, testCase.paginaUltimo);
        EXPECT_EQ(l.yUltimo, testCase.yUltimo);
        EXPECT_EQ(l.nuevasHojas, testCase.nuevasHojas);
        EXPECT_EQ(impresora().pagesEnded() - paginasAntes, testCase.nuevasHojas);
        EXPECT_EQ(l.totals, testCase.paginaTotales >= 0);
        if (testCase.paginaTotales >= 0) {
            EXPECT_EQ(l.paginaTotales, testCase.paginaTotales);
            EXPECT_EQ(l.yTotales, testCase.yTotales);
            const auto sum = [&](int cada) {
                return vb::Format(double(cada) * testCase.rowList, "###,###,###,##0");
            };
            ASSERT_EQ(l.sumas.size(), 3u);
            EXPECT_EQ(l.sumas[0], std::string(15 - sum(1000).size(), ' ') + sum(1000));
            EXPECT_EQ(l.sumas[1], std::string(15 - sum(2000).size(), ' ') + sum(2000));
            EXPECT_EQ(l.sumas[2], std::string(15 - sum(300).size(), ' ') + sum(300));
        }

        for (bool anexo : {false, true}) {
            const auto [total, ultima] = totalYUltima(anexo);
            EXPECT_EQ(ultima, testCase.ultimaHoja);
            EXPECT_EQ(total, ultima + 1 + (anexo ? 3 : 0)) << anexo;
        }
        EXPECT_TRUE(platform.messages().empty());
    }
}

// Rows after the 102nd are neither drawn nor added: with 102 drawn the
// totals are theirs alone, whatever the later rows hold.
TEST_F(Hoja5Registros, RowsAfterTheCapAddNothing) {
    gastos(0, 102);
    gasto({.beneficiario = "ZZZ", .no_retencion = "5", .retencion = "5", .mto_retenido = "5"});
    ASSERT_EQ(imprimir(), 0);
    const Lectura l = leer(lineas());
    EXPECT_FALSE(l.totals);
    EXPECT_EQ(l.gastos, 102);
    for (const std::string& lineText : lineas()) EXPECT_EQ(lineText.find("ZZZ"), std::string::npos);
}

TEST_F(Hoja5Registros, TenYearsOfLossesInTwoColumns) {
    const struct {
        int rowList;
        int dibujadas;
        int segundaColumna;
    } testCases[] = {{0, 0, 0}, {5, 5, 0}, {6, 6, 1}, {10, 10, 1}, {12, 10, 1}};
    // Registered from the last year down: drawn from the first year up.
    int antes = 0;
    for (const auto& testCase : testCases) {
        SCOPED_TRACE(testCase.rowList);
        for (int i = antes; i < testCase.rowList; ++i) perdida(std::to_string(1999 - i), 100.0 * i);
        antes = testCase.rowList;
        for (const std::string& a : archivosRpt()) std::filesystem::remove(rpt(a));
        base().execute("DELETE FROM SPOOL");

        ASSERT_EQ(imprimir(), 0);
        const Lectura l = leer(lineas());
        EXPECT_EQ(l.yTituloPerdidas, kTituloPerdidas);
        EXPECT_EQ(l.yTituloGastos, kTituloGastos);  // H + 2170 in every case
        EXPECT_EQ(l.caberasSegundaColumna, testCase.segundaColumna);
        ASSERT_EQ(static_cast<int>(l.years.size()), testCase.dibujadas);
        for (int k = 0; k < testCase.dibujadas; ++k) {
            EXPECT_EQ(l.years[k], std::to_string(1999 - testCase.rowList + 1 + k));
            EXPECT_EQ(l.xAnhos[k], k < 5 ? 250 : 4250);
        }
    }
}

TEST_F(Hoja5Registros, AnEmptyLegendKeepsItsTitleAndFrame) {
    tiposDeSocio(0);
    ASSERT_EQ(imprimir(), 0);
    const auto ls = lineas();
    const auto titulo = std::find(ls.begin(), ls.end(), "pPos|300|4940|TIPO DE SOCIOS|False|8|4|");
    ASSERT_NE(titulo, ls.end());
    EXPECT_EQ(*(titulo + 1), "pCuadro|150|4890|11000|5160|4|");
    EXPECT_EQ(*(titulo + 2),
              "pPos|300|5310|PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES|TRUE|8|4|");
}

TEST_F(Hoja5Registros, ALongLegendPushesTheRestDownToTheLastPositionThatFits) {
    tiposDeSocio(72);
    gastos(0, 6);
    ASSERT_EQ(imprimir(), 0);
    const Lectura l = leer(lineas());
    EXPECT_EQ(l.paginaTotales, 4);
    EXPECT_EQ(l.yTotales, 32590);
    const auto ls = lineas();
    EXPECT_EQ(std::count_if(ls.begin(), ls.end(),
                            [](const std::string& s) { return s.starts_with("pPos|500|"); }),
              72);
}

// Everything after the running position passes 32767 stays undrawn: the
// page ends with error 6 at the step down to the totals.
TEST_F(Hoja5Registros, APositionPast32767EndsThePageWithOverflow) {
    tiposDeSocio(73);
    gastos(0, 6);
    EXPECT_EQ(imprimir(), 6);
    const auto ls = lineas();
    const Lectura l = leer(ls);
    EXPECT_EQ(l.gastos, 6);
    EXPECT_FALSE(l.totals);
    ASSERT_FALSE(ls.empty());
    EXPECT_TRUE(ls.back().starts_with("pPos|9100|32320|")) << ls.back();
}

// A position computed for one command only (the heads' frame down to
// xCuadro + 1080) overflows as well, though the running pair still fits.
TEST_F(Hoja5Registros, AnOffsetPast32767InACommandIsOverflowToo) {
    tiposDeSocio(86);
    EXPECT_EQ(imprimir(), 6);
    const auto ls = lineas();
    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls.back(), "pPos|9450|32050|Monto Retenido|False|8|4|");
}

TEST_F(Hoja5Registros, ANullLossEndsThePageBeforeTheNonDomiciledBlock) {
    perdida("1998", 500.0);
    perdida("1999", nullptr);
    gastos(0, 1);
    EXPECT_EQ(imprimir(), 94);
    const auto ls = lineas();
    const Lectura l = leer(ls);
    EXPECT_EQ(l.yTituloGastos, -1);
    EXPECT_EQ(l.years, (std::vector<std::string>{"1998", "1999"}));
    // The year and its frame were drawn; the amount was not.
    EXPECT_TRUE(ls.back().starts_with("pCuadro|150|")) << ls.back();
}

// Every column of an expense that is drawn, looked up or summed: a Null
// there cannot be turned into text and ends the page before the totals.
TEST_F(Hoja5Registros, ANullExpenseColumnEndsThePage) {
    gastos(0, 1);
    for (const char* columnName : {"beneficiario", "cod_pais", "direccion", "Tipo_doc", "nro_doc",
                                "No_retencion", "retencion", "mto_retenido"}) {
        SCOPED_TRACE(columnName);
        base().execute("DELETE FROM F938NODOMIC");
        gasto({.beneficiario = "B001"});
        base().execute(std::string("UPDATE F938NODOMIC SET ") + columnName + " = NULL");
        for (const std::string& a : archivosRpt()) std::filesystem::remove(rpt(a));
        base().execute("DELETE FROM SPOOL");
        EXPECT_EQ(imprimir(), 94);
        EXPECT_FALSE(leer(lineas()).totals);
    }
}

TEST_F(Hoja5Registros, ALegendRowWithoutItsNamePrintsItsCode) {
    tiposDeSocio(0);
    param("978", "05", nullptr);
    ASSERT_EQ(imprimir(), 0);
    const auto ls = lineas();
    EXPECT_NE(std::find(ls.begin(), ls.end(), "pPos|500|5210|05  |False|8|4|"), ls.end());
}

// Through the page run: the run's own message, then nothing more.
TEST_F(Hoja5Registros, TheRunsHandlerReportsTheOverflowOnce) {
    tiposDeSocio(73);
    gastos(0, 6);
    bool anexos = false;
    printout::ReportPages paginas;
    paginas.pHoja1 = [](printout::PageOutput& v, printout::PrintJob&) {
        v.pImpritext(printout::cmd::Cabecera(4));
    };
    paginas.pHoja5 = printout::pHoja5;
    paginas.ReporteAnexos1 = [&](printout::PageOutput&, printout::PrintJob&) { anexos = true; };
    paginas.ReporteAnexos = [&](printout::PageOutput&, printout::PrintJob&, const std::string&) {
        anexos = true;
    };
    auto& v = nueva(paginas, true);
    v.pImprimir();
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt, vb::ErrorText(6));
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_FALSE(anexos);
    EXPECT_FALSE(impresora().documentEnded());
    EXPECT_EQ(impresora().documentsAborted(), 1);
    const auto ls = lineas();
    EXPECT_TRUE(ls.back().starts_with("pPos|9100|32320|")) << ls.back();
}

}  // namespace
}  // namespace hoja5_test
