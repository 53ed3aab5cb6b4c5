#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/help_viewer.h"
#include "platform/draw/display_list.h"
#include "platform/qt/message_box.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/spanish_catalogue.h"
#include "platform/forms/form.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/file_error.h"
#include "platform/files/start_folder.h"
#include "tests/support/as_user.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace forms;

// Runs `action` on the message box once it is on the screen.
void whenMessageBoxShows(std::function<void(QMessageBox&)> action) {
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                action(*box);
                return;
            }
        ADD_FAILURE() << "no message box shown";
    });
}

QStringList buttonTexts(const QMessageBox& box) {
    QStringList out;
    for (QAbstractButton* b : box.buttons()) out << b->text();
    return out;
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

TEST_F(PlatformTest, MessageBoxShowsTheStyleAndReturnsTheButtonChosen) {
    struct Case {
        int style;
        QStringList buttons;
        QString defaultText;
        QMessageBox::Icon icon;
        int press;               // index of the button the user presses
        MsgBoxResult answer;
    };
    const Case cases[] = {
        {vbOKOnly + vbInformation, {"Aceptar"}, "Aceptar", QMessageBox::Information, 0, vbOK},
        {vbYesNo + vbQuestion + vbDefaultButton2, {"&Sí", "&No"}, "&No", QMessageBox::Question, 0, vbYes},
        {vbYesNoCancel + vbExclamation, {"&Sí", "&No", "Cancelar"}, "&Sí", QMessageBox::Warning, 1, vbNo},
        {vbOKCancel + vbCritical + vbDefaultButton2, {"Aceptar", "Cancelar"}, "Cancelar",
         QMessageBox::Critical, 1, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton3, {"&Anular", "&Reintentar", "&Omitir"}, "&Omitir",
         QMessageBox::NoIcon, 1, vbRetry},
        {vbRetryCancel, {"&Reintentar", "Cancelar"}, "&Reintentar", QMessageBox::NoIcon, 0, vbRetry},
    };
    for (const Case& c : cases) {
        bool seen = false;
        whenMessageBoxShows([&](QMessageBox& box) {
            seen = true;
            EXPECT_EQ(box.windowTitle(), "Título");
            EXPECT_EQ(box.text(), "¿Desea continuar?");
            EXPECT_EQ(box.icon(), c.icon);
            QStringList texts;
            for (const QString& t : c.buttons) texts << t;
            // The button box may lay the buttons out in its own order; the
            // answers follow the buttons, whatever their places.
            QStringList shown = buttonTexts(box);
            std::sort(shown.begin(), shown.end());
            std::sort(texts.begin(), texts.end());
            EXPECT_EQ(shown, texts);
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.defaultButton()->text(), c.defaultText);
            for (QAbstractButton* b : box.buttons())
                if (b->text() == c.buttons[c.press]) b->click();
        });
        EXPECT_EQ(platform.msgBox("¿Desea continuar?", c.style, "Título"), c.answer) << c.style;
        EXPECT_TRUE(seen);
    }
}

TEST_F(PlatformTest, EscapeAnswersCancelOrOkButCannotDismissYesNo) {
    whenMessageBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(platform.msgBox("a", vbYesNoCancel), vbCancel);
    whenMessageBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(platform.msgBox("b", vbOKOnly), vbOK);
    whenMessageBoxShows([](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        EXPECT_TRUE(box.isVisible());  // still waiting for Yes or No
        for (QAbstractButton* b : box.buttons())
            if (b->text() == "&No") b->click();
    });
    EXPECT_EQ(platform.msgBox("c", vbYesNo), vbNo);
}

TEST_F(PlatformTest, UntitledMessageBoxTakesTheProgramsTitle) {
    platform.setAppTitle("decl938");
    QString title;
    whenMessageBoxShows([&](QMessageBox& box) {
        title = box.windowTitle();
        box.buttons().front()->click();
    });
    platform.msgBox("Grabado", vbInformation);
    EXPECT_EQ(title, "decl938");
}

// A message is centred over the form on screen that raised it, whatever
// other window Qt holds active at the time.
TEST_F(PlatformTest, MessageBoxIsCentredOverItsForm) {
    Form form(platform, "Frm");
    form.move(750, 750, 7500, 5250);  // 50,50 500x350 px
    form.show();
    QWidget* window = platform.renderer().windowOf(form);
    ASSERT_NE(window, nullptr);
    QWidget other;
    other.setGeometry(600, 450, 150, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QPoint centre;
    whenMessageBoxShows([&](QMessageBox& box) {
        centre = box.frameGeometry().center();
        box.buttons().front()->click();
    });
    platform.msgBox("Grabado", vbInformation);
    const QPoint expected = window->frameGeometry().center();
    EXPECT_LE((centre - expected).manhattanLength(), 4)
        << centre.x() << "," << centre.y() << " over " << expected.x() << "," << expected.y();
    form.unload();
}

TEST_F(PlatformTest, QtsOwnTextsAreSpanish) {
    // The catalogue the program loads at start-up: standard buttons and the
    // menus Qt builds itself.
    ASSERT_TRUE(qtui::installSpanishCatalogue(qttest::app()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_NE(QCoreApplication::translate("QScrollBar", "Scroll here"), "Scroll here");
    EXPECT_NE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), "&Copy");
}

TEST_F(PlatformTest, HourglassIsOneGlobalSettingNotAStack) {
    platform.setMousePointer(vbHourglass);
    platform.setMousePointer(vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.setMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(platform.mousePointer(), vbDefault);
}

TEST_F(PlatformTest, ClipboardIsTheSystemOne) {
    platform.clipboardSetText("12,345");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12,345");
    EXPECT_EQ(platform.clipboardGetText(), "12,345");
    platform.clipboardClear();
    EXPECT_EQ(platform.clipboardGetText(), "");
}

TEST_F(PlatformTest, MissingHelpFileGetsAMessage) {
    bool seen = false;
    whenMessageBoxShows([&](QMessageBox& box) {
        seen = true;
        EXPECT_TRUE(box.text().contains("/no/such/decl938.hlp"));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        box.buttons().front()->click();
    });
    platform.showHelpContents("/no/such/decl938.hlp");
    EXPECT_TRUE(seen);
}

// A help file that is there but cannot be opened is said with its cause,
// never as a missing one: a link refused, what stands at its name, a
// permission refused.
TEST_F(PlatformTest, AHelpFileThatCannotBeOpenedSaysWhy) {
    const TempDir dir;
    const std::string help = dir.file("decl938.hlp");
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::string cause;
    } cases[] = {
        {"a link", [&] { std::filesystem::create_symlink("/etc/passwd", help); },
         help + " es un enlace simbólico a /etc/passwd, y en una carpeta compartida no se sigue ningún enlace"},
        {"a folder", [&] { std::filesystem::create_directory(help); }, "con ese nombre hay una carpeta"},
        {"nothing it may read", [&] {
             std::ofstream(help) << "the help";
             ::chmod(help.c_str(), 0);
         },
         "Permiso denegado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        // Root reads whatever the bits say: the refusal is played by another user.
        if (std::string(c.what) == "nothing it may read") {
            if (!test_support::CanActAsOtherUsers()) continue;
            const int status = test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                const desktop::HelpOpening opening = desktop::openHelpFile(help);
                return opening.result == desktop::HelpResult::Unreadable && opening.cause == c.cause ? 0 : 1;
            });
            EXPECT_EQ(status, 0);
        } else {
            std::string said;
            whenMessageBoxShows([&](QMessageBox& box) {
                said = box.text().toStdString();
                box.buttons().front()->click();
            });
            platform.showHelpContents(help);
            EXPECT_EQ(said, "No se puede abrir el archivo de ayuda " + help + ": " + c.cause);
        }
        std::filesystem::remove_all(help);
    }
}

// A help file whose private copy cannot be made is said with the copy's
// cause and the folder it was to go in, and nothing of the copy is left.
TEST_F(PlatformTest, AHelpFileThatCannotBeCopiedSaysWhy) {
    const TempDir dir;
    const std::string help = dir.file("decl938.hlp");
    std::ofstream(help, std::ios::binary) << "the help";
    const std::string runtime = dir.file("runtime");
    std::filesystem::create_directory(runtime);
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    struct rlimit sizeBefore{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &sizeBefore), 0);
    struct Case {
        const char* what;
        std::string folder;
        bool noBytesWritten;  // the copy's folder is made, its bytes refused
        const char* cause;
    } cases[] = {
        {"no runtime folder", dir.file("missing"), false, "No se ha encontrado la ruta de acceso"},
        {"a file for a runtime folder", help, false, "No se ha encontrado la ruta de acceso"},
        {"the copy's bytes refused", runtime, true, "Error de acceso a la ruta o al archivo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(c.folder));
        if (c.noBytesWritten) {
            // Not a byte more may be written into any file.
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit none = sizeBefore;
            none.rlim_cur = 0;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        }
        std::string said;
        whenMessageBoxShows([&](QMessageBox& box) {
            said = box.text().toStdString();
            box.buttons().front()->click();
        });
        platform.showHelpContents(help);
        ::setrlimit(RLIMIT_FSIZE, &sizeBefore);
        ::signal(SIGXFSZ, SIG_DFL);
        EXPECT_EQ(said,
                  "No se pudo copiar el archivo de ayuda " + help + " en la carpeta " + c.folder + ": " + c.cause);
        EXPECT_TRUE(std::filesystem::is_empty(runtime));
    }
    if (hadRuntime) qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    else qunsetenv("XDG_RUNTIME_DIR");
}

TEST_F(PlatformTest, NoPrinterIsThePrinterNotAvailableError) {
    try {
        platform.printer();
        FAIL() << "a printer was found";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number, 484);
    }
}

TEST_F(PlatformTest, SystemTextWidthMeasuresTheRealFont) {
    int narrow = platform.systemTextWidth("iiiiiiiiii");
    int wide = platform.systemTextWidth("WWWWWWWWWW");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
}

TEST_F(PlatformTest, DisplayListPaintsOntoAnImage) {
    draw::DisplayList page;
    page.setFontName("Courier new");
    page.setFontSize(12);
    page.drawText(150, 150, "Casilla 100");
    page.line(0, 900, 3000, 900);
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qtui::PainterSurface surface(painter, 96);
        page.replay(surface);
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 20);
    // The line at y = 900 twips is at pixel row 60, text above it.
    EXPECT_LT(qGray(image.pixel(100, 60)), 128);
    EXPECT_EQ(image.pixel(100, 80), QColor(Qt::white).rgb());
}

std::string pdfText(const std::string& pdf) {
    std::string txt = pdf + ".txt";
    std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt + "'";
    if (std::system(cmd.c_str()) != 0) return "<pdftotext failed>";
    std::ifstream in(txt);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A device that refuses to begin a document (a PDF whose folder is gone):
// the drawing fails as the device's, and the document is heard ended as
// dropped, so that whoever named its file takes it back; the drawings after
// it fail the same way until it is ended or dropped, and the next document
// is then one of its own, heard the same way.
TEST_F(PlatformTest, ADocumentTheDeviceRefusesIsHeardEndedAsDropped) {
    QPdfWriter writer(QString("/nonexistent-folder/documento.pdf"));
    qtui::PainterSurface surface(writer);
    int started = 0;
    std::vector<bool> ended;
    surface.documentStarting = [&] { ++started; };
    surface.documentEnded = [&](bool aborted) { ended.push_back(aborted); };
    const auto refused = [&](const std::function<void()>& drawing) {
        try {
            drawing();
            ADD_FAILURE() << "drawn";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number, 484);
        }
    };
    for (int document = 1; document <= 2; ++document) {
        refused([&] { surface.drawText(100, 100, "texto"); });
        EXPECT_EQ(started, document);
        EXPECT_EQ(ended, std::vector<bool>(static_cast<std::size_t>(document), true));
        // Failed, it stays so: no drawing begins another document unasked,
        // and its end says the failure again.
        refused([&] { surface.drawText(100, 300, "más texto"); });
        refused([&] { surface.newPage(); });
        EXPECT_EQ(started, document);
        if (document == 1) refused([&] { surface.endDoc(); });
        else surface.abortDoc();
        EXPECT_FALSE(surface.failed());
    }
}

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/qt-platform-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

TEST_F(PlatformTest, PrintingToPdfKeepsTheTextOnItsPages) {
    TempFolder tmp;
    std::string pdf = tmp.path + "/out.pdf";
    platform.printToPdf(pdf);
    draw::Surface& printer = platform.printer();
    printer.setFontName("Courier new");
    printer.setFontSize(10);
    printer.drawText(1440, 1440, "DECLARACION PAGO ANUAL 938");
    printer.line(1440, 2000, 8000, 2000);
    printer.newPage();
    printer.setFontBold(true);
    printer.drawText(1440, 1440, "Segunda hoja");
    printer.endDoc();
    std::string text = pdfText(pdf);
    EXPECT_NE(text.find("DECLARACION PAGO ANUAL 938"), std::string::npos) << text;
    EXPECT_NE(text.find("Segunda hoja"), std::string::npos) << text;
    // pdftotext separates pages with a form feed.
    EXPECT_LT(text.find("DECLARACION"), text.find('\f'));
    EXPECT_GT(text.find("Segunda"), text.find('\f'));
}

TEST_F(PlatformTest, PdfTextIsMeasuredWithTheMonospacedFont) {
    TempFolder tmp;
    platform.printToPdf(tmp.path + "/m.pdf");
    draw::Surface& printer = platform.printer();
    printer.setFontName("Courier New");
    printer.setFontSize(10);
    // Liberation Mono has Courier New's widths: 0.6 em a character.
    EXPECT_NEAR(printer.textWidth("0123456789"), 10 * 0.6 * 10 * 20, 30);
    EXPECT_NEAR(printer.textWidth("iiii"), printer.textWidth("WWWW"), 1);
    printer.endDoc();
}

}  // namespace

namespace {

// A document withdrawn goes only while its name still holds the file the
// print put there: one put at that name since stays.
TEST_F(PlatformTest, AWithdrawnDocumentTakesOnlyTheFileThePrintPutThere) {
    namespace fs = std::filesystem;
    TempFolder tmp;
    const std::string folder = tmp.path + "/pdf";
    platform.printToPdfFolder(folder);
    for (const bool swapped : {false, true}) {
        draw::Surface& printer = platform.printer();
        printer.drawText(1440, 1440, "LISTA");
        printer.endDoc();
        const fs::path pdf = platform.lastPdfFile();
        ASSERT_EQ(pdf, fs::path(folder) / "documento.pdf");
        if (swapped) {
            fs::rename(pdf, tmp.path + "/moved.pdf");
            std::ofstream(pdf, std::ios::binary) << "another's";
        }
        platform.withdrawLastDocument();
        EXPECT_EQ(fs::exists(pdf), swapped);
        EXPECT_TRUE(platform.lastPdfFile().empty());
    }
    std::ifstream in(fs::path(folder) / "documento.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another's");
}

// A relative DECL938_PDF names the folder from where the program started:
// the prints go there after the system folder became the current one, not
// into a folder of that name in the suite.
TEST_F(PlatformTest, ARelativePdfFolderIsTheOneNamedFromTheStartFolder) {
    namespace fs = std::filesystem;
    TempFolder tmp;
    const fs::path start = fs::path(tmp.path) / "start", system = fs::path(tmp.path) / "system";
    fs::create_directories(start);
    fs::create_directories(system);
    const fs::path was = fs::current_path();
    fs::current_path(start);
    ::setenv("DECL938_PDF", "mypdf", 1);
    EXPECT_EQ(files::AnchorRelativeFolders({"DECL938_PDF"}), 0);
    platform.printToPdfFolder(::getenv("DECL938_PDF"));
    ::unsetenv("DECL938_PDF");
    fs::current_path(system);
    draw::Surface& printer = platform.printer();
    printer.drawText(1440, 1440, "LISTA");
    printer.endDoc();
    fs::current_path(was);
    EXPECT_EQ(fs::path(platform.lastPdfFile()), start / "mypdf" / "documento.pdf");
    EXPECT_TRUE(fs::exists(start / "mypdf" / "documento.pdf"));
    EXPECT_FALSE(fs::exists(system / "mypdf"));
}

// A folder of documents of the suite's group is printed into: the group is
// the report folder's as it was held when set, whatever is put at its name
// since, and a link at its name (in the shared system folder) is no
// report folder at all.
TEST_F(PlatformTest, TheSuiteGroupIsTheHeldReportFoldersNeverOneALinkLeadsTo) {
    namespace fs = std::filesystem;
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to give folders to the suite's group";
    TempFolder tmp;
    const std::string pdf = tmp.path + "/pdf", rpt = tmp.path + "/RPT", suiteRpt = tmp.path + "/suite-RPT";
    for (const std::string& f : {pdf, rpt, suiteRpt}) fs::create_directory(f);
    ASSERT_EQ(::chown(pdf.c_str(), test_support::kSecondUser, test_support::kSuiteGroup), 0);
    ASSERT_EQ(::chmod(pdf.c_str(), 02770), 0);
    for (const std::string& f : {rpt, suiteRpt}) ASSERT_EQ(::chown(f.c_str(), 0, test_support::kSuiteGroup), 0);
    std::string refusal;
    // Each a print of its own: a refused one leaves the next to start anew.
    const auto prints = [&] {
        platform.printToPdfFolder(pdf);
        try {
            draw::Surface& printer = platform.printer();
            printer.drawText(1440, 1440, "LISTA");
            printer.endDoc();
        } catch (const files::FileError& e) {
            refusal = vb::DescribeError(e);
            return false;
        }
        platform.withdrawLastDocument();
        return true;
    };
    platform.setReportFolder(rpt);
    EXPECT_TRUE(prints()) << refusal;
    // Another folder, root's group alone, put at its name since it was set.
    fs::rename(rpt, tmp.path + "/RPT-held");
    fs::create_directory(rpt);
    EXPECT_TRUE(prints()) << refusal;
    fs::remove(rpt);
    fs::create_directory_symlink(suiteRpt, rpt);
    platform.setReportFolder(rpt);
    EXPECT_FALSE(prints());
    platform.setReportFolder(suiteRpt);
    EXPECT_TRUE(prints()) << refusal;
}

// A PDF folder the start makes takes its parent's bits, setgid and group,
// whatever the umask: every member of the group prints into it.
TEST_F(PlatformTest, APdfFolderMadeAtTheStartTakesItsParentsPermissions) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to give a folder to the suite's group";
    TempFolder tmp;
    ASSERT_EQ(::chown(tmp.path.c_str(), 0, test_support::kSuiteGroup), 0);
    ASSERT_EQ(::chmod(tmp.path.c_str(), 02775), 0);
    const mode_t mask = ::umask(022);
    platform.printToPdfFolder(tmp.path + "/pdf/2000");
    ::umask(mask);
    for (const std::string& made : {tmp.path + "/pdf", tmp.path + "/pdf/2000"}) {
        struct stat st{};
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 07777, 02775u) << made;
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup) << made;
    }
}

}  // namespace
