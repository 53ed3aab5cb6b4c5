#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "core/app_state.h"
#include "core/frm_consist.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_app_fixture.h"
#include "tests/support/qt_message_answers.h"

namespace {

using FrmConsistQt = test_support::QtAppFixture;

// The inconsistency list opens with the caret at its start: nothing
// selected, in the model and in the widget.
TEST_F(FrmConsistQt, OpensWithItsTextNotSelected) {
    state().inconsistencyLines = std::vector<std::string>{"Casilla 100: falta el importe", "Casilla 101: no cuadra"};
    core::FrmConsist frm(platform);
    frm.show();
    auto* textValue = dynamic_cast<QPlainTextEdit*>(platform.renderer().widgetOf(frm.TxtPreliminar));
    ASSERT_NE(textValue, nullptr);
    EXPECT_TRUE(frm.TxtPreliminar.hasFocus());
    EXPECT_EQ(frm.TxtPreliminar.selLength(), 0);
    EXPECT_TRUE(textValue->toPlainText().startsWith("Casilla 100"));
    EXPECT_FALSE(textValue->textCursor().hasSelection());
    EXPECT_EQ(textValue->textCursor().position(), 0);
    frm.unload();
}

// The list this run's validation kept is what the window shows and what a
// click on "&Imprimir" prints, though a pipe now stands at the list's name:
// the window opens at once, nothing is said, and one PDF holds the lines.
TEST_F(FrmConsistQt, ShowsAndPrintsTheKeptListWhateverStandsAtItsName) {
    namespace fs = std::filesystem;
    state().gArchivoMens = (dir.path() / "Mens.txt").string();
    ASSERT_EQ(mkfifo(state().gArchivoMens.c_str(), 0600), 0);
    state().inconsistencyLines = std::vector<std::string>{"Casilla 100: falta el importe", "Raz\u00f3n social vac\u00eda"};
    const fs::path folder = dir.path() / "pdf";
    platform.printToPdfFolder(folder.string());
    qttest::MessageAnswers answers;
    core::FrmConsist frm(platform);
    frm.show();
    auto* textValue = dynamic_cast<QPlainTextEdit*>(platform.renderer().widgetOf(frm.TxtPreliminar));
    ASSERT_NE(textValue, nullptr);
    EXPECT_EQ(textValue->toPlainText().toStdString(), "Casilla 100: falta el importe\nRaz\u00f3n social vac\u00eda\n");
    QWidget* print = platform.renderer().widgetOf(frm.cmdImprimir);
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(answers.texts, std::vector<std::string>{});
    ASSERT_TRUE(fs::exists(folder / "documento.pdf"));
    std::string pdfText;
    if (FILE* f = popen(("pdftotext -layout '" + (folder / "documento.pdf").string() + "' -").c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) pdfText.append(buf, n);
        pclose(f);
    }
    EXPECT_NE(pdfText.find("1. Casilla 100: falta el importe"), std::string::npos) << pdfText;
    EXPECT_NE(pdfText.find("2. Raz\u00f3n social vac\u00eda"), std::string::npos) << pdfText;
    frm.unload();
}

// The PDF folder removed after the start is made again by the next print,
// though that print registers nothing: a click on "&Imprimir" of the list
// puts its PDF there and says nothing.
TEST_F(FrmConsistQt, APrintMakesAgainThePdfFolderRemovedSinceTheStart) {
    namespace fs = std::filesystem;
    state().inconsistencyLines = std::vector<std::string>{"Casilla 100: falta el importe"};
    const fs::path folder = dir.path() / "pdf" / "2000";
    platform.printToPdfFolder(folder.string());
    ASSERT_TRUE(fs::is_directory(folder));
    qttest::MessageAnswers answers;
    core::FrmConsist frm(platform);
    frm.show();
    QWidget* print = platform.renderer().widgetOf(frm.cmdImprimir);
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(folder / "documento.pdf"));
    fs::remove_all(dir.path() / "pdf");
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(answers.texts, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_regular_file(folder / "documento.pdf"));
    frm.unload();
}

}  // namespace
