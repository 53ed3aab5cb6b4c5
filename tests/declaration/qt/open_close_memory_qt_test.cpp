// Opening and closing the declaration form and the preview again and again,
// in real widgets, leaves the heap as it found it: a window that kept
// anything alive after closing would grow it at every cycle.
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The heap's growth per cycle: the slope of the least-squares line through
// the heap in use after each cycle. A total over few cycles cannot tell a
// few bytes kept per cycle from the caches' noise; a slope over many can.
double growthPerCycle(const std::vector<double>& heap) {
    const double n = static_cast<double>(heap.size());
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (std::size_t i = 0; i < heap.size(); ++i) {
        const double x = static_cast<double>(i);
        sumX += x, sumY += heap[i], sumXY += x * heap[i], sumXX += x * x;
    }
    return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}

// The desktop style names the pictures it caches after the palette's
// identity, and the pixmap cache keeps every name it was given, even
// emptied: new palettes in every window kept about 3.8 KB a cycle.
// The thread's cache of freed blocks counts as in use and fills for
// hundreds of cycles, so ctest runs this program without it
// (GLIBC_TUNABLES=glibc.malloc.tcache_count=0).
TEST_F(OpenCloseMemory, TheFormAndThePreviewOpenedAndClosedKeepNothingPerCycle) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    ASSERT_TRUE(tunables && std::strstr(tunables, "glibc.malloc.tcache_count=0"))
        << "run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0, as ctest does";
    for (int i = 0; i < 10; ++i) cycle();
    std::vector<double> heap;
    for (int i = 0; i < 200; ++i) {
        cycle();
        heap.push_back(static_cast<double>(heapInUse()));
    }
    // A kept window costs hundreds of kilobytes a cycle, a kept connection
    // or registry row tens of bytes: anything steady is a fault.
    constexpr double kNoise = 64;
    EXPECT_LT(growthPerCycle(heap), kNoise)
        << "heap " << heap.front() << " -> " << heap.back() << " bytes over " << heap.size() << " cycles";
}

}  // namespace
