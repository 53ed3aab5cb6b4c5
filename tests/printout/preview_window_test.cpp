/*
 * Exercises the preview window frmVPrevia through the BasePrevia fixture. Each test opens a
 * preview over page callbacks and shows it modally, with a hook that runs while the window is
 * open. It then checks the page count, the page label, the layout, scrolling, paging and printing.
 * numberedPages stamps each page with its own number, so a test can tell which picture box holds
 * which page. Checks inside the hook see the open window; checks after showModally see it once it
 * has closed. The last test reaches the window through registerReportWindow and
 * core::ImprimirDeclaracion instead of opening it directly.
 */
#include <string>

#include "core/open_forms.h"
#include "previa_fixture.h"
#include "printout/register_report_window.h"

namespace preview_test {
namespace {

namespace cmd = printout::cmd;
using printout::frmVPrevia;

// Each page draws its own number, so that a test sees which page it shows.
printout::ReportPages numberedPages() {
    // Page 1 starts with the header command Cabecera(4) and every later page with a page break.
    // The text goes to picture box n - 1, so page 3 lands in picPrevia[2].
    auto page = [](int n) {
        return [n](printout::PageOutput& v, printout::PrintJob& job) {
            v.pImpritext(n == 1 ? cmd::Cabecera(4) : cmd::pNuevaHoja());
            v.pImpritext(cmd::pPos(300, 300, "HOJA " + std::to_string(n), false, job.iTamaLetra, n - 1));
        };
    };
    // Five page callbacks are filled in and the last two slots stay empty.
    return {page(1), page(2), page(3), page(4), page(5), {}, {}};
}

class PreviewWindow : public BasePrevia {
protected:
    // Shows the preview modally and runs `whileOpen` while it is open.
    void showModally(frmVPrevia& v, std::function<void(frmVPrevia&)> whileOpen = {}) {
        // The handler is registered before openModal so that whileOpen runs while the modal window
        // is shown, not after it has closed.
        platform.onModalAs<frmVPrevia>("frmVPrevia", [whileOpen](frmVPrevia& f) {
            if (whileOpen) whileOpen(f);
        });
        v.openModal();
    }
    static int visiblePages(frmVPrevia& v) {
        int n = 0;
        // Counts the picture boxes that are visible; after loading or paging, the tests expect
        // exactly one.
        v.picPrevia.forEach([&n](int, forms::PictureBox& p) { n += p.visible() ? 1 : 0; });
        return n;
    }
};

TEST_F(PreviewWindow, ThePageCountFollowsTheNonDomiciledBreaks) {
    const struct {
        int rowList;
        int withoutAnnexes;
    } testCases[] = {{0, 5}, {6, 5}, {7, 6}, {30, 6}, {31, 7}, {54, 7}, {55, 8}, {78, 8}, {79, 9}, {200, 9}};
    int before = 0;
    for (const auto& testCase : testCases) {
        addNonDomiciled(testCase.rowList - before);
        before = testCase.rowList;
        for (bool withAnnex : {false, true}) {
            auto& v = openPreview({}, withAnnex);
            showModally(v);
            // The annex adds three pages; for example, 31 rows with the annex gives 7 + 3 = 10.
            const int total = testCase.withoutAnnexes + (withAnnex ? 3 : 0);
            EXPECT_EQ(v.iTotalHojas, total) << testCase.rowList << " " << withAnnex;
            EXPECT_EQ(v.txtPag.text(), "1/" + std::to_string(total));
        }
    }
}

TEST_F(PreviewWindow, OnlyTheKeysWeekZeroRowsCount) {
    // Of the 20 rows added, only the last six, added with a zero second argument under the default
    // key, are counted. That stays at 5 pages, plus 3 for the annex, so the label reads 1/8.
    addNonDomiciled(7, 1);
    addNonDomiciled(7, 0, "20999999999");
    addNonDomiciled(6, 0);
    auto& v = openPreview({}, true);
    showModally(v);
    EXPECT_EQ(v.txtPag.text(), "1/8");
    EXPECT_NE(state().gSQL.find("ACTA"), std::string::npos);   // the page run came after
}

TEST_F(PreviewWindow, LoadingPlacesTheWindowDrawsEveryPageAndShowsPageOne) {
    auto& v = openPreview(numberedPages());
    showModally(v, [this](frmVPrevia& f) {
        EXPECT_TRUE(f.visible());
        EXPECT_EQ(platform.pointerHistory(), std::vector<int>{});  // no hourglass
    });
    EXPECT_EQ(v.left(), 0);
    EXPECT_EQ(v.top(), 100);
    EXPECT_EQ(v.iTamaLetra, 8);
    EXPECT_EQ(v.sDestino, "Picprevia");
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(v.picPrevia[i].drawing().dump().find("HOJA " + std::to_string(i + 1)),
                  std::string::npos);
    EXPECT_EQ(v.iHojaActual, 1);
    EXPECT_EQ(visiblePages(v), 1);
    EXPECT_TRUE(v.picPrevia[0].visible());
    // Previewing draws only into the picture boxes: nothing reaches the printer surface and no
    // spool file is written.
    EXPECT_TRUE(printerSurface().empty());
    EXPECT_TRUE(rptFiles().empty());
}

TEST_F(PreviewWindow, TheFirstLayoutAtTheDesignSize) {
    auto& v = openPreview(numberedPages());
    showModally(v);
    // The window opens at 9510 by 6345 and the controls are laid out from that size. For example,
    // the vertical scroll bar sits 335 from the right edge, and the first toolbar button is 9510 /
    // 2 - 660 = 4095 wide.
    EXPECT_EQ(v.width(), 9510);
    EXPECT_EQ(v.height(), 6345);
    EXPECT_EQ(v.vsbPic.left(), 9510 - 335);
    EXPECT_EQ(v.vsbPic.height(), 5330);
    EXPECT_EQ(v.picFondo.width(), 9075);
    EXPECT_EQ(v.picFondo.height(), 5330);
    EXPECT_EQ(v.hsbPrevia.width(), 9175);
    EXPECT_EQ(v.hsbPrevia.top(), 5330);
    EXPECT_EQ(v.vsbPic.min(), 0);
    EXPECT_EQ(v.vsbPic.max(), 11570);
    EXPECT_EQ(v.hsbPrevia.max(), 2000);
    EXPECT_EQ(v.picPrevia[0].left(), 0);
    // The toolbar's blank and the page label.
    EXPECT_EQ(v.tlbPrevia.button(1).width, 9510 / 2 - 2 * 330);
    EXPECT_EQ(v.txtPag.left(), v.tlbPrevia.buttonLeft(5) + 1000);
    EXPECT_EQ(v.tlbPrevia.button(2).toolTipText, "Pag Anterior");
    EXPECT_EQ(v.tlbPrevia.button(5).toolTipText, "Salir");
}

TEST_F(PreviewWindow, AWideContainerCentresThePageOrLeavesItAtTheLeft) {
    const struct {
        int picFondo;
        int scrollRange;
        int leftEdge;
    } testCases[] = {{11375, 0, 100}, {11100, 0, 0}, {11000, 2000, 0}};
    for (const auto& testCase : testCases) {
        auto& v = openPreview(numberedPages());
        showModally(v, [&testCase](frmVPrevia& f) { f.move(0, 100, testCase.picFondo + 435, 6345); });
        EXPECT_EQ(v.picFondo.width(), testCase.picFondo);
        EXPECT_EQ(v.hsbPrevia.max(), testCase.scrollRange) << testCase.picFondo;
        EXPECT_EQ(v.picPrevia[0].left(), testCase.leftEdge) << testCase.picFondo;
        // The toolbar follows the window and Paint's steps run again.
        EXPECT_EQ(v.tlbPrevia.width(), testCase.picFondo + 435);
        EXPECT_EQ(v.tlbPrevia.button(1).width, (testCase.picFondo + 435) / 2 - 660);
    }
}

TEST_F(PreviewWindow, ScrollingMovesThePageShownAndPagingResetsIt) {
    auto& v = openPreview(numberedPages());
    showModally(v, [](frmVPrevia& f) {
        // Releasing a scroll bar at a value moves the shown page by minus that value.
        f.vsbPic.userReleaseAt(500);
        EXPECT_EQ(f.picPrevia[0].top(), -500);
        f.hsbPrevia.userReleaseAt(200);
        EXPECT_EQ(f.picPrevia[0].left(), -200);
        EXPECT_EQ(f.picPrevia[1].top(), 0);  // only the page shown moves
        // Button 3 goes to the next page. This resets both scroll bars to 0 and hides page 1.
        f.tlbPrevia.userClickButton(3);
        EXPECT_EQ(f.vsbPic.value(), 0);
        EXPECT_EQ(f.hsbPrevia.value(), 0);
        EXPECT_EQ(f.picPrevia[1].top(), 0);
        EXPECT_EQ(f.picPrevia[1].left(), 0);
        EXPECT_FALSE(f.picPrevia[0].visible());
    });
}

TEST_F(PreviewWindow, PagingStaysWithinTheCountAndRewritesTheLabel) {
    // Zero non-domiciled rows with the annex gives 5 + 3 = 8 pages.
    addNonDomiciled(0);
    auto& v = openPreview(numberedPages(), true);
    showModally(v, [](frmVPrevia& f) {
        f.tlbPrevia.userClickButton(2);  // on page 1: nothing but the label
        EXPECT_EQ(f.iHojaActual, 1);
        EXPECT_EQ(f.txtPag.text(), "1/8");
        // Eight clicks from page 1 would reach past page 8; paging stops at the last page.
        for (int i = 0; i < 8; ++i) f.tlbPrevia.userClickButton(3);
        EXPECT_EQ(f.iHojaActual, 8);
        EXPECT_EQ(f.txtPag.text(), "8/8");
        EXPECT_TRUE(f.picPrevia[7].visible());
        f.tlbPrevia.userClickButton(2);
        EXPECT_EQ(f.txtPag.text(), "7/8");
    });
}

TEST_F(PreviewWindow, pMostrarLeavesExactlyThatPageAtTheCorner) {
    auto& v = openPreview(numberedPages());
    showModally(v, [](frmVPrevia& f) {
        // Moves page 3 and the scroll bar away from rest, so pMostrar has both to reset.
        f.picPrevia[2].move(500, -700);
        f.vsbPic.setValue(1000);
        f.pMostrar(3);
        EXPECT_EQ(visiblePages(f), 1);
        EXPECT_TRUE(f.picPrevia[2].visible());
        EXPECT_EQ(f.picPrevia[2].left(), 0);
        EXPECT_EQ(f.picPrevia[2].top(), 0);
        EXPECT_EQ(f.vsbPic.value(), 0);
        EXPECT_EQ(f.hsbPrevia.value(), 0);
        EXPECT_EQ(f.iHojaActual, 3);
    });
}

TEST_F(PreviewWindow, PrintingFromThePreviewPrintsTheSentDeclarationAgainAndSalirCloses) {
    auto& v = openPreview(numberedPages());
    // The detail row's value 999 is what the print picks up as sTelefono.
    makeSent("0002");
    hdet("0002", "028", "999");
    showModally(v, [](frmVPrevia& f) {
        // Each press of button 4 prints once, giving two spool files, two SPOOL rows and two ended
        // documents.
        f.tlbPrevia.userClickButton(4);
        f.tlbPrevia.userClickButton(4);
        EXPECT_EQ(f.sDestino, "IMPRIMIR");
        EXPECT_EQ(f.sTelefono, "999");
        f.tlbPrevia.userClickButton(5);
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(rptFiles(), (std::vector<std::string>{"00000001.PRN", "00000002.PRN"}));
    EXPECT_EQ(spoolRows(), 2);
    EXPECT_EQ(printerSurface().documentsEnded(), 2);
    // The pages keep what the preview drew.
    EXPECT_NE(v.picPrevia[0].drawing().dump().find("HOJA 1"), std::string::npos);
}

TEST_F(PreviewWindow, APrintNeverLoadsTheWindow) {
    auto& v = openPreview(numberedPages());
    // pImprimir on a window never shown prints straight to the printer, without counting pages
    // into iTotalHojas or drawing into the picture boxes.
    v.pImprimir();
    EXPECT_FALSE(v.isLoaded());
    EXPECT_EQ(v.iTotalHojas, 0);
    EXPECT_EQ(v.txtPag.text(), "");
    v.picPrevia.forEach([](int, forms::PictureBox& p) { EXPECT_TRUE(p.drawing().empty()); });
    EXPECT_EQ(printerSurface().documentsEnded(), 1);
    EXPECT_TRUE(platform.modalForms().empty());
    EXPECT_TRUE(platform.pointerHistory().empty());
}

TEST_F(PreviewWindow, AFailingCountTellsWhyAndTheWindowDoesNotOpen) {
    // Dropping the table makes the page count's query fail. The window must then stay closed and
    // give one critical message naming the table.
    base().execute("DROP TABLE F938NODOMIC");
    auto& v = openPreview(numberedPages());
    showModally(v);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_NE(platform.lastMessage().prompt.find("F938NODOMIC"), std::string::npos);
    EXPECT_EQ(platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_TRUE(platform.modalForms().empty());
    EXPECT_FALSE(v.isLoaded());
    EXPECT_TRUE(v.picPrevia[0].drawing().empty());
}

// The opener with the program's pages: the header, then the pages with
// their breaks, one printed page per page counted.
TEST_F(PreviewWindow, TheProgramsPagesThroughTheOpener) {
    // Registers the window so that ImprimirDeclaracion can open or print it.
    printout::registerReportWindow(state());
    const core::DeclarationRow hasRow{kRuc, "EMPRESA DEMO S.A.", "2000", "0938"};
    // Option 2 prints. With annexes the spool file holds the header and then 7 page breaks, that
    // is 8 pages, and the SPOOL row carries report code RPJ003.
    core::ImprimirDeclaracion(2, true, false, hasRow);
    const std::string spool = bytes("00000001.PRN");
    EXPECT_TRUE(spool.starts_with(kHeader4));
    std::size_t breaks = 0;
    for (std::size_t at = 0; (at = spool.find("\r\npNuevaHoja\r\n", at)) != std::string::npos; ++at)
        ++breaks;
    EXPECT_EQ(breaks, 7u);
    EXPECT_EQ(printerSurface().pagesEnded() + 1, 8);
    EXPECT_EQ(base().query("SELECT CodRep FROM SPOOL")[0].text(), "RPJ003");

    core::ImprimirDeclaracion(2, false, false, hasRow);
    // pagesEnded is cumulative: the first print ended 7 pages, and without annexes this one ends 4
    // more, that is 5 pages.
    EXPECT_EQ(printerSurface().pagesEnded() - 7 + 1, 5);

    platform.onModal("frmVPrevia", [](forms::Form& f) {
        EXPECT_EQ(static_cast<frmVPrevia&>(f).txtPag.text(), "1/5");
    });
    // Option 1 opens the preview instead; it shows 1/5 and raises no message.
    core::ImprimirDeclaracion(1, false, false, hasRow);
    EXPECT_EQ(platform.modalForms(), std::vector<std::string>{"frmVPrevia"});
    EXPECT_TRUE(platform.messages().empty());
}

}  // namespace
}  // namespace preview_test
