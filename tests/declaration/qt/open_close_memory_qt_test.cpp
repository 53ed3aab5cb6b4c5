// Opening and closing the declaration form and the preview again and again,
// in real widgets, leaves the heap as it found it: a window that kept
// anything alive after closing would grow it at every cycle.
#include <malloc.h>

#include <cstddef>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmapCache>

#include "declaration/frm938.h"
#include "printout/frm_v_previa.h"
#include "printout/report_pages.h"
#include "tests/declaration/qt/demo_qt_fixture.h"

namespace {

// Bytes the program holds on the heap now. The style's pixmap cache is
// emptied first: it keeps pictures of painted controls up to its own fixed
// limit, and each new window's palette gives them new keys.
std::size_t heapInUse() {
    QPixmapCache::clear();
    return mallinfo2().uordblks;
}

class OpenCloseMemory : public declaration_qt::DemoSuiteQt {
protected:
    // One cycle as the user makes it: the form opened and closed, then the
    // preview of a declaration opened and closed.
    void cycle() {
        {
            declaration::Frm938 form(platform, state());
            form.show();
            QApplication::processEvents();
            form.unload();
        }
        QApplication::processEvents();
        {
            printout::frmVPrevia preview(platform, state(), printout::programPages());
            preview.sRuc = "20100070970";
            preview.sPeriodo = "2000";
            preview.sFormulario = "0938";
            preview.sCodReporte = "RPJ001";
            preview.show();
            QApplication::processEvents();
            preview.unload();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

};

TEST_F(OpenCloseMemory, FiftyCyclesOfTheFormAndThePreviewDoNotGrowTheHeap) {
    // The first cycles fill the caches meant to stay (fonts, styles, statements).
    for (int i = 0; i < 5; ++i) cycle();
    const std::size_t before = heapInUse();
    for (int i = 0; i < 50; ++i) cycle();
    const std::size_t after = heapInUse();
    // A window kept per cycle would cost far more than this margin.
    constexpr std::size_t kMargin = 2u << 20;
    EXPECT_LT(after, before + kMargin) << "heap " << before << " -> " << after << " bytes";
}

}  // namespace
