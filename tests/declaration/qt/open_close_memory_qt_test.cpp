// Opening and closing the declaration form and the preview again and again,
// in real widgets, leaves the heap as it found it: a window that kept
// anything alive after closing would grow it at every cycle.
#include <malloc.h>

#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmapCache>

#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "printout/frm_v_previa.h"
#include "printout/paginas_reporte.h"
#include "suite/demo_suite.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace {

// Bytes the program holds on the heap now. The style's pixmap cache is
// emptied first: it keeps pictures of painted controls up to its own fixed
// limit, and each new window's palette gives them new keys.
std::size_t heapInUse() {
    QPixmapCache::clear();
    return mallinfo2().uordblks;
}

class OpenCloseMemory : public testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        const suite::SuiteDemo demo = suite::EscribirSuiteDemo(
            (dir.path() / "suite").string(), (dir.path() / "windows").string());
        core::install(&state);
        state.platform = &platform;
        state.gPeriodo = "2000";
        state.gFormulario = "0938";
        state.gUsuario = demo.usuario;
        state.gSysPath = demo.sysPath;
        state.gBaseDatos = demo.baseDatos;
        state.gDB = db::Database::open(demo.baseDatos);
        state.gUtil = std::make_unique<suite::cUtilitarios>();
    }
    void TearDown() override {
        state.gDB.reset();
        core::install(nullptr);
    }

    // One cycle as the user makes it: the form opened and closed, then the
    // preview of a declaration opened and closed.
    void cycle() {
        {
            declaration::Frm938 form(platform, state);
            form.show();
            QApplication::processEvents();
            form.unload();
        }
        QApplication::processEvents();
        {
            printout::frmVPrevia preview(platform, state, printout::PaginasDelPrograma());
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

    TempDir dir;
    qtui::QtPlatform platform;
    core::AppState state;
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
