/*
 * Tests ImprimeInconsistencias, which prints state().inconsistencyLines as a report: a bold header
 * with date and time, the numbered lines, a count line, a frame, then EndDoc. A fixed clock makes
 * the header exact. pages() reduces the recording printer's ops to described texts, lines, page
 * breaks and document end, and header() and frame() build the matching expected parts. Further
 * tests cover the message and cleanup for each printer failure, and the FrmConsist viewer that
 * prints the list and records acceptance.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frm_consist.h"
#include "core/imprime_inconsistencias.h"
#include "lists_fixture.h"
#include "tests/support/user_actions.h"

namespace {

class ImprimeInconsistenciasTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        // Gives the header's "15/03/2001" and "09:05:07".
        platform.setNow({2001, 3, 15, 9, 5, 7});
        state().gArchivoMens = sysPath() + "Mens.txt";
    }
    // A list of n numbered messages, CR LF after each.
    void listControl(int n) {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back("Regla " + std::to_string(i));
        state().inconsistencyLines = lines;
    }
    // The printer's texts, lines, pages and end of document (fonts left out).
    std::vector<std::string> pages() {
        std::vector<std::string> out;
        for (const auto& op : platform.recordingPrinter().ops()) {
            using K = draw::DrawOp::Kind;
            if (op.kind == K::Text || op.kind == K::Line || op.kind == K::NewPage ||
                op.kind == K::EndDoc)
                out.push_back(draw::describe(op));
        }
        return out;
    }
    static std::vector<std::string> header() {
        return {"Text 400,300 \"15/03/2001\"", "Text 4500,300 \"INCONSISTENCIAS DETECTADAS \"",
                "Text 400,570 \"09:05:07\"",
                "Text 3500,570 \"DECLARACION PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. 2000\""};
    }
    // Left, right and top edges start at y 720; the bottom edge lies at y2.
    static std::vector<std::string> frame(int y2) {
        const std::string b = std::to_string(y2);
        return {"Line 300,720-300," + b, "Line 10000,720-10000," + b, "Line 300,720-10000,720",
                "Line 300," + b + "-10000," + b};
    }
    static void add(std::vector<std::string>& a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
    }
};

// With no lines, the count sits at y 1000 and the frame closes 270 below it, at 1270.
TEST_F(ImprimeInconsistenciasTest, EmptyListPrintsHeaderCountAndSmallFrame) {
    listControl(0);
    core::ImprimeInconsistencias();
    auto expectedText = header();
    expectedText.push_back("Text 500,1000 \" Inconsistencias Detectadas :  0\"");
    add(expectedText, frame(1270));
    expectedText.push_back("EndDoc");
    EXPECT_EQ(pages(), expectedText);
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
    EXPECT_EQ(state().files.OpenCount(), 0u);
}

TEST_F(ImprimeInconsistenciasTest, FortyLinesFillOnePageAndTheCountGoesOnTheNext) {
    listControl(40);
    core::ImprimeInconsistencias();
    const auto h = pages();
    ASSERT_EQ(h.size(), 4u + 40u + 1u + 1u + 4u + 1u);
    EXPECT_EQ(h[4], "Text 400,1000 \" 1. Regla 1\"");
    EXPECT_EQ(h[12], "Text 400,3160 \" 9. Regla 9\"");
    EXPECT_EQ(h[13], "Text 400,3430 \" 10. Regla 10\"");
    EXPECT_EQ(h[43], "Text 400,11530 \" 40. Regla 40\"");
    EXPECT_EQ(h[44], "NewPage");
    EXPECT_EQ(h[45], "Text 500,1000 \" Inconsistencias Detectadas :  40\"");
    std::vector<std::string> tail(h.begin() + 46, h.end());
    auto expectedText = frame(1270);
    expectedText.push_back("EndDoc");
    EXPECT_EQ(tail, expectedText);
}

TEST_F(ImprimeInconsistenciasTest, FortyOneLinesPutTheLastLineAndCountOnPageTwo) {
    listControl(41);
    core::ImprimeInconsistencias();
    const auto h = pages();
    ASSERT_EQ(h.size(), 4u + 41u + 1u + 1u + 4u + 1u);
    EXPECT_EQ(h[44], "NewPage");
    EXPECT_EQ(h[45], "Text 400,1000 \" 41. Regla 41\"");
    EXPECT_EQ(h[46], "Text 500,1270 \" Inconsistencias Detectadas :  41\"");
    std::vector<std::string> tail(h.begin() + 47, h.end());
    auto expectedText = frame(1540);
    expectedText.push_back("EndDoc");
    EXPECT_EQ(tail, expectedText);
    // The header went on the first page only.
    EXPECT_EQ(std::count(h.begin(), h.end(), header()[1]), 1);
}

// FontName and FontSize are checked whenever set, and bold follows the latest FontBold op. Of the
// six texts, the four header texts are bold; the one line and the count are not.
TEST_F(ImprimeInconsistenciasTest, TextsUseCourierNewSizeEightBoldOnlyInTheHeader) {
    listControl(1);
    core::ImprimeInconsistencias();
    bool bold = false;
    std::vector<std::pair<std::string, bool>> textList;
    for (const auto& op : platform.recordingPrinter().ops()) {
        using K = draw::DrawOp::Kind;
        if (op.kind == K::FontName) {
            EXPECT_EQ(op.text, "Courier new");
        }
        if (op.kind == K::FontSize) {
            EXPECT_EQ(op.number, 8);
        }
        if (op.kind == K::FontBold) bold = op.number != 0;
        if (op.kind == K::Text) textList.emplace_back(op.text, bold);
    }
    ASSERT_EQ(textList.size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(textList[i].second) << textList[i].first;
    EXPECT_FALSE(textList[4].second);
    EXPECT_FALSE(textList[5].second);
}

// Errors 482 and 484 come from selecting the printer, before any document exists, so nothing is
// aborted. The others fail the recording printer mid-document, which must abort it. Error 55 shows
// no message. Each pass resets messages, ops and both failures first.
TEST_F(ImprimeInconsistenciasTest, FailuresAreToldInTheirOwnWords) {
    struct TestCase {
        int error;
        const char* message;  // nullptr: no message
    };
    const TestCase testCases[] = {
        {482, "No existe una impresora seleccionada.Verifique."},
        {484, "Error Técnico : ( 484) Problema al obtener información de la impresora desde el sistema. Asegúrese de "
              "que la impresora está instalada correctamente."},
        {380, "No Existe Información a Imprimir.Verifique."},
        {20545, "La Impresión ha sido Cancelada."},
        {55, nullptr},
    };
    listControl(3);
    for (const TestCase& c : testCases) {
        platform.clearMessages();
        platform.recordingPrinter().clear();
        platform.failPrinter(0);
        platform.recordingPrinter().failWith(0);
        const bool noPrinter = c.error == 482 || c.error == 484;
        if (noPrinter)
            platform.failPrinter(c.error);
        else
            platform.recordingPrinter().failWith(c.error, "x");
        const int aborted = platform.recordingPrinter().documentsAborted();
        core::ImprimeInconsistencias();
        // A document the failure cut short is dropped, never left open.
        EXPECT_EQ(platform.recordingPrinter().documentsAborted(), aborted + (noPrinter ? 0 : 1)) << c.error;
        if (c.message) {
            ASSERT_EQ(platform.messages().size(), 1u) << c.error;
            EXPECT_EQ(platform.lastMessage().prompt, c.message);
            EXPECT_EQ(platform.lastMessage().title, "Impresión");
            EXPECT_EQ(platform.lastMessage().style, forms::vbOKOnly + forms::vbCritical);
        } else {
            EXPECT_TRUE(platform.messages().empty());
        }
        EXPECT_EQ(platform.mousePointer(), forms::vbDefault) << c.error;
        EXPECT_EQ(state().files.OpenCount(), 0u) << c.error;
    }
    // Without a printer nothing at all was drawn.
    platform.recordingPrinter().failWith(0);
    platform.recordingPrinter().clear();
    platform.failPrinter(482);
    core::ImprimeInconsistencias();
    EXPECT_TRUE(platform.recordingPrinter().ops().empty());
}

// The viewer shows each line followed by CR LF. Each of the two cmdImprimir clicks ends one
// printed document, and CmdGrabar sets the flag to "A" and unloads the form.
TEST_F(ImprimeInconsistenciasTest, ViewerShowsTheWholeFileAndAcceptSetsTheFlag) {
    state().inconsistencyLines = std::vector<std::string>{"La casilla 100 no cuadra", "Razón social vacía"};
    core::FrmConsist frm(platform);
    platform.onModal("FrmConsist", [](forms::Form& f) {
        auto& v = static_cast<core::FrmConsist&>(f);
        EXPECT_EQ(v.TxtPreliminar.text(),
                  "La casilla 100 no cuadra\r\nRazón social vacía\r\n");
        forms::click(v.cmdImprimir);
        forms::click(v.cmdImprimir);
        forms::click(v.CmdGrabar);
    });
    frm.showModal();
    EXPECT_EQ(state().gAceptaInconsistencias, "A");
    EXPECT_FALSE(frm.isLoaded());
    EXPECT_EQ(platform.recordingPrinter().documentsEnded(), 2);
}

}  // namespace
