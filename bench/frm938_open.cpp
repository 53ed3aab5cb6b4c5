// Opening the declaration form as the user waits for it: a new declaration
// built and set up to its activation without a window, then in an offscreen
// window up to its first paint, and switching its main tab. Compare with
// BM_ShowDeclarationSizedForm of qt_rendering (a bare form of that size).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/app_state.h"
#include "suite/esquema.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "tests/support/test_platform.h"
#include "platform/qt/qt_platform.h"
#include "suite/utilitarios.h"

namespace {

QApplication& app() {
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "frm938_open";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// The program's state over a small suite database with the lists the
// set-up reads.
struct Program {
    explicit Program(forms::Platform& platform) {
        dir = std::filesystem::temp_directory_path() /
              ("frm938_open_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        state.gDB = db::Database::create((dir / "suite.db").string());
        suite::CrearEsquema(*state.gDB);
        state.gUtil = std::make_unique<suite::cUtilitarios>();
        state.gUsuario = "DEMO";
        state.gPeriodo = "2000";
        state.gFormulario = "0938";
        state.platform = &platform;
        const char* rows[][3] = {{"975", "200012", "105.3"}, {"030", "01", "LIMA"},
                                 {"978", "01", "ACCIONISTA"}, {"976", "9589", "PERU"},
                                 {"004", "02", "BANCO UNO"}};
        for (auto& r : rows)
            state.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                               {r[0], r[1], r[2]});
        for (int i = 0; i < 50; ++i)
            state.gDB->execute(
                "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
                "VALUES (6, ?, '', ?, 'DEMO')",
                {std::to_string(20100000000LL + i), "EMPRESA " + std::to_string(i)});
        core::install(&state);
    }
    ~Program() {
        core::install(nullptr);
        state.gDB.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    core::AppState state;
};

void BM_OpenNewDeclarationHeadless(benchmark::State& st) {
    forms::TestPlatform platform;
    Program program(platform);
    for (auto _ : st) {
        declaration::Frm938 form(platform, program.state);
        form.load();
        form.fireActivate();
        benchmark::DoNotOptimize(form.CmbRuc.listCount());
    }
}
BENCHMARK(BM_OpenNewDeclarationHeadless)->Unit(benchmark::kMillisecond);

void BM_OpenNewDeclarationToFirstPaint(benchmark::State& st) {
    app();
    qtui::QtPlatform platform;
    Program program(platform);
    for (auto _ : st) {
        auto form = std::make_unique<declaration::Frm938>(platform, program.state);
        form->show();
        if (QWidget* w = platform.renderer().windowOf(*form)) w->repaint();
        form->unload();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenNewDeclarationToFirstPaint)->Unit(benchmark::kMillisecond);

// The user clicks a main tab's header and the tab is painted.
void tabSwitch(benchmark::State& st, int from, int to) {
    app();
    qtui::QtPlatform platform;
    Program program(platform);
    declaration::Frm938 form(platform, program.state);
    form.show();
    QWidget* w = platform.renderer().windowOf(form);
    for (auto _ : st) {
        form.SSTab1.userSelectTab(from);
        st.PauseTiming();
        if (w) w->repaint();
        st.ResumeTiming();
        form.SSTab1.userSelectTab(to);
        if (w) w->repaint();
    }
    form.unload();
}
void BM_TabSwitch0To1(benchmark::State& st) { tabSwitch(st, 0, 1); }
void BM_TabSwitch1To5(benchmark::State& st) { tabSwitch(st, 1, 5); }
BENCHMARK(BM_TabSwitch0To1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabSwitch1To5)->Unit(benchmark::kMillisecond);

}  // namespace
