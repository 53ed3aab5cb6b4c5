// Opening the declaration form as the user waits for it: a new declaration
// built and set up to its activation without a window, then in an offscreen
// window up to its first paint ("Nueva"), the demo's stored declaration
// opened to its first paint ("Modificar"), and switching its main tab. Compare with
// BM_BareDeclarationFormToFirstPaint (bare Qt widgets for the same controls,
// the floor, run here too so that the ratio comes from one run). A window
// makes the widgets of a page when it is first shown: BM_FirstShowOfTab
// times that per tab beside BM_BareFirstShowOfTab, and
// BM_OpenNewDeclarationAndVisitEveryTab counts it too.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <functional>
#include <vector>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/bare_copy.h"
#include "bench/installed_state.h"
#include "core/app_state.h"
#include "suite/schema.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "tests/support/test_platform.h"
#include "bench/offscreen_app.h"
#include "platform/qt/qt_platform.h"
#include "suite/utilitarios.h"
#include "suite/demo_suite.h"
#include "apps/velmora-demo/demo_declaration.h"

namespace {

using benchqt::app;
using benchqt::BenchPlatform;

// The program's state over a small suite database with the lists the
// set-up reads.
struct Program : bench::InstalledState {
    explicit Program(forms::Platform& platform) : InstalledState("frm938_open") {
        createSuite(platform);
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
};

// The offscreen application, the real window platform and the program's
// state over the small suite: where the real-window benchmarks start.
struct Windows {
    QApplication& application = app();
    BenchPlatform platform;
    Program program{platform};
};

// A declaration form of `state` (a new declaration unless `set` says
// otherwise) shown, its window painted; `window` is that window.
std::unique_ptr<declaration::Frm938> openForm(qtui::QtPlatform& platform, core::AppState& state, QWidget*& window,
                                              const std::function<void(declaration::Frm938&)>& set = {}) {
    auto form = std::make_unique<declaration::Frm938>(platform, state);
    if (set) set(*form);
    form->show();
    window = platform.renderer().windowOf(*form);
    if (window) window->repaint();
    return form;
}

// Unloads the form and lets Qt delete its window before the next run.
void closeForm(std::unique_ptr<declaration::Frm938>& form) {
    form->unload();
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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

// The floor of the opening: bare Qt widgets for the controls a new
// declaration's window shows (its first tab), shown and painted once.
void BM_BareDeclarationFormToFirstPaint(benchmark::State& st) {
    app();
    forms::TestPlatform headless;
    Program program(headless);
    declaration::Frm938 model(headless, program.state);
    model.load();
    model.fireActivate();
    for (auto _ : st) {
        benchforms::BareCopy copy(model);
        copy.window().show();
        copy.window().repaint();
        st.counters["widgets"] = static_cast<double>(copy.window().findChildren<QWidget*>().size());
    }
}
BENCHMARK(BM_BareDeclarationFormToFirstPaint)->Unit(benchmark::kMillisecond);

// The general data of a new declaration filled so that the first tab may
// be left: a taxpayer, a telephone and the regime questions answered.
void fillFirstTab(declaration::Frm938& form) {
    form.CmbRuc.setListIndex(0);
    form.TxtTelefono.setText("4411223");
    for (auto* answers : {&form.OptLeyAmazonia, &form.OptUbicAmazonia, &form.OptDomFiscal,
                          &form.OptZona})
        (*answers)[0].setValue(true);
}

void BM_OpenNewDeclarationToFirstPaint(benchmark::State& st) {
    Windows windows;
    for (auto _ : st) {
        QWidget* w = nullptr;
        auto form = openForm(windows.platform, windows.program.state, w);
        if (w) st.counters["widgets"] = static_cast<double>(w->findChildren<QWidget*>().size());
        closeForm(form);
    }
}
BENCHMARK(BM_OpenNewDeclarationToFirstPaint)->Unit(benchmark::kMillisecond);

// "Modificar": the demo's stored declaration (both registers and two
// assistants' rows) opened, loaded and painted; its floor
// (BM_BareStoredDeclarationToFirstPaint) reads the same rows.
struct StoredDeclaration : bench::InstalledState {
    explicit StoredDeclaration(forms::Platform& platform) : InstalledState("frm938_stored") {
        const suite::SuiteDemo suite =
            suite::WriteSuiteDemo((dir / "suite").string(), (dir / "win").string());
        velmora_demo::writeDemoDeclaration(suite);
        velmora_demo::fillDemoState(state, suite, platform);
        core::install(&state);
        ruc = velmora_demo::demoDeclarationRuc();
    }
    std::string ruc;
};

void BM_OpenStoredDeclarationToFirstPaint(benchmark::State& st) {
    app();
    BenchPlatform platform;
    StoredDeclaration stored(platform);
    for (auto _ : st) {
        QWidget* w = nullptr;
        auto form = openForm(platform, stored.state, w, [&](declaration::Frm938& f) {
            f.iAccion = 1;
            f.sRuc = stored.ruc;
        });
        if (form->TxtValor.text(146).empty() || !platform.message.empty()) {
            st.SkipWithError(("the stored declaration did not open: " + platform.message).c_str());
            break;
        }
        closeForm(form);
    }
}
BENCHMARK(BM_OpenStoredDeclarationToFirstPaint)->Unit(benchmark::kMillisecond);

// The floor of "Modificar": the stored declaration's rows read on bare
// SQLite (its taxpayer, header, boxes and registers, each by its key), each
// amount grouped by thousands into its box of a bare copy of the loaded form,
// which is shown and painted.
std::string grouped(const char* v) {
    char* end = nullptr;
    const double number = std::strtod(v, &end);
    if (end == v) return v;
    std::string digits = std::to_string(std::llabs(std::llround(number)));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return (number <= -0.5 ? "-" : "") + digits;
}

// Steps `sql` with the declaration's key; `row` takes each row.
template <class Row>
bool eachRow(sqlite3* h, const char* sql, const std::vector<std::string>& key, Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), key[i].c_str(), -1, SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

const char* text(sqlite3_stmt* stmt, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return t ? t : "";
}

void BM_BareStoredDeclarationToFirstPaint(benchmark::State& st) {
    app();
    forms::TestPlatform headless;
    StoredDeclaration stored(headless);
    declaration::Frm938 model(headless, stored.state);
    model.iAccion = 1;
    model.sRuc = stored.ruc;
    model.load();
    model.fireActivate();
    if (model.TxtValor.text(146).empty()) {
        st.SkipWithError("the stored declaration did not load into the model");
        return;
    }
    sqlite3* h = stored.state.gDB->handle();
    const std::vector<std::string> key{stored.ruc, stored.state.gPeriodo, stored.state.gFormulario};
    const char* const registers[] = {
        "SELECT * FROM CAB WHERE doc_id_d = ?1 AND Tip_doc_d = 6 AND periodo = ?2 AND Formulario = ?3",
        "SELECT * FROM F938NODOMIC WHERE doc_id_d = ?1 AND Tip_doc_d = 6 AND periodo = ?2 AND Formulario = ?3",
        "SELECT * FROM F938PTCEA WHERE doc_id_d = ?1 AND Tip_doc_d = 6 AND periodo = ?2 AND Formulario = ?3",
        "SELECT * FROM ACTA WHERE doc_id_d = ?1 AND Tip_doc_d = 6 AND periodo = ?2 AND Formulario = ?3"};
    for (auto _ : st) {
        std::vector<std::string> cells;
        const auto keepRow = [&](sqlite3_stmt* stmt) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) cells.emplace_back(text(stmt, c));
        };
        bool ok = eachRow(h, "SELECT Nombre FROM CONT WHERE Tip_doc_d = 6 AND Doc_id_d = ?1", {stored.ruc}, keepRow);
        for (const char* sql : registers) ok = eachRow(h, sql, key, keepRow) && ok;
        std::map<const forms::Control*, QString> texts;
        std::size_t boxes = 0;
        ok = eachRow(h,
                     "SELECT Casilla, i_valor FROM DET WHERE doc_id_d = ?1 AND Tip_doc_d = 6 AND periodo = ?2"
                     " AND Formulario = ?3 ORDER BY Casilla",
                     key,
                     [&](sqlite3_stmt* stmt) {
                         ++boxes;
                         const int n = std::atoi(text(stmt, 0));
                         if (model.TxtValor.exists(n))
                             texts[&model.TxtValor(n)] = QString::fromStdString(grouped(text(stmt, 1)));
                     }) &&
             ok;
        benchforms::BareCopy copy(model, std::move(texts));
        copy.window().show();
        copy.window().repaint();
        if (!ok || boxes == 0 || cells.empty()) {
            st.SkipWithError("the floor did not read the stored declaration");
            break;
        }
    }
}
BENCHMARK(BM_BareStoredDeclarationToFirstPaint)->Unit(benchmark::kMillisecond);

// Opened, then every main tab shown once in the order a user fills them:
// the pages' widgets are made as they are first shown.
void BM_OpenNewDeclarationAndVisitEveryTab(benchmark::State& st) {
    Windows windows;
    BenchPlatform& platform = windows.platform;
    for (auto _ : st) {
        QWidget* w = nullptr;
        auto form = openForm(platform, windows.program.state, w);
        fillFirstTab(*form);
        for (int tab = 1; tab < 6; ++tab) {
            form->SSTab1.userSelectTab(tab);
            if (w) w->repaint();
        }
        if (form->SSTab1.tab() != 5 || !platform.message.empty()) {
            st.SkipWithError(("the tabs were not all shown: " + platform.message).c_str());
            break;
        }
        closeForm(form);
    }
}
BENCHMARK(BM_OpenNewDeclarationAndVisitEveryTab)->Unit(benchmark::kMillisecond);

// The user clicks a main tab's header and the tab is painted (every page
// was shown once before the timing).
void tabSwitch(benchmark::State& st, int from, int to) {
    Windows windows;
    BenchPlatform& platform = windows.platform;
    declaration::Frm938 form(platform, windows.program.state);
    form.show();
    fillFirstTab(form);
    QWidget* w = platform.renderer().windowOf(form);
    for (int tab = 1; tab < 6; ++tab) form.SSTab1.userSelectTab(tab);
    for (auto _ : st) {
        form.SSTab1.userSelectTab(from);
        st.PauseTiming();
        if (w) w->repaint();
        st.ResumeTiming();
        form.SSTab1.userSelectTab(to);
        if (w) w->repaint();
        if (form.SSTab1.tab() != to || !platform.message.empty()) {
            st.SkipWithError(("the tab did not change: " + platform.message).c_str());
            break;
        }
    }
    form.unload();
}
void BM_TabSwitch0To1(benchmark::State& st) { tabSwitch(st, 0, 1); }
void BM_TabSwitch1To5(benchmark::State& st) { tabSwitch(st, 1, 5); }
BENCHMARK(BM_TabSwitch0To1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabSwitch1To5)->Unit(benchmark::kMillisecond);

// The first show of each main tab of a new declaration, as the user clicks
// its header: the earlier tabs were shown once before (tab 1 runs the first
// tab's checks), the window is painted up to date, and the time runs from
// the click to the tab painted. Beside it the floor: the same tab's controls
// made as bare Qt widgets on a bare tab widget, shown and painted.
void settle(QWidget* w) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (w) w->repaint();
}

// The user's click on a main tab's header.
void clickHeader(qtui::QtPlatform& platform, declaration::Frm938& form, int tab) {
    QWidget* area = platform.renderer().widgetOf(form.SSTab1);
    auto* bar = area ? area->findChild<QTabBar*>() : nullptr;
    if (!bar) return;
    const QRect header = bar->property("headerRects").toList().value(tab).toRect();
    QTest::mouseClick(bar, Qt::LeftButton, {}, header.center());
}

void firstShowOfTab(benchmark::State& st) {
    const int tab = static_cast<int>(st.range(0));
    Windows windows;
    BenchPlatform& platform = windows.platform;
    for (auto _ : st) {
        QWidget* w = nullptr;
        auto form = openForm(platform, windows.program.state, w);
        settle(w);
        fillFirstTab(*form);
        for (int t = 1; t < tab; ++t) {
            clickHeader(platform, *form, t);
            settle(w);
        }
        settle(w);
        const auto t0 = std::chrono::steady_clock::now();
        clickHeader(platform, *form, tab);
        if (w) w->repaint();
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (form->SSTab1.tab() != tab || !platform.message.empty()) {
            st.SkipWithError(("the tab was not shown: " + platform.message).c_str());
            break;
        }
        form->unload();
        form.reset();
        settle(nullptr);
    }
}
BENCHMARK(firstShowOfTab)->Name("BM_FirstShowOfTab")->DenseRange(1, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor takes the same click on its bare tab widget's header: the
// click selects the tab in the model (for the second tab, the first tab's
// checks), makes the tab's bare widgets and the tab is painted.
void bareFirstShowOfTab(benchmark::State& st) {
    const int tab = static_cast<int>(st.range(0));
    app();
    forms::TestPlatform headless;
    Program program(headless);
    for (auto _ : st) {
        declaration::Frm938 model(headless, program.state);
        model.load();
        model.fireActivate();
        benchforms::BareCopy copy(model);
        QTabWidget* tabs = copy.tabWidget(model.SSTab1);
        if (!tabs) {
            st.SkipWithError("the bare copy has no main tabs");
            break;
        }
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&](int shown) {
            model.SSTab1.userSelectTab(shown);
            copy.showTab(model.SSTab1, shown);
        });
        const auto click = [&](int t) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(t).center());
        };
        copy.window().show();
        settle(&copy.window());
        fillFirstTab(model);
        for (int t = 1; t < tab; ++t) {
            click(t);
            settle(&copy.window());
        }
        settle(&copy.window());
        headless.clearMessages();
        const auto t0 = std::chrono::steady_clock::now();
        click(tab);
        copy.window().repaint();
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (model.SSTab1.tab() != tab || tabs->currentIndex() != tab || !headless.messages().empty()) {
            st.SkipWithError("the floor's tab was not shown");
            break;
        }
    }
}
BENCHMARK(bareFirstShowOfTab)->Name("BM_BareFirstShowOfTab")->DenseRange(1, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A keystroke as the user meets it: the key reaches the widget, runs its way
// through the form (key filter, change, recalculation), then what the event
// loop does next: the events the key posted, among them the paint of what
// changed on the screen and its flush (the widgets the key changed, not the
// whole window). The keys: nine digits, then nine Backspaces into box 300.
// The floor: a bare QLineEdit alone in a window, taking the same keys and
// painted the same way. A line edit repaints its frame at each key while
// the form's boxes are several-line edits (for their right alignment),
// which repaint only their text area: a bare one of those is measured too.
// All three take their keys in turn in one run (each in its active window),
// so that a busy machine weighs on them alike.
const std::vector<int> kKeys = [] {
    std::vector<int> keys;
    for (char c : std::string("150000000")) keys.push_back(c);
    keys.insert(keys.end(), 9, Qt::Key_Backspace);
    return keys;
}();

void pressAndPaint(QWidget& box, int key) {
    if (key == Qt::Key_Backspace)
        QTest::keyClick(&box, Qt::Key_Backspace);
    else
        QTest::keyClick(&box, static_cast<char>(key));
    QCoreApplication::sendPostedEvents();
}

// Counts paints: the flush must have painted the box.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Whether a key and the flush paint `box` (or its text area).
bool paintsAfterAKey(QWidget& box) {
    PaintCounter counter;
    QList<QWidget*> parts = box.findChildren<QWidget*>();
    parts.append(&box);
    for (QWidget* w : parts) w->installEventFilter(&counter);
    pressAndPaint(box, '7');
    pressAndPaint(box, Qt::Key_Backspace);
    for (QWidget* w : parts) w->removeEventFilter(&counter);
    return counter.paints >= 2;
}

struct KeyTimes {
    std::vector<double> perKey;
    void time(QWidget& box, int key) {
        const auto t0 = std::chrono::steady_clock::now();
        pressAndPaint(box, key);
        const auto t1 = std::chrono::steady_clock::now();
        perKey.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    void report(benchmark::State& st, const std::string& name) {
        std::sort(perKey.begin(), perKey.end());
        st.counters[name + "_median_us"] = perKey[perKey.size() / 2];
        st.counters[name + "_p99_us"] = perKey[perKey.size() * 99 / 100];
    }
};

// A bare edit alone in a window of the form's size, shown on the screen.
template <class Edit>
struct Bare {
    Bare() : box(&window) {
        window.resize(800, 600);
        box.setGeometry(400, 100, 120, 20);
        window.show();
        box.setFocus();
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
    Edit box;
    bool exposed = false;
};

void BM_KeystrokeInAnAmountBox(benchmark::State& st) {
    Windows windows;
    BenchPlatform& platform = windows.platform;
    declaration::Frm938 form(platform, windows.program.state);
    form.show();
    fillFirstTab(form);
    form.SSTab1.userSelectTab(1);
    QWidget* window = platform.renderer().windowOf(form);
    QWidget* box = platform.renderer().widgetOf(form.TxtValor(300));
    Bare<QLineEdit> bare;
    Bare<QPlainTextEdit> bareMulti;
    bool ready = window && box && box->isVisible() && platform.message.empty() &&
                 QTest::qWaitForWindowExposed(window) && bare.exposed && bareMulti.exposed;
    if (ready) {
        box->setFocus();
        const std::string before = form.TxtValor.text(300);
        QTest::keyClick(box, '7');
        ready = form.TxtValor.text(300) != before;
        QTest::keyClick(box, Qt::Key_Backspace);
        ready = ready && paintsAfterAKey(*box) && paintsAfterAKey(bare.box) &&
                paintsAfterAKey(bareMulti.box);
    }
    if (!ready) {
        st.SkipWithError(("box 300 is not shown or does not take keys: " + platform.message).c_str());
        form.unload();
        return;
    }
    // Each takes its keys in the active window, as a user types.
    KeyTimes product, floor, sameWidget;
    const auto typeInto = [&](QWidget& edit, KeyTimes& times) {
        st.PauseTiming();
        edit.window()->activateWindow();
        const bool active = QTest::qWaitForWindowActive(edit.window());
        st.ResumeTiming();
        for (int key : kKeys) times.time(edit, key);
        return active && edit.hasFocus();
    };
    for (auto _ : st) {
        if (!typeInto(*box, product) || !typeInto(bare.box, floor) ||
            !typeInto(bareMulti.box, sameWidget)) {
            st.SkipWithError("a window did not take the focus");
            break;
        }
    }
    if (!platform.message.empty()) st.SkipWithError(platform.message.c_str());
    product.report(st, "form");
    floor.report(st, "bare_line");
    sameWidget.report(st, "bare_multi");
    form.unload();
}
BENCHMARK(BM_KeystrokeInAnAmountBox)->Unit(benchmark::kMillisecond);

}  // namespace
