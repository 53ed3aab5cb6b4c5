#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

#include "core/app_state.h"
#include "core/imprime_inconsistencias.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/files/file_table.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/renderer.h"
#include "printout/command.h"
#include "printout/frm_v_previa.h"
#include "tests/support/as_user.h"
#include "tests/support/private_mount.h"
#include "tests/support/qt_app_fixture.h"
#include "tests/support/qt_message_answers.h"

namespace {

namespace cmd = printout::cmd;

// Each declaration page writes its number large and frames it; page 3
// fails when `fail` is set.
printout::ReportPages numberedPages(const bool& fail) {
    auto page = [&fail](int n) {
        return [n, &fail](printout::PageOutput& v, printout::PrintJob& job) {
            if (n == 1) v.pImpritext(cmd::Cabecera(4));
            else v.pImpritext(cmd::pNuevaHoja());
            if (n == 3 && fail) throw vb::RuntimeError(94, "Invalid use of Null");
            v.pImpritext(cmd::pPos(1000, 1000, "HOJA " + std::to_string(n), true, 20, n - 1));
            v.pImpritext(cmd::pCuadro(500, 500, 10000, 14000, n - 1));
            if (n == 5) job.iUltimaHoja = 4;
        };
    };
    printout::ReportPages p;
    p.pHoja1 = page(1);
    p.pHoja2 = page(2);
    p.pHoja3 = page(3);
    p.pHoja4 = page(4);
    p.pHoja5 = page(5);
    return p;
}

// Reads the message box once it is on the screen and presses its button.
void onMessageShown(std::string& pdfText) {
    QTimer::singleShot(0, [&pdfText] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                pdfText = box->text().toStdString();
                box->buttons().front()->click();
                return;
            }
        ADD_FAILURE() << "no message box shown";
    });
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* f = popen(command.c_str(), "r");
    if (!f) return "<no se pudo correr>";
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    pclose(f);
    return out;
}

class PreviaQt : public test_support::QtAppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useEmptyDatabase();
        state().gUsuario = "DEMO";
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gDirRpt = sysPath() + "RPT";
    }

    std::unique_ptr<printout::frmVPrevia> openWindow() {
        auto v =
            std::make_unique<printout::frmVPrevia>(platform, state(), numberedPages(fail));
        v->sRuc = "20100000009";
        v->sPeriodo = "2000";
        v->sFormulario = "0938";
        v->sCodReporte = "RPJ001";
        return v;
    }

    // How many pixels of the shown widget are darker than the page's colour.
    int darkPixels(const forms::Control& c) {
        QWidget* w = platform.renderer().widgetOf(c);
        if (!w) return -1;
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 100) ++n;
        return n;
    }

    long long spoolRows() { return state().gDB->query("SELECT count(*) FROM SPOOL")[0].integer(); }
    // Every name in a folder, hidden ones included.
    // The files a folder shows, and what waits in its pending folder ("+"
    // and its name), so that nothing a run left there goes unseen.
    static std::vector<std::string> fileNames(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename() != ".pending") out.push_back(e.path().filename().string());
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(files::PendingFolder(folder), ec))
            out.push_back("+" + e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // A PDF folder, printed to, where documento.pdf to documento-999.pdf are
    // all taken (documento.pdf holds "first").
    std::string everyDocumentNameTaken() {
        const std::string folder = dir.file("pdf");
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/documento.pdf") << "first";
        for (int n = 2; n <= 999; ++n) std::ofstream(folder + "/documento-" + std::to_string(n) + ".pdf") << n;
        platform.printToPdfFolder(folder);
        return folder;
    }

    bool fail = false;
};

TEST_F(PreviaQt, ThePreviewPaintsPageOneAndPagesOn) {
    auto v = openWindow();
    v->show();
    QApplication::processEvents();
    QWidget* page1 = platform.renderer().widgetOf(v->picPrevia[0]);
    QWidget* hoja2 = platform.renderer().widgetOf(v->picPrevia[1]);
    ASSERT_NE(page1, nullptr);
    ASSERT_NE(hoja2, nullptr);
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(hoja2->isVisible());
    EXPECT_GT(darkPixels(v->picPrevia[0]), 200);
    EXPECT_EQ(v->txtPag.text(), "1/5");

    v->tlbPrevia.userClickButton(3);
    QApplication::processEvents();
    EXPECT_FALSE(page1->isVisible());
    EXPECT_TRUE(hoja2->isVisible());
    EXPECT_GT(darkPixels(v->picPrevia[1]), 200);
    EXPECT_EQ(v->txtPag.text(), "2/5");
    v->unload();
}

TEST_F(PreviaQt, APrintToAPdfFolderIsOneFileNamedAfterTheSpoolFileWithItsPages) {
    const std::string folder = dir.file("pdf/nueva");  // made when missing
    platform.printToPdfFolder(folder);
    openWindow()->pImprimir();
    const std::string pdf = folder + "/00000001.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(commandOutput("pdfinfo '" + pdf + "'").find("Pages:           5"), std::string::npos);
    const std::string pdfText = commandOutput("pdftotext -layout '" + pdf + "' -");
    std::size_t from = 0;
    for (int n = 1; n <= 5; ++n) {
        const std::size_t found = pdfText.find("HOJA " + std::to_string(n), from);
        ASSERT_NE(found, std::string::npos) << n << "\n" << pdfText;
        // Each page's text on its own page: one form feed between pages.
        if (n > 1) {
            EXPECT_NE(pdfText.substr(from, found - from).find('\f'), std::string::npos) << n;
        }
        from = found;
    }
    EXPECT_TRUE(std::filesystem::exists(state().gDirRpt + "/00000001.PRN"));

    // A failed print leaves no partial PDF; the next print gets its own file.
    fail = true;
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    EXPECT_EQ(message, "Uso no válido de Null");
    EXPECT_FALSE(std::filesystem::exists(folder + "/00000002.pdf"));
    fail = false;
    openWindow()->pImprimir();
    // The failed run took its number back with its row.
    EXPECT_TRUE(std::filesystem::exists(folder + "/00000002.pdf"));
    EXPECT_EQ(fileNames(folder), (std::vector<std::string>{"00000001.pdf", "00000002.pdf"}));
}

// The PDF is written only through the file its run made: someone who swaps
// the temporary for a link while the document is written (here, right when
// the file exists) never has the print write through it, and no link is
// left anywhere; the print puts its own bytes in place all the same.
TEST_F(PreviaQt, APdfTemporarySwappedForALinkIsNeverWrittenThroughAndTheDocumentLandsAllTheSame) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    const fs::path victim = dir.file("victim.txt");
    std::ofstream(victim, std::ios::binary) << "precious";
    auto& surface = dynamic_cast<qtui::PainterSurface&>(platform.printer());
    const std::function<void()> starting = surface.documentStarting;
    surface.documentStarting = [&] {
        starting();
        for (const auto& e : fs::directory_iterator(files::PendingFolder(folder))) {
            if (!e.path().filename().string().starts_with(".")) continue;
            fs::remove(e.path());
            fs::create_symlink(victim, e.path());
        }
    };
    openWindow()->pImprimir();
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    for (const std::string& f : {folder, state().gDirRpt})
        for (const auto& e : fs::recursive_directory_iterator(f)) EXPECT_FALSE(fs::is_symlink(e.symlink_status())) << e.path();
    // The run's own document is put in place from the file it wrote.
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    std::ifstream pdfIn(folder + "/00000001.pdf", std::ios::binary);
    const std::string pdfBytes(std::istreambuf_iterator<char>(pdfIn), {});
    EXPECT_TRUE(pdfBytes.starts_with("%PDF")) << pdfBytes.substr(0, 16);
    EXPECT_NE(pdfBytes.find("%%EOF", pdfBytes.size() > 32 ? pdfBytes.size() - 32 : 0), std::string::npos);
}

// A kept print whose spool file cannot be put in place (a folder put at its
// name once it was numbered) says so, naming where it waits and where it
// should go; its PDF is in place, and the next print puts the waiting file
// in place.
TEST_F(PreviaQt, AKeptPrintWhoseFileCannotBePutInPlaceSaysSo) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    state().reportSteps = [&](core::ReportStep step, const std::string& file) {
        if (step == core::ReportStep::Committing && file == "00000001.PRN")
            fs::create_directories(state().gDirRpt + "/00000001.PRN");
    };
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    EXPECT_NE(message.find("quedó registrado"), std::string::npos) << message;
    EXPECT_NE(message.find(files::PendingFolder(state().gDirRpt) + "/00000001.PRN debe ir a " + state().gDirRpt +
                           "/00000001.PRN"),
              std::string::npos)
        << message;
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    fs::remove(state().gDirRpt + "/00000001.PRN");
    message.clear();
    openWindow()->pImprimir();
    EXPECT_EQ(message, "");
    EXPECT_EQ(fileNames(state().gDirRpt), (std::vector<std::string>{"00000001.PRN", "00000002.PRN"}));
    EXPECT_EQ(fileNames(folder), (std::vector<std::string>{"00000001.pdf", "00000002.pdf"}));
}

// The commit of a print's row said failed after the row is on the disk:
// the register holds it, so the print is registered. Its spool file and its
// PDF are put in place, never removed, and the failed sync is said.
TEST_F(PreviaQt, APrintWhoseCommitIsSaidFailedAfterItsRowLandedKeepsItsFiles) {
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    state().reportSteps = [&](core::ReportStep step, const std::string&) {
        if (step == core::ReportStep::Committing)
            state().gDB->setAfterCommit([] { throw vb::RuntimeError(db::kDiskError); });
    };
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    state().reportSteps = {};
    state().gDB->setAfterCommit(nullptr);
    EXPECT_EQ(message, "El reporte quedó registrado, pero el sistema no pudo asegurar su registro en el disco: Error "
                       "del disco al leer o escribir la base de datos.");
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{"00000001.PRN"});
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    EXPECT_NE(commandOutput("pdftotext -layout '" + folder + "/00000001.pdf' -").find("HOJA 5"), std::string::npos);
}

// The session's PDF folder removed after the start (any user of the suite
// may): the print makes it again and its PDF lands under its report's name,
// never as an unnamed document. Where it cannot be made again (a file took
// its name, its parent may not be written), the print fails whole, saying
// why: no row, no spool file, no PDF.
TEST_F(PreviaQt, APdfFolderRemovedAfterTheStartIsMadeAgainOrThePrintFailsWhole) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    fs::remove_all(folder);
    {
        qttest::MessageAnswers messages;
        openWindow()->pImprimir();
        EXPECT_EQ(messages.texts, std::vector<std::string>{});
    }
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    EXPECT_NE(commandOutput("pdftotext -layout '" + folder + "/00000001.pdf' -").find("HOJA 5"), std::string::npos);
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{"00000001.PRN"});
    EXPECT_EQ(spoolRows(), 1);

    fs::remove_all(folder);
    std::ofstream(folder) << "a file in its place";
    const std::string parent = dir.file("read-only");
    fs::create_directory(parent);
    const test_support::PrivateTmpfs readOnly(parent, test_support::PrivateTmpfs::Access::ReadOnly);
    const struct Case {
        const char* what;
        std::string folder;
        std::string said;
    } cases[] = {
        {"a file in its place", folder,
         "Error de acceso a la ruta o al archivo (con ese nombre hay un archivo, que no se reemplaza): " + folder},
        {"a parent that may not be written", parent + "/pdf", "Permiso denegado: " + parent + "/pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folder != folder && !readOnly.mounted()) continue;
        platform.printToPdfFolder(c.folder);
        {
            qttest::MessageAnswers messages;
            openWindow()->pImprimir();
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], c.said);
        }
        EXPECT_EQ(spoolRows(), 1);
        EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{"00000001.PRN"});
        EXPECT_FALSE(fs::exists(dir.file("documento.pdf")));
    }
    EXPECT_TRUE(fs::is_regular_file(folder));
}

// The session's PDF folder named in a world-writable sticky folder, where
// another user put his link to his own open folder first, or did so once
// the user's folder was removed: the print and the list of inconsistencies
// are refused, saying whose link it is; nothing is registered and nothing
// lands in his folder.
TEST_F(PreviaQt, APdfFolderAnotherUserChoseIsRefusedAndSaid) {
    namespace fs = std::filesystem;
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as another user";
    const fs::path shared = dir.path() / "shared";
    fs::create_directories(shared);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path his = shared / "his";
    const std::string folder = (shared / "m1pdf").string();
    const auto plant = [&] {
        return test_support::RunAsUser(test_support::kSecondUser, 0, [&] {
            fs::create_directories(his);
            fs::create_directory_symlink(his, folder);
            return 0;
        });
    };
    const std::string refusal = "Permiso denegado (el enlace simbólico " + folder + " es del usuario " +
                                std::to_string(test_support::kSecondUser) +
                                ", y no se sigue el enlace de otro usuario)";
    for (const bool atTheStart : {true, false}) {
        SCOPED_TRACE(atTheStart ? "his link there at the start" : "his link put there once the folder was removed");
        fs::remove_all(folder);
        if (atTheStart) {
            ASSERT_EQ(plant(), 0);
        }
        platform.printToPdfFolder(folder);
        if (!atTheStart) {
            ASSERT_TRUE(fs::is_directory(fs::symlink_status(folder))) << "made at the start";
            fs::remove_all(folder);
            ASSERT_EQ(plant(), 0);
        }
        {
            qttest::MessageAnswers messages;
            openWindow()->pImprimir();
            EXPECT_EQ(messages.texts, std::vector<std::string>{refusal + ": " + folder});
        }
        state().inconsistencyLines = std::vector<std::string>{"Regla 1"};
        {
            qttest::MessageAnswers messages;
            core::ImprimeInconsistencias();
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_NE(messages.texts[0].find(refusal), std::string::npos) << messages.texts[0];
        }
        EXPECT_TRUE(fs::is_empty(his));
        EXPECT_EQ(spoolRows(), 0);
        EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{});
    }
}

// A print whose document fails to begin (at the first text it draws, whose
// own failures the page run skips) fails whole and says why: no document is
// begun by a later drawing in its place, nothing is registered, and the next
// print is a whole one of its own.
TEST_F(PreviaQt, APrintWhoseDocumentCannotBeginFailsWhole) {
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    auto& surface = dynamic_cast<qtui::PainterSurface&>(platform.printer());
    const std::function<void()> starting = surface.documentStarting;
    bool failing = true;
    surface.documentStarting = [&] {
        if (std::exchange(failing, false)) throw vb::RuntimeError(57);
        starting();
    };
    {
        qttest::MessageAnswers messages;
        openWindow()->pImprimir();
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Error de E/S en el dispositivo"});
    }
    EXPECT_EQ(spoolRows(), 0);
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{});
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{});
    {
        qttest::MessageAnswers messages;
        openWindow()->pImprimir();
        EXPECT_EQ(messages.texts, std::vector<std::string>{});
    }
    surface.documentStarting = starting;
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    EXPECT_NE(commandOutput("pdftotext -layout '" + folder + "/00000001.pdf' -").find("HOJA 1"), std::string::npos);
}

// A print's PDF whose own name something took once the report was numbered
// (another user's file, a link, a folder) goes under the next free name,
// and the print says so with that name; what took its name stays as it was.
TEST_F(PreviaQt, APdfThatCannotTakeItsOwnNameIsSaidWithTheNameItTook) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    const std::function<void(const std::string&)> plants[] = {
        [](const std::string& at) { std::ofstream(at) << "someone's"; },
        [&](const std::string& at) { fs::create_symlink(dir.file("elsewhere.pdf"), at); },
        [](const std::string& at) { fs::create_directories(at + "/x"); },
    };
    int report = 0;
    for (const auto& plant : plants) {
        ++report;
        char number[16];
        std::snprintf(number, sizeof number, "%08d", report);
        const std::string own = folder + "/" + number + ".pdf";
        state().reportSteps = [&](core::ReportStep step, const std::string&) {
            if (step == core::ReportStep::Committing) plant(own);
        };
        std::string message;
        onMessageShown(message);
        openWindow()->pImprimir();
        state().reportSteps = {};
        const std::string took = folder + "/" + number + "-2.pdf";
        EXPECT_NE(message.find(own + " ya estaba ocupado: el archivo quedó como " + took + "."), std::string::npos)
            << message;
        std::ifstream in(took, std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}).starts_with("%PDF"));
        EXPECT_TRUE(fs::exists(fs::symlink_status(own)));
        EXPECT_FALSE(fs::exists(dir.file("elsewhere.pdf")));
    }
    EXPECT_EQ(spoolRows(), 3);
}

// The report folder and the PDF folder can be shared: a link planted in
// place of either pending folder, to a folder outside the suite holding
// files of the report's number, is removed and never followed, by a print
// that is kept and by one that fails.
TEST_F(PreviaQt, APrintNeverFollowsALinkPlantedAsAPendingFolder) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    const fs::path outside = dir.file("outside");
    fs::create_directories(outside);
    for (const char* name : {"00000001.PRN", "00000001.pdf", "00000001.txt", "00000001.docx", "notes.txt"})
        std::ofstream(outside / name, std::ios::binary) << "outside " << name;
    const auto outsideFiles = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(outside)) {
            std::ifstream in(e.path(), std::ios::binary);
            all.push_back(e.path().filename().string() + ": " + std::string(std::istreambuf_iterator<char>(in), {}));
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> before = outsideFiles();
    const auto plant = [&] {
        for (const std::string& f : {state().gDirRpt, folder}) {
            fs::remove_all(files::PendingFolder(f));
            fs::create_directory_symlink(outside, files::PendingFolder(f));
        }
    };
    plant();
    openWindow()->pImprimir();
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{"00000001.PRN"});
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    EXPECT_FALSE(fs::is_symlink(files::PendingFolder(folder)));

    plant();
    fail = true;
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    EXPECT_EQ(message, "Uso no válido de Null");
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{"00000001.PRN"});
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"00000001.pdf"});
    EXPECT_EQ(spoolRows(), 1);
}

TEST_F(PreviaQt, WithoutAPrinterThePrintSaysThePrinterIsNotAvailable) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    EXPECT_EQ(message, "Error Impresora no disponible");
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{});
    EXPECT_EQ(spoolRows(), 0);
}

// A PDF folder that takes no file, or fills up: the message names it, and
// the run leaves no PDF, no spool file and no SPOOL row.
TEST_F(PreviaQt, APdfFolderThatTakesNoFileIsNamedAndNothingIsLeft) {
    std::ofstream(dir.file("archivo")) << "x";
    const std::string folder = dir.file("archivo/pdf");  // under a file: never a folder
    platform.printToPdfFolder(folder);
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    // What stands in the folder's way is said, not a missing folder.
    EXPECT_EQ(message, "Error de acceso a la ruta o al archivo (con ese nombre hay un archivo, que no se reemplaza): " +
                           dir.file("archivo"));
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{});
    EXPECT_EQ(spoolRows(), 0);
}

TEST_F(PreviaQt, AFullPdfFolderIsNamedAndNothingIsLeft) {
    const std::string folder = dir.file("lleno");
    std::filesystem::create_directory(folder);
    const test_support::PrivateTmpfs small(folder, test_support::PrivateTmpfs::Access::ReadWrite, 64 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "no small file system can be mounted here: " << small.problem();
    // Filled up: a file can be made there, no byte written into it.
    std::ofstream(folder + "/relleno", std::ios::binary) << std::string(128 * 1024, 'x');
    platform.printToPdfFolder(folder);
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    const std::vector<std::string> remaining = fileNames(folder);
    EXPECT_EQ(message, "Disco lleno\n" + folder +
                           "/00000001.pdf no se pudo escribir: Disco lleno; el anterior de ese nombre quedó como estaba.");
    EXPECT_EQ(remaining, std::vector<std::string>{"relleno"});
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{});
    EXPECT_EQ(spoolRows(), 0);
}

// The disk fills up while the document is drawn (right after its file is
// made): the page that finds it full says the disk is full, naming the
// document, not that the printer is not available.
TEST_F(PreviaQt, ADiskThatFillsWhileThePdfIsDrawnIsSaidAsAFullDisk) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("lleno");
    fs::create_directory(folder);
    const test_support::PrivateTmpfs small(folder, test_support::PrivateTmpfs::Access::ReadWrite, 256 * 1024);
    if (!small.mounted()) GTEST_SKIP() << "no small file system can be mounted here: " << small.problem();
    platform.printToPdfFolder(folder);
    auto& surface = dynamic_cast<qtui::PainterSurface&>(platform.printer());
    const std::function<void()> starting = surface.documentStarting;
    surface.documentStarting = [&] {
        starting();
        std::ofstream(folder + "/relleno", std::ios::binary) << std::string(512 * 1024, 'x');
    };
    int number = 0;
    std::string path;
    try {
        // Pages full of text, until one finds no room for the one before.
        for (int page = 0; page < 200; ++page) {
            for (int line = 0; line < 60; ++line)
                surface.drawText(100, 100 + line * 200, "Línea " + std::to_string(line) + std::string(80, 'x'));
            surface.newPage();
        }
        surface.endDoc();
    } catch (const files::FileError& e) {
        number = e.number;
        path = e.path;
    } catch (const vb::RuntimeError& e) {
        number = e.number;
    }
    surface.abortDoc();
    const std::vector<std::string> remaining = fileNames(folder);
    EXPECT_EQ(number, 61);
    // The document lost, named where it should have been.
    EXPECT_EQ(path, folder + "/documento.pdf");
    EXPECT_EQ(remaining, std::vector<std::string>{"relleno"});
}

TEST_F(PreviaQt, DocumentsWithoutANameNeverOverwriteEachOther) {
    platform.printToPdfFolder(dir.file("pdf"));
    for (int i = 0; i < 2; ++i) {
        draw::Surface& p = platform.printer();
        p.drawText(100, 100, "x");
        p.endDoc();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("pdf/documento.pdf")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("pdf/documento-2.pdf")));
}

}  // namespace

namespace {

// A document printed without a report is written through its folder's
// pending folder: while it is drawn its temporary lies there, where a later
// run removes it should the print die, and never beside its target.
TEST_F(PreviaQt, ADocumentsTemporaryLiesInThePendingFolderWhileItIsDrawn) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    auto& surface = dynamic_cast<qtui::PainterSurface&>(platform.printer());
    const std::function<void()> starting = surface.documentStarting;
    std::vector<std::string> whileDrawn;
    surface.documentStarting = [&] {
        starting();
        whileDrawn = fileNames(folder);
    };
    surface.drawText(100, 100, "x");
    surface.endDoc();
    ASSERT_EQ(whileDrawn.size(), 1u);
    EXPECT_TRUE(whileDrawn[0].starts_with("+.documento.pdf.")) << whileDrawn[0];
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"documento.pdf"});
}

// Every name a document may take already taken: said as such, naming the
// first and the last, and no file is written over another.
TEST_F(PreviaQt, ADocumentWhoseEveryNameIsTakenIsSaidAsSuch) {
    namespace fs = std::filesystem;
    const std::string folder = everyDocumentNameTaken();
    draw::Surface& p = platform.printer();
    p.drawText(100, 100, "x");
    int number = 0;
    std::string path;
    try {
        p.endDoc();
    } catch (const files::FileError& e) {
        number = e.number;
        path = e.path;
    }
    EXPECT_EQ(number, 58);
    EXPECT_EQ(path, folder + "/documento.pdf … documento-999.pdf");
    EXPECT_FALSE(fs::exists(folder + "/documento-1000.pdf"));
    EXPECT_EQ(fileNames(folder).size(), 999u);
    EXPECT_EQ(std::ifstream(folder + "/documento.pdf").get(), 'f');
}

// A pending folder of the PDF folder that takes no file (mounted read-only
// by its owner): the message names that folder, not the PDF folder, and the
// run leaves no spool file and no row. The file system is mounted where only
// this test program sees it.
TEST_F(PreviaQt, APdfPendingFolderThatTakesNoFileIsNamedAsItself) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    const std::string pending = folder + "/.pending";
    fs::create_directories(pending);
    platform.printToPdfFolder(folder);
    std::string message;
    onMessageShown(message);
    {
        const test_support::PrivateTmpfs readOnly(pending, test_support::PrivateTmpfs::Access::ReadOnly);
        if (!readOnly.mounted()) GTEST_SKIP() << "no read-only file system can be mounted here: " << readOnly.problem();
        openWindow()->pImprimir();
    }
    EXPECT_EQ(message, "Permiso denegado: " + pending);
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{});
    EXPECT_EQ(spoolRows(), 0);
    // That document never began and is over: the list printed next is a
    // document of its own, under its own name.
    state().inconsistencyLines = std::vector<std::string>{"Regla 1"};
    qttest::MessageAnswers answers;
    core::ImprimeInconsistencias();
    EXPECT_EQ(answers.texts, std::vector<std::string>{});
    EXPECT_EQ(fileNames(folder), std::vector<std::string>{"documento.pdf"});
}

}  // namespace

namespace {

// A registered report whose waiting file another user replaced by a link:
// the print's settling removes it and, once the print is over, a box says
// which report stays without its file; the print itself is kept.
TEST_F(PreviaQt, AfterThePrintABoxSaysWhatTheSettlingRemovedOfARegisteredReport) {
    namespace fs = std::filesystem;
    state().gDB->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                         " VALUES ('RPJ001', '000001', '00000001.PRN', '2001-01-01 00:00:00', 'X', 6, '1')");
    const std::string pending = files::PendingFolder(state().gDirRpt);
    fs::create_directories(pending);
    fs::create_symlink(dir.file("outside.txt"), pending + "/00000001.PRN");
    platform.printToPdfFolder(dir.file("pdf"));
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    EXPECT_EQ(message, "Estos archivos de reportes registrados no están en su lugar como debían:\n" + pending +
                           "/00000001.PRN no era el archivo de este reporte y se eliminó; " + state().gDirRpt +
                           "/00000001.PRN no se pudo escribir: su reporte queda registrado sin él.");
    EXPECT_EQ(fileNames(state().gDirRpt), std::vector<std::string>{"00000002.PRN"});
    EXPECT_EQ(spoolRows(), 2);
}

// A print's PDF that waits because every name it may take is taken is put
// in place by the next print once one of them is free, though the session
// keeps the last print's pending folder open; the message promised that.
// Meanwhile a folder with something in it at the next report's waiting
// name only moves the report's number past it.
TEST_F(PreviaQt, APdfLeftWaitingIsPutInPlaceByTheNextPrintOnceANameIsFree) {
    namespace fs = std::filesystem;
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    fs::create_directories(folder);
    // Taken once the report is numbered.
    state().reportSteps = [&](core::ReportStep step, const std::string& file) {
        if (step != core::ReportStep::Committing || file != "00000001.PRN") return;
        std::ofstream(folder + "/00000001.pdf") << "taken";
        for (int n = 2; n <= 999; ++n) std::ofstream(folder + "/00000001-" + std::to_string(n) + ".pdf") << "taken";
    };
    std::string message;
    onMessageShown(message);
    openWindow()->pImprimir();
    EXPECT_NE(message.find("ya existen ese nombre y los 998 que le siguen (-2 a -999). Espera y se pondrá en su "
                           "lugar cuando tenga un nombre libre, al imprimir otro reporte en PDF o al iniciar el "
                           "programa."),
              std::string::npos)
        << message;
    fs::remove(folder + "/00000001-5.pdf");
    fs::create_directories(files::PendingFolder(state().gDirRpt) + "/00000002.PRN/someone's");
    message.clear();
    onMessageShown(message);
    openWindow()->pImprimir();
    // Said with the name it took.
    EXPECT_NE(message.find(folder + "/00000001.pdf ya estaba ocupado: el archivo quedó como " + folder +
                           "/00000001-5.pdf."),
              std::string::npos)
        << message;
    std::ifstream in(folder + "/00000001-5.pdf", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}).starts_with("%PDF"));
    EXPECT_TRUE(fs::exists(folder + "/00000003.pdf"));
    EXPECT_EQ(fileNames(state().gDirRpt), (std::vector<std::string>{"+00000002.PRN", "00000001.PRN", "00000003.PRN"}));
    EXPECT_TRUE(fs::exists(files::PendingFolder(state().gDirRpt) + "/00000002.PRN/someone's"));
}

}  // namespace

namespace {

// A print of the inconsistency list that fails as its document begins (its
// file made, the device failing) leaves nothing of it: the declaration
// printed next is a document of its own under its own registered name, with
// nothing of the list, and no temporary of either is left; the failure is
// said once.
TEST_F(PreviaQt, AFailedListPrintEndsItsDocumentAndTheNextPrintIsADocumentOfItsOwn) {
    const std::string folder = dir.file("pdf");
    platform.printToPdfFolder(folder);
    state().inconsistencyLines = std::vector<std::string>{"Regla 1"};
    auto& surface = dynamic_cast<qtui::PainterSurface&>(platform.printer());
    const std::function<void()> starting = surface.documentStarting;
    std::vector<std::string> printed;
    for (const int error : {57, 61}) {
        bool failing = true;
        surface.documentStarting = [&] {
            starting();
            if (std::exchange(failing, false)) throw vb::RuntimeError(error);
        };
        {
            qttest::MessageAnswers messages;
            core::ImprimeInconsistencias();
            EXPECT_EQ(messages.texts, std::vector<std::string>{"Error Técnico : ( " + std::to_string(error) + ") " +
                                                              vb::ErrorText(error)})
                << error;
        }
        qttest::MessageAnswers messages;
        openWindow()->pImprimir();
        EXPECT_EQ(messages.texts, std::vector<std::string>{}) << error;
        const std::string name = "0000000" + std::to_string(printed.size() + 1) + ".pdf";
        printed.push_back(name);
        EXPECT_EQ(fileNames(folder), printed) << error;
        const std::string pdfText = commandOutput("pdftotext -layout '" + folder + "/" + name + "' -");
        EXPECT_NE(pdfText.find("HOJA 5"), std::string::npos) << error << "\n" << pdfText;
        EXPECT_EQ(pdfText.find("INCONSISTENCIAS"), std::string::npos) << error << "\n" << pdfText;
        EXPECT_NE(commandOutput("pdfinfo '" + folder + "/" + name + "'").find("Pages:           5"), std::string::npos);
    }
    surface.documentStarting = starting;
    EXPECT_EQ(spoolRows(), 2);
}

// The list's print whose every document name is taken says so naming the
// range, as a report's copy does, and the next print still lands.
TEST_F(PreviaQt, AListPrintWhoseEveryNameIsTakenNamesTheRange) {
    namespace fs = std::filesystem;
    const std::string folder = everyDocumentNameTaken();
    state().inconsistencyLines = std::vector<std::string>{"Regla 1"};
    {
        qttest::MessageAnswers messages;
        core::ImprimeInconsistencias();
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Error Técnico : ( 58) El archivo ya existe\n" + folder +
                                                          "/documento.pdf … documento-999.pdf no se pudo escribir: El "
                                                          "archivo ya existe; el anterior de ese nombre quedó como "
                                                          "estaba."});
    }
    qttest::MessageAnswers messages;
    openWindow()->pImprimir();
    EXPECT_EQ(messages.texts, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(folder + "/00000001.pdf"));
    EXPECT_EQ(fileNames(folder).size(), 1000u);
}

}  // namespace
