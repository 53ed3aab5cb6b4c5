/*
 * Tests for frmVPrevia's loading, printing and previewing of a declaration. A RegisteredPages
 * table records each page procedure it runs and can throw a chosen runtime error at a named step.
 * The fixture opens the preview on that table; pImprimir, pCargar or showModal then runs it, and
 * the tests check the order of steps, the spool file's lines, the printer surface's documents and
 * pages, the SPOOL rows and the messages shown. The failure cases add printer errors, a removed
 * RPT folder or injected file faults, and require that a failing run leaves no file, no row and no
 * open file.
 */
#include <sqlite3.h>

#include <cerrno>
#include <string>
#include <vector>

#include "previa_fixture.h"

namespace preview_test {
namespace {

namespace cmd = printout::cmd;
using printout::frmVPrevia;

// A page table that writes down what runs, in order, and draws one text
// per page on the page index its procedure owns.
class RegisteredPages {
public:
    // Every step name in call order, appended before the failure check, so a step that throws is
    // still the last entry here.
    std::vector<std::string> steps;
    // The step at which a page raises this error (none when 0).
    std::string failsAt;
    // Thrown at failsAt; the default Null error gives the "Uso no válido de Null" message the
    // page-2 failure case expects.
    vb::RuntimeError failure{94, "Invalid use of Null"};

    // The procedures capture this, so this object must outlive every run that uses the returned
    // table.
    printout::ReportPages pageTable() {
        printout::ReportPages p;
        p.pHoja1 = [this](printout::PageOutput& out, printout::PrintJob& job) {
            // Unlike the other pages, page 1 writes no pNuevaHoja before its step; it draws a
            // header and "uno" at 300,300 in the job's letter size.
            step("pHoja1");
            out.pImpritext(cmd::Cabecera(4));
            out.pImpritext(cmd::pPos(300, 300, "uno", false, job.iTamaLetra, 0));
        };
        // Pages 2 to 4 draw their box on page indexes 1 to 3.
        p.pHoja2 = pageLines("pHoja2", 1);
        p.pHoja3 = pageLines("pHoja3", 2);
        p.pHoja4 = pageLines("pHoja4", 3);
        p.pHoja5 = [this](printout::PageOutput& out, printout::PrintJob& job) {
            // Set before drawing, so ReporteAnexos1 draws on page 4 + 1 = 5, the
            // "pCuadro|150|300|11000|840|5|" spool line the order test checks.
            job.iUltimaHoja = 4;
            pageLines("pHoja5", 4)(out, job);
        };
        p.ReporteAnexos1 = [this](printout::PageOutput& out, printout::PrintJob& job) {
            step("ReporteAnexos1");
            out.pImpritext(cmd::pCuadro(150, 300, 11000, 840, job.iUltimaHoja + 1));
        };
        // Only records the annex list it is handed, e.g. "ReporteAnexos(128)".
        p.ReporteAnexos = [this](printout::PageOutput&, printout::PrintJob&,
                                 const std::string& xAnexos) {
            step("ReporteAnexos(" + xAnexos + ")");
        };
        return p;
    }

private:
    // An empty failsAt never matches, because no step name is empty, so nothing is thrown.
    void step(const std::string& nameText) {
        steps.push_back(nameText);
        if (failsAt == nameText) throw failure;
    }
    printout::PageProcedure pageLines(const std::string& nameText, int page) {
        return [this, nameText, page](printout::PageOutput& out, printout::PrintJob&) {
            // The page break is written before the step, so a page that fails has already asked
            // for its new page.
            out.pImpritext(cmd::pNuevaHoja());
            step(nameText);
            out.pImpritext(cmd::pCuadro(150, 300, 6000, 840, page));
        };
    }
};

class PCargar : public BasePrevia {
protected:
    // The DET row and the acta are added after the window opens but before any run, which reads
    // them first (pConsulta's phone reaches pHoja1).
    frmVPrevia& prepared(bool bAnexo = false) {
        auto& v = openPreview(pages.pageTable(), bAnexo);
        det("028", "4441234");
        addActa("200003", "4");
        return v;
    }
    // Splits the spool file at each CRLF; a last piece without CRLF is dropped, e.g. "a\r\nb"
    // gives only {"a"}.
    std::vector<std::string> spoolLines(const std::string& nameText) {
        std::vector<std::string> out;
        std::string everything = bytes(nameText);
        std::size_t from = 0;
        for (std::size_t lineEnd; (lineEnd = everything.find("\r\n", from)) != std::string::npos; from = lineEnd + 2)
            out.push_back(everything.substr(from, lineEnd - from));
        return out;
    }
    RegisteredPages pages;
};

TEST_F(PCargar, RunsTheQueryThenThePagesThenTheAnnexesInOrder) {
    auto pageTable = pages.pageTable();
    std::string phoneOnHoja1;
    pageTable.pHoja1 = [&, page1 = pageTable.pHoja1](printout::PageOutput& w, printout::PrintJob& job) {
        phoneOnHoja1 = job.sTelefono;
        page1(w, job);
    };
    auto& v = openPreview(pageTable, true);
    det("028", "4441234");
    addActa("200003", "4");
    v.pImprimir();
    EXPECT_EQ(phoneOnHoja1, "4441234");     // pConsulta ran first
    EXPECT_EQ(pages.steps, (std::vector<std::string>{"pHoja1", "pHoja2", "pHoja3", "pHoja4",
                                                       "pHoja5", "ReporteAnexos1",
                                                       "ReporteAnexos(128)"}));
    const auto lines = spoolLines("00000001.PRN");
    // 15 lines with annexes against 12 without them, so indexes 12 to 14 are the three lines the
    // annex adds.
    ASSERT_EQ(lines.size(), 3u + 1 + 8 + 3);
    // The driver's own page breaks around the first annex page.
    EXPECT_EQ(lines[12], "pNuevaHoja");
    EXPECT_EQ(lines[13], "pCuadro|150|300|11000|840|5|");
    EXPECT_EQ(lines[14], "pNuevaHoja");
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PCargar, WithoutAnnexesTheRunEndsAfterPageFive) {
    auto& v = prepared(false);
    v.pImprimir();
    EXPECT_EQ(pages.steps.back(), "pHoja5");
    EXPECT_EQ(spoolLines("00000001.PRN").back(), "pCuadro|150|300|6000|840|4|");
    EXPECT_EQ(printerSurface().pagesEnded(), 4);
}

TEST_F(PCargar, ThePrinterDocumentEndsBeforeFinClosesTheSpoolFile) {
    auto& v = prepared();
    bool openAtEnd = false;
    // Runs at each drawing op; at the EndDoc op it records whether the spool file is still open,
    // which proves the document ends first.
    printerSurface().onChanged = [&] {
        if (printerSurface().ops().back().kind == draw::DrawOp::Kind::EndDoc)
            openAtEnd = state().files.IsOpen(v.iArchivo);
    };
    v.pImprimir();
    EXPECT_EQ(printerSurface().documentsEnded(), 1);
    EXPECT_TRUE(openAtEnd);
    EXPECT_EQ(state().files.OpenCount(), 0u);
    EXPECT_EQ(v.sDestino, "IMPRIMIR");
    EXPECT_EQ(v.iTamaLetra, 8);
}

TEST_F(PCargar, APreviewNeitherEndsADocumentNorWritesALine) {
    auto& v = prepared(true);
    // With this destination pCargar draws only into the picPrevia pictures: no printer document,
    // spool file or row.
    v.sDestino = "Picprevia";
    v.iTamaLetra = 8;
    v.pCargar();
    EXPECT_TRUE(printerSurface().empty());
    EXPECT_TRUE(rptFiles().empty());
    EXPECT_EQ(spoolRows(), 0);
    EXPECT_FALSE(v.picPrevia[0].drawing().empty());
    // Index 5 is iUltimaHoja + 1, where ReporteAnexos1 draws.
    EXPECT_FALSE(v.picPrevia[5].drawing().empty());  // the annex page at iUltimaHoja + 1
}

struct RunFailure {
    const char* label;
    std::function<void(RegisteredPages&, forms::TestPlatform&, core::AppState&)> prepare;
    // Compared with the single message shown, after "{rpt}" is replaced.
    std::string message;    // the RPT folder's path stands for "{rpt}"
    bool aborted;           // the printer's document was dropped
    // Set only in the case where the spool file's close fails after the document ended.
    bool withdrawn = false;  // the ended document was taken back
};

class PCargarFailure : public PCargar, public testing::WithParamInterface<RunFailure> {};

// Whatever fails, the run is whole or leaves nothing: no spool file (not
// even a hidden part of one), no SPOOL row, no printed copy kept.
TEST_P(PCargarFailure, EndsTheRunWithItsMessageAndLeavesNothingBehind) {
    const RunFailure& testCase = GetParam();
    // Runs before the window opens, so a removed folder or injected fault is in place for the
    // whole run.
    testCase.prepare(pages, platform, state());
    auto& v = prepared(true);
    v.pImprimir();
    ASSERT_EQ(platform.messages().size(), 1u);
    std::string message = testCase.message;
    // E.g. "Disco lleno: {rpt}/.pending/00000001.PRN" gets the real RPT path.
    if (const auto where = message.find("{rpt}"); where != std::string::npos)
        message.replace(where, 5, state().gDirRpt);
    EXPECT_EQ(platform.lastMessage().prompt, message);
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform.lastMessage().title, "");  // the program's title
    if (!pages.failsAt.empty()) {
        EXPECT_EQ(pages.steps.back(), pages.failsAt);
    }
    EXPECT_EQ(printerSurface().documentsAborted(), testCase.aborted ? 1 : 0);
    EXPECT_EQ(platform.documentsWithdrawn(), testCase.withdrawn ? 1 : 0);
    EXPECT_EQ(state().files.OpenCount(), 0u);
    // The missing-folder case removes gDirRpt, so its files are checked only when it exists.
    if (std::filesystem::is_directory(state().gDirRpt)) {
        EXPECT_TRUE(rptFiles().empty());
    }
    EXPECT_EQ(spoolRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PCargarFailure,
    testing::Values(
        RunFailure{"printer error 482 in page 3",
              [](RegisteredPages& p, forms::TestPlatform&, core::AppState&) {
                  // Pages 1 and 2 run, then pHoja3 throws printer error 482 and the document is
                  // aborted.
                  p.failsAt = "pHoja3";
                  p.failure = vb::RuntimeError(482, "Printer error");
              },
              "Error de Impresora Error de impresora", true},
        RunFailure{"printer not available from the start (484)",
              [](RegisteredPages&, forms::TestPlatform& t, core::AppState&) { t.failPrinter(484); },
              "Error Impresora no disponible", false},
        RunFailure{"a database error in page 4",
              [](RegisteredPages& p, forms::TestPlatform&, core::AppState&) {
                  p.failsAt = "pHoja4";
                  p.failure = vb::RuntimeError::naming(3078, "NOEXISTE");
              },
              "No se encuentra la tabla o consulta 'NOEXISTE'.", true},
        RunFailure{"a Null read in page 2",
              [](RegisteredPages& p, forms::TestPlatform&, core::AppState&) { p.failsAt = "pHoja2"; },
              "Uso no válido de Null", true},
        RunFailure{"the RPT folder is missing",
              [](RegisteredPages&, forms::TestPlatform&, core::AppState& g) {
                  std::filesystem::remove_all(g.gDirRpt);
              },
              "No se ha encontrado la ruta de acceso: {rpt}", false},
        RunFailure{"the RPT folder is full: the held-back lines fail before the document ends",
              [](RegisteredPages&, forms::TestPlatform&, core::AppState& g) {
                  // Every write fails with ENOSPC; the message names the spool file still under
                  // .pending, so the document is aborted before it ends.
                  g.files.injectFaults([](files::FileTable::Step step, const std::string&) {
                      return step == files::FileTable::Step::Write ? ENOSPC : 0;
                  });
              },
              "Disco lleno: {rpt}/.pending/00000001.PRN", true},
        RunFailure{"the spool file cannot be closed after the document ended",
              [](RegisteredPages&, forms::TestPlatform&, core::AppState& g) {
                  // Writes succeed but the close fails with EIO after the document ended, so the
                  // ended document is withdrawn instead of aborted.
                  g.files.injectFaults([](files::FileTable::Step step, const std::string&) {
                      return step == files::FileTable::Step::Close ? EIO : 0;
                  });
              },
              "Error de E/S en el dispositivo: {rpt}/.pending/00000001.PRN", false, true}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// The SPOOL rows another program reading the database sees (-1: none read).
long long rowsSeenByAnother(const std::string& base) {
    // A separate read-only connection sees only committed rows; n stays -1 if opening, preparing
    // or stepping fails.
    sqlite3* h = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(base.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT count(*) FROM SPOOL", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        // Both calls also run on the failure paths; the SQLite library takes a null statement or
        // handle there.
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return n;
}

TEST_F(PCargar, TheRowIsSeenByOthersOnlyWithItsFileInPlace) {
    auto pageTable = pages.pageTable();
    long long rowsSeen = -1;
    bool fileSeen = true;
    // Runs mid-print, before page 4 draws: the register must show no row yet and the spool file no
    // final name.
    pageTable.pHoja4 = [&, hoja4 = pageTable.pHoja4](printout::PageOutput& w, printout::PrintJob& job) {
        // Another program reading the register while this one prints.
        rowsSeen = rowsSeenByAnother(state().gBaseDatos);
        fileSeen = std::filesystem::exists(rpt("00000001.PRN"));
        hoja4(w, job);
    };
    auto& v = openPreview(pageTable);
    v.pImprimir();
    EXPECT_EQ(rowsSeen, 0);
    EXPECT_FALSE(fileSeen);
    EXPECT_EQ(rowsSeenByAnother(state().gBaseDatos), 1);
    EXPECT_EQ(rptFiles(), std::vector<std::string>{"00000001.PRN"});
}

TEST_F(PCargar, AStoredTextCannotBreakItsSpoolLine) {
    auto pageTable = pages.pageTable();
    pageTable.pHoja2 = [](printout::PageOutput& w, printout::PrintJob&) {
        w.pImpritext(cmd::pNuevaHoja());
        // Pipes and line breaks inside drawn text, which would break the pipe-separated,
        // CRLF-ended spool line.
        w.pImpritext(cmd::pPos(300, 600, "ALTOMAR | PIPE|TRUE|99 S.A.", true, 8, 1));
        w.pImpritext(cmd::pPosVerti(300, 900, "DOS\r\nLINEAS\nY\rMAS", false, 8, 1));
    };
    auto& v = openPreview(pageTable);
    v.pImprimir();
    const auto lines = spoolLines("00000001.PRN");
    ASSERT_GE(lines.size(), 7u);
    // Each '|' becomes a space, so "ALTOMAR | PIPE" becomes "ALTOMAR" plus three spaces plus
    // "PIPE".
    EXPECT_EQ(lines[5], "pPos|300|600|ALTOMAR   PIPE TRUE 99 S.A.|TRUE|8|1|");
    // Each \r and each \n becomes one space, so "\r\n" leaves two spaces.
    EXPECT_EQ(lines[6], "pPosVerti|300|900|DOS  LINEAS Y MAS|false|8|1|");
    // What is drawn is the text as stored.
    EXPECT_NE(printerSurface().dump().find("ALTOMAR | PIPE|TRUE|99 S.A."), std::string::npos);
}

TEST_F(PCargar, APrintAfterAFailedOneGetsAFreshDocumentFileAndRow) {
    pages.failsAt = "pHoja3";
    auto& v = prepared();
    v.pImprimir();
    // The failure is cleared and the steps forgotten, so the second run is counted on its own.
    pages.failsAt.clear();
    pages.steps.clear();
    v.pImprimir();
    // Five steps: pHoja1 to pHoja5, with no annexes.
    EXPECT_EQ(pages.steps.size(), 5u);
    // The failed run took its number back with its row.
    EXPECT_EQ(rptFiles(), (std::vector<std::string>{"00000001.PRN"}));
    EXPECT_EQ(spoolRows(), 1);
    // 12 lines, as in a run without annexes, so nothing of the failed run is in the file.
    EXPECT_EQ(spoolLines("00000001.PRN").size(), 3u + 1 + 8);
    // Both runs named their job 00000001, since the failed run gave its number back.
    EXPECT_EQ(platform.printJobNames(), (std::vector<std::string>{"00000001", "00000001"}));
    // The second document starts after the dropped one and is ended whole.
    const std::string dump = printerSurface().dump();
    const std::size_t abortAt = dump.find("AbortDoc");
    ASSERT_NE(abortAt, std::string::npos);
    // The second document's first text appears after the abort.
    EXPECT_NE(dump.find("Text 300,300 \"uno\"", abortAt), std::string::npos);
    EXPECT_EQ(printerSurface().documentsEnded(), 1);
    // Page ends of both documents are counted, the dropped one's included.
    EXPECT_EQ(printerSurface().pagesEnded(), 2 + 4);
}

TEST_F(PCargar, AFailedPreviewStillShowsWhatWasDrawn) {
    pages.failsAt = "pHoja2";
    auto& v = prepared();
    // An empty handler lets showModal return without waiting for the user.
    platform.onModal("frmVPrevia", [](forms::Form&) {});
    v.showModal();
    EXPECT_EQ(platform.prompts(), std::vector<std::string>{"Uso no válido de Null"});
    // After pHoja2 fails, the preview stays on page 1 with its drawing shown and "1/5" as its page
    // count.
    EXPECT_EQ(v.iHojaActual, 1);
    EXPECT_TRUE(v.picPrevia[0].visible());
    EXPECT_FALSE(v.picPrevia[0].drawing().empty());
    EXPECT_EQ(v.txtPag.text(), "1/5");
    EXPECT_EQ(platform.modalForms(), std::vector<std::string>{"frmVPrevia"});
}

TEST_F(PCargar, AFailureReadingTheBoxesStopsBeforePageOne) {
    auto& v = prepared();
    // Without DET the read fails before any page procedure runs; the message names the table.
    base().execute("DROP TABLE DET");
    platform.onModal("frmVPrevia", [](forms::Form&) {});
    v.showModal();
    EXPECT_TRUE(pages.steps.empty());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_NE(platform.lastMessage().prompt.find("DET"), std::string::npos);
    EXPECT_TRUE(v.picPrevia[0].visible());
    EXPECT_TRUE(v.picPrevia[0].drawing().empty());
    EXPECT_EQ(v.txtPag.text(), "1/5");
}

// The preview and the print of one window hand every page the same job:
// the window's, with its declaration, the rows read for it and the body size.
TEST_F(PCargar, ThePreviewAndThePrintHandThePagesTheWindowsJob) {
    auto pageTable = pages.pageTable();
    struct Seen {
        // Kept as a pointer to prove that the preview and the print see the same job object.
        const printout::PrintJob* job;
        std::string ruc, phone;
        int16_t fontSize;
    };
    std::vector<Seen> seenOnes;
    pageTable.pHoja1 = [&, page1 = pageTable.pHoja1](printout::PageOutput& out, printout::PrintJob& job) {
        seenOnes.push_back({&job, job.sRuc, job.sTelefono, job.iTamaLetra});
        page1(out, job);
    };
    auto& v = openPreview(pageTable);
    det("028", "4441234");
    platform.onModal("frmVPrevia",
                       [](forms::Form& f) { static_cast<frmVPrevia&>(f).pImprimir(); });
    v.showModal();
    ASSERT_EQ(seenOnes.size(), 2u);
    for (const Seen& wasSeen : seenOnes) {
        EXPECT_EQ(wasSeen.job, &v.job());
        EXPECT_EQ(wasSeen.ruc, kRuc);
        EXPECT_EQ(wasSeen.phone, "4441234");
        EXPECT_EQ(wasSeen.fontSize, 8);
    }
    // The window's members are the job's.
    v.job().sTelefono = "otro";
    EXPECT_EQ(v.sTelefono, "otro");
}

}  // namespace
}  // namespace preview_test
