#include <sqlite3.h>

#include <cerrno>
#include <string>
#include <vector>

#include "previa_fixture.h"

namespace previa_test {
namespace {

namespace cmd = printout::cmd;
using printout::frmVPrevia;

// A page table that writes down what runs, in order, and draws one text
// per page on the page index its procedure owns.
class PaginasRegistradas {
public:
    std::vector<std::string> steps;
    // The step at which a page raises this error (none when 0).
    std::string fallaEn;
    vb::RuntimeError failure{94, "Invalid use of Null"};

    printout::ReportPages tabla() {
        printout::ReportPages p;
        p.pHoja1 = [this](printout::PageOutput& out, printout::PrintJob& job) {
            paso("pHoja1");
            out.pImpritext(cmd::Cabecera(4));
            out.pImpritext(cmd::pPos(300, 300, "uno", false, job.iTamaLetra, 0));
        };
        p.pHoja2 = pagina("pHoja2", 1);
        p.pHoja3 = pagina("pHoja3", 2);
        p.pHoja4 = pagina("pHoja4", 3);
        p.pHoja5 = [this](printout::PageOutput& out, printout::PrintJob& job) {
            job.iUltimaHoja = 4;
            pagina("pHoja5", 4)(out, job);
        };
        p.ReporteAnexos1 = [this](printout::PageOutput& out, printout::PrintJob& job) {
            paso("ReporteAnexos1");
            out.pImpritext(cmd::pCuadro(150, 300, 11000, 840, job.iUltimaHoja + 1));
        };
        p.ReporteAnexos = [this](printout::PageOutput&, printout::PrintJob&,
                                 const std::string& xAnexos) {
            paso("ReporteAnexos(" + xAnexos + ")");
        };
        return p;
    }

private:
    void paso(const std::string& nameText) {
        steps.push_back(nameText);
        if (fallaEn == nameText) throw failure;
    }
    printout::PageProcedure pagina(const std::string& nameText, int page) {
        return [this, nameText, page](printout::PageOutput& out, printout::PrintJob&) {
            out.pImpritext(cmd::pNuevaHoja());
            paso(nameText);
            out.pImpritext(cmd::pCuadro(150, 300, 6000, 840, page));
        };
    }
};

class PCargar : public BasePrevia {
protected:
    frmVPrevia& preparada(bool bAnexo = false) {
        auto& v = nueva(paginas.tabla(), bAnexo);
        det("028", "4441234");
        acta("200003", "4");
        return v;
    }
    std::vector<std::string> lineasSpool(const std::string& nameText) {
        std::vector<std::string> out;
        std::string everything = bytes(nameText);
        std::size_t from = 0;
        for (std::size_t fin; (fin = everything.find("\r\n", from)) != std::string::npos; from = fin + 2)
            out.push_back(everything.substr(from, fin - from));
        return out;
    }
    PaginasRegistradas paginas;
};

TEST_F(PCargar, RunsTheQueryThenThePagesThenTheAnnexesInOrder) {
    auto tabla = paginas.tabla();
    std::string telefonoEnHoja1;
    tabla.pHoja1 = [&, page1 = tabla.pHoja1](printout::PageOutput& w, printout::PrintJob& job) {
        telefonoEnHoja1 = job.sTelefono;
        page1(w, job);
    };
    auto& v = nueva(tabla, true);
    det("028", "4441234");
    acta("200003", "4");
    v.pImprimir();
    EXPECT_EQ(telefonoEnHoja1, "4441234");  // pConsulta ran first
    EXPECT_EQ(paginas.steps, (std::vector<std::string>{"pHoja1", "pHoja2", "pHoja3", "pHoja4",
                                                       "pHoja5", "ReporteAnexos1",
                                                       "ReporteAnexos(128)"}));
    const auto lineas = lineasSpool("00000001.PRN");
    ASSERT_EQ(lineas.size(), 3u + 1 + 8 + 3);
    // The driver's own page breaks around the first annex page.
    EXPECT_EQ(lineas[12], "pNuevaHoja");
    EXPECT_EQ(lineas[13], "pCuadro|150|300|11000|840|5|");
    EXPECT_EQ(lineas[14], "pNuevaHoja");
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PCargar, WithoutAnnexesTheRunEndsAfterPageFive) {
    auto& v = preparada(false);
    v.pImprimir();
    EXPECT_EQ(paginas.steps.back(), "pHoja5");
    EXPECT_EQ(lineasSpool("00000001.PRN").back(), "pCuadro|150|300|6000|840|4|");
    EXPECT_EQ(impresora().pagesEnded(), 4);
}

TEST_F(PCargar, ThePrinterDocumentEndsBeforeFinClosesTheSpoolFile) {
    auto& v = preparada();
    bool abiertoAlTerminar = false;
    impresora().onChanged = [&] {
        if (impresora().ops().back().kind == draw::DrawOp::Kind::EndDoc)
            abiertoAlTerminar = estado().files.IsOpen(v.iArchivo);
    };
    v.pImprimir();
    EXPECT_EQ(impresora().documentsEnded(), 1);
    EXPECT_TRUE(abiertoAlTerminar);
    EXPECT_EQ(estado().files.OpenCount(), 0u);
    EXPECT_EQ(v.sDestino, "IMPRIMIR");
    EXPECT_EQ(v.iTamaLetra, 8);
}

TEST_F(PCargar, APreviewNeitherEndsADocumentNorWritesALine) {
    auto& v = preparada(true);
    v.sDestino = "Picprevia";
    v.iTamaLetra = 8;
    v.pCargar();
    EXPECT_TRUE(impresora().empty());
    EXPECT_TRUE(archivosRpt().empty());
    EXPECT_EQ(filasSpool(), 0);
    EXPECT_FALSE(v.picPrevia[0].drawing().empty());
    EXPECT_FALSE(v.picPrevia[5].drawing().empty());  // the annex page at iUltimaHoja + 1
}

struct Fallo {
    const char* label;
    std::function<void(PaginasRegistradas&, forms::TestPlatform&, core::AppState&)> prepare;
    std::string message;    // the RPT folder's path stands for "{rpt}"
    bool abortado;          // the printer's document was dropped
    bool retirado = false;  // the ended document was taken back
};

class PCargarFallo : public PCargar, public testing::WithParamInterface<Fallo> {};

// Whatever fails, the run is whole or leaves nothing: no spool file (not
// even a hidden part of one), no SPOOL row, no printed copy kept.
TEST_P(PCargarFallo, EndsTheRunWithItsMessageAndLeavesNothingBehind) {
    const Fallo& testCase = GetParam();
    testCase.prepare(paginas, platform, estado());
    auto& v = preparada(true);
    v.pImprimir();
    ASSERT_EQ(platform.messages().size(), 1u);
    std::string message = testCase.message;
    if (const auto en = message.find("{rpt}"); en != std::string::npos)
        message.replace(en, 5, estado().gDirRpt);
    EXPECT_EQ(platform.lastMessage().prompt, message);
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform.lastMessage().title, "");  // the program's title
    if (!paginas.fallaEn.empty()) {
        EXPECT_EQ(paginas.steps.back(), paginas.fallaEn);
    }
    EXPECT_EQ(impresora().documentsAborted(), testCase.abortado ? 1 : 0);
    EXPECT_EQ(platform.documentsWithdrawn(), testCase.retirado ? 1 : 0);
    EXPECT_EQ(estado().files.OpenCount(), 0u);
    if (std::filesystem::is_directory(estado().gDirRpt)) {
        EXPECT_TRUE(archivosRpt().empty());
    }
    EXPECT_EQ(filasSpool(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PCargarFallo,
    testing::Values(
        Fallo{"printer error 482 in page 3",
              [](PaginasRegistradas& p, forms::TestPlatform&, core::AppState&) {
                  p.fallaEn = "pHoja3";
                  p.failure = vb::RuntimeError(482, "Printer error");
              },
              "Error de Impresora Error de impresora", true},
        Fallo{"printer not available from the start (484)",
              [](PaginasRegistradas&, forms::TestPlatform& t, core::AppState&) { t.failPrinter(484); },
              "Error Impresora no disponible", false},
        Fallo{"a database error in page 4",
              [](PaginasRegistradas& p, forms::TestPlatform&, core::AppState&) {
                  p.fallaEn = "pHoja4";
                  p.failure = vb::RuntimeError::naming(3078, "NOEXISTE");
              },
              "No se encuentra la tabla o consulta 'NOEXISTE'.", true},
        Fallo{"a Null read in page 2",
              [](PaginasRegistradas& p, forms::TestPlatform&, core::AppState&) { p.fallaEn = "pHoja2"; },
              "Uso no válido de Null", true},
        Fallo{"the RPT folder is missing",
              [](PaginasRegistradas&, forms::TestPlatform&, core::AppState& g) {
                  std::filesystem::remove_all(g.gDirRpt);
              },
              "No se ha encontrado la ruta de acceso: {rpt}", false},
        Fallo{"the RPT folder is full: the held-back lines fail before the document ends",
              [](PaginasRegistradas&, forms::TestPlatform&, core::AppState& g) {
                  g.files.injectFaults([](vb::FileTable::Step paso, const std::string&) {
                      return paso == vb::FileTable::Step::Write ? ENOSPC : 0;
                  });
              },
              "Disco lleno: {rpt}/00000001.PRN", true},
        Fallo{"the spool file cannot be closed after the document ended",
              [](PaginasRegistradas&, forms::TestPlatform&, core::AppState& g) {
                  g.files.injectFaults([](vb::FileTable::Step paso, const std::string&) {
                      return paso == vb::FileTable::Step::Close ? EIO : 0;
                  });
              },
              "Error de E/S en el dispositivo: {rpt}/00000001.PRN", false, true}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// The SPOOL rows another program reading the database sees (-1: none read).
long long filasVistasPorOtro(const std::string& base) {
    sqlite3* h = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(base.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT count(*) FROM SPOOL", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return n;
}

TEST_F(PCargar, TheRowIsSeenByOthersOnlyWithItsFileInPlace) {
    auto tabla = paginas.tabla();
    long long filasVistas = -1;
    bool archivoVisto = true;
    tabla.pHoja4 = [&, hoja4 = tabla.pHoja4](printout::PageOutput& w, printout::PrintJob& job) {
        // Another program reading the register while this one prints.
        filasVistas = filasVistasPorOtro(state().gBaseDatos);
        archivoVisto = std::filesystem::exists(rpt("00000001.PRN"));
        hoja4(w, job);
    };
    auto& v = nueva(tabla);
    v.pImprimir();
    EXPECT_EQ(filasVistas, 0);
    EXPECT_FALSE(archivoVisto);
    EXPECT_EQ(filasVistasPorOtro(state().gBaseDatos), 1);
    EXPECT_EQ(archivosRpt(), std::vector<std::string>{"00000001.PRN"});
}

TEST_F(PCargar, AStoredTextCannotBreakItsSpoolLine) {
    auto tabla = paginas.tabla();
    tabla.pHoja2 = [](printout::PageOutput& w, printout::PrintJob&) {
        w.pImpritext(cmd::pNuevaHoja());
        w.pImpritext(cmd::pPos(300, 600, "ALTOMAR | PIPE|TRUE|99 S.A.", true, 8, 1));
        w.pImpritext(cmd::pPosVerti(300, 900, "DOS\r\nLINEAS\nY\rMAS", false, 8, 1));
    };
    auto& v = nueva(tabla);
    v.pImprimir();
    const auto lineas = lineasSpool("00000001.PRN");
    ASSERT_GE(lineas.size(), 7u);
    EXPECT_EQ(lineas[5], "pPos|300|600|ALTOMAR   PIPE TRUE 99 S.A.|TRUE|8|1|");
    EXPECT_EQ(lineas[6], "pPosVerti|300|900|DOS  LINEAS Y MAS|false|8|1|");
    // What is drawn is the text as stored.
    EXPECT_NE(impresora().dump().find("ALTOMAR | PIPE|TRUE|99 S.A."), std::string::npos);
}

TEST_F(PCargar, APrintAfterAFailedOneGetsAFreshDocumentFileAndRow) {
    paginas.fallaEn = "pHoja3";
    auto& v = preparada();
    v.pImprimir();
    paginas.fallaEn.clear();
    paginas.steps.clear();
    v.pImprimir();
    EXPECT_EQ(paginas.steps.size(), 5u);
    // The failed run took its number back with its row.
    EXPECT_EQ(archivosRpt(), (std::vector<std::string>{"00000001.PRN"}));
    EXPECT_EQ(filasSpool(), 1);
    EXPECT_EQ(lineasSpool("00000001.PRN").size(), 3u + 1 + 8);
    EXPECT_EQ(platform.printJobNames(), (std::vector<std::string>{"00000001", "00000001"}));
    // The second document starts after the dropped one and is ended whole.
    const std::string dump = impresora().dump();
    const std::size_t aborto = dump.find("AbortDoc");
    ASSERT_NE(aborto, std::string::npos);
    EXPECT_NE(dump.find("Text 300,300 \"uno\"", aborto), std::string::npos);
    EXPECT_EQ(impresora().documentsEnded(), 1);
    EXPECT_EQ(impresora().pagesEnded(), 2 + 4);
}

TEST_F(PCargar, AFailedPreviewStillShowsWhatWasDrawn) {
    paginas.fallaEn = "pHoja2";
    auto& v = preparada();
    platform.onModal("frmVPrevia", [](forms::Form&) {});
    v.showModal();
    EXPECT_EQ(platform.prompts(), std::vector<std::string>{"Uso no válido de Null"});
    EXPECT_EQ(v.iHojaActual, 1);
    EXPECT_TRUE(v.picPrevia[0].visible());
    EXPECT_FALSE(v.picPrevia[0].drawing().empty());
    EXPECT_EQ(v.txtPag.text(), "1/5");
    EXPECT_EQ(platform.modalForms(), std::vector<std::string>{"frmVPrevia"});
}

TEST_F(PCargar, AFailureReadingTheBoxesStopsBeforePageOne) {
    auto& v = preparada();
    base().execute("DROP TABLE DET");
    platform.onModal("frmVPrevia", [](forms::Form&) {});
    v.showModal();
    EXPECT_TRUE(paginas.steps.empty());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_NE(platform.lastMessage().prompt.find("DET"), std::string::npos);
    EXPECT_TRUE(v.picPrevia[0].visible());
    EXPECT_TRUE(v.picPrevia[0].drawing().empty());
    EXPECT_EQ(v.txtPag.text(), "1/5");
}

// The preview and the print of one window hand every page the same job:
// the window's, with its declaration, the rows read for it and the body size.
TEST_F(PCargar, ThePreviewAndThePrintHandThePagesTheWindowsJob) {
    auto tabla = paginas.tabla();
    struct Seen {
        const printout::PrintJob* job;
        std::string ruc, telefono;
        int16_t tamano;
    };
    std::vector<Seen> seenOnes;
    tabla.pHoja1 = [&, page1 = tabla.pHoja1](printout::PageOutput& out, printout::PrintJob& job) {
        seenOnes.push_back({&job, job.sRuc, job.sTelefono, job.iTamaLetra});
        page1(out, job);
    };
    auto& v = nueva(tabla);
    det("028", "4441234");
    platform.onModal("frmVPrevia",
                       [](forms::Form& f) { static_cast<frmVPrevia&>(f).pImprimir(); });
    v.showModal();
    ASSERT_EQ(seenOnes.size(), 2u);
    for (const Seen& wasSeen : seenOnes) {
        EXPECT_EQ(wasSeen.job, &v.job());
        EXPECT_EQ(wasSeen.ruc, kRuc);
        EXPECT_EQ(wasSeen.telefono, "4441234");
        EXPECT_EQ(wasSeen.tamano, 8);
    }
    // The window's members are the job's.
    v.job().sTelefono = "otro";
    EXPECT_EQ(v.sTelefono, "otro");
}

}  // namespace
}  // namespace previa_test
