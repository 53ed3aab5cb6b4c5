// The declaration lists as the user waits for them: each list window opened
// over 1,000 and 10,000 rows, offscreen with the program's renderer, up to
// its first paint. Beside each, its floor: the same rows read by the same
// query (every column's bytes) and shown in a bare QTableView over a
// QAbstractTableModel, which keeps the bytes read in one buffer and makes a
// cell's text when the view asks for it, in a window of the same size. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so
// that product and floor share the machine's load.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QMessageLogContext>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/installed_state.h"
#include "core/app_state.h"
#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/declaration_lists.h"
#include "declaration/frm938.h"
#include "declaration/frm938_design_builder.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/tab_control.h"
#include "bench/offscreen_app.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"

namespace {

// The offscreen platform warns, for every window it shows, that it cannot
// pass size hints on: hundreds of lines that say nothing of the figures.
// That one warning is dropped; every other message goes where it went.
constexpr const char* kSizeHintsWarning = "This plugin does not support propagateSizeHints()";
QtMessageHandler& previousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}
void DropSizeHintsWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message == QLatin1String(kSizeHintsWarning)) return;
    if (previousHandler()) previousHandler()(type, context, message);
}
[[maybe_unused]] const bool kSizeHintsWarningDropped = [] {
    previousHandler() = qInstallMessageHandler(DropSizeHintsWarning);
    return true;
}();

using benchqt::app;
using benchqt::BenchPlatform;

std::string Ruc(int i) { return std::to_string(20000000000LL + i); }

// A suite database in a folder of its own with the program state
// installed; `fill` writes the benchmark's rows in one transaction.
struct SuiteDb : bench::InstalledState {
    SuiteDb(const std::string& name, forms::Platform& platform, const std::function<void(db::Database&)>& fill)
        : InstalledState(name) {
        createSuite(platform);
        core::install(&state);
        db::Transaction tx(*state.gDB);
        fill(*state.gDB);
        tx.commit();
    }
};

// A suite of `rows` taxpayers, each with a registered declaration and a
// sending.
struct Suite : SuiteDb {
    Suite(int rows, forms::Platform& platform)
        : SuiteDb("list_windows_" + std::to_string(rows), platform, [rows](db::Database& db) {
              for (int i = 0; i < rows; ++i) {
                  const std::string ruc = Ruc(i);
                  db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, ?, ?, 'DEMO')",
                             {ruc, "CONTRIBUYENTE DE PRUEBA NUMERO " + ruc});
                  db.execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado)"
                             " VALUES (?, 6, '2000', '0938', ?)", {ruc, i % 2 ? 1 : 9});
                  db.execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, estado,"
                             " norden, FEC_ENV, CONTROL) VALUES (?, 6, '2000', '0938', '1', 1, ?, ?, ?)",
                             {ruc, static_cast<double>(1000200000 + i), "2001-03-26",
                              std::to_string(7304000 + i)});
              }
          }) {}
    // A row changed since the last opening: the list must be read anew.
    void touch() { state.gDB->execute("UPDATE CAB SET estado = estado WHERE rowid = 1"); }
};

template <class Form>
void openList(benchmark::State& st, int option, const std::function<void(Form&)>& set) {
    app();
    BenchPlatform platform;
    Suite suite(static_cast<int>(st.range(0)), platform);
    suite.state.gOpcionMenu = option;
    for (auto _ : st) {
        st.PauseTiming();
        suite.touch();
        st.ResumeTiming();
        auto form = std::make_unique<Form>(platform);
        set(*form);
        form->show();
        if (QWidget* w = platform.renderer().windowOf(*form)) w->repaint();
        if (form->grdContrib.rowCount() != st.range(0) || !platform.message.empty()) {
            st.SkipWithError(("the list is not whole: " + platform.message).c_str());
            break;
        }
        st.PauseTiming();
        form->unload();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        st.ResumeTiming();
    }
}

void BM_RegisteredList(benchmark::State& st) {
    openList<core::FrmContAbrir>(st, 0, [](core::FrmContAbrir& f) { f.iOpcion = 1; });
}
void BM_SentList(benchmark::State& st) {
    openList<core::FrmContAbrirEnv>(st, 1, [](core::FrmContAbrirEnv&) {});
}

// The floor's rows: every column's bytes as read, one after another in one
// buffer, turned into text only when the view asks for a cell, as a bare
// model over the rows read does (a view asks for the rows it shows, not for
// every row).
class Rows : public QAbstractTableModel {
public:
    // `ends[i]` is where cell i's bytes end in `bytes`, row by row.
    Rows(std::vector<std::string> heads, std::string bytes, std::vector<std::size_t> ends, int columns)
        : heads_(std::move(heads)), bytes_(std::move(bytes)), ends_(std::move(ends)), columns_(columns) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override {
        return columns_ ? static_cast<int>(ends_.size()) / columns_ : 0;
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return columns_; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const auto cell = static_cast<std::size_t>(i.row() * columns_ + i.column());
        const std::size_t from = cell ? ends_[cell - 1] : 0;
        return QString::fromUtf8(bytes_.data() + from, static_cast<qsizetype>(ends_[cell] - from));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
        return QString::fromStdString(heads_[static_cast<std::size_t>(s)]);
    }

private:
    std::vector<std::string> heads_;
    std::string bytes_;
    std::vector<std::size_t> ends_;
    int columns_;
};

// The bare floor of a list: `query` read on `h` (after `touch`, untimed)
// and shown in a QTableView in a window of `size`; `alsoShown` reads and
// adds what the window shows beside the list.
void floorList(benchmark::State& st, const core::SqlQuery& query, QSize size, sqlite3* h,
               const std::function<void()>& touch,
               const std::function<void(sqlite3*, QVBoxLayout&)>& alsoShown = {}) {
    for (auto _ : st) {
        st.PauseTiming();
        touch();
        st.ResumeTiming();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, query.sql.c_str(), -1, &stmt, nullptr);
        for (std::size_t i = 0; i < query.params.size(); ++i) {
            const std::string v = query.params[i].text();
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), v.c_str(), -1, SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(stmt);
        std::vector<std::string> heads;
        for (int c = 0; c < columns; ++c) heads.emplace_back(sqlite3_column_name(stmt, c));
        std::string bytes;
        std::vector<std::size_t> ends;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                if (text) bytes.append(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                ends.push_back(bytes.size());
            }
        }
        sqlite3_finalize(stmt);
        auto window = std::make_unique<QWidget>();
        window->resize(size);
        auto* layout = new QVBoxLayout(window.get());
        auto* table = new QTableView;
        layout->addWidget(table);
        if (alsoShown) alsoShown(h, *layout);
        Rows model(std::move(heads), std::move(bytes), std::move(ends), columns);
        table->setModel(&model);
        window->show();
        window->repaint();
        if (model.rowCount() != st.range(0)) {
            st.SkipWithError("the floor's list is not whole");
            break;
        }
        st.PauseTiming();
        window.reset();
        st.ResumeTiming();
    }
}

// The list's query as the program builds it for the demo user.
core::SqlQuery listQuery(core::SqlQuery (*make)()) {
    core::AppState s;
    s.gUsuario = "DEMO", s.gPeriodo = "2000", s.gFormulario = "0938";
    core::install(&s);
    const core::SqlQuery q = make();
    core::install(nullptr);
    return q;
}

// The windows' sizes at 96 dpi (twips / 15).
void declarationListFloor(benchmark::State& st, core::SqlQuery (*make)(), QSize size) {
    app();
    BenchPlatform platform;
    Suite suite(static_cast<int>(st.range(0)), platform);
    floorList(st, listQuery(make), size, suite.state.gDB->handle(), [&] { suite.touch(); });
}
void BM_RegisteredListFloor(benchmark::State& st) {
    declarationListFloor(st, core::SqlRegisteredDeclarations, QSize(7755 / 15, 4530 / 15));
}
void BM_SentListFloor(benchmark::State& st) {
    declarationListFloor(st, core::SqlSentDeclarations, QSize(9195 / 15, 4530 / 15));
}

// The non-domiciled grid: a new declaration of the one taxpayer, its
// complementary information shown, and the user choosing the inner tab of
// the expenses with non-domiciled beneficiaries: the grid is bound to its
// `rows` rows, the totals are read and the window is painted.
struct NoDomicSuite : SuiteDb {
    NoDomicSuite(int rows, forms::Platform& platform)
        : SuiteDb("list_windows_nodomic_" + std::to_string(rows), platform, [rows](db::Database& db) {
              // The December price index, which a new declaration asks for.
              db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', '200012', '105.3')");
              db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', '9589', 'ESTADOS UNIDOS')");
              db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario)"
                         " VALUES (6, ?, '', 'EMPRESA DE PRUEBA', 'DEMO')", {kRuc});
              for (int i = 0; i < rows; ++i)
                  db.execute("INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana,"
                             " Tipo_doc, nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion,"
                             " mto_retenido) VALUES (?, 6, '2000', '0938', 0, '1', ?, ?, '9589',"
                             " 'AVENUE 100, NEW YORK', ?, ?, ?)",
                             {kRuc, std::to_string(70000000 + i), "BENEFICIARIO NO DOMICILIADO " + std::to_string(i),
                              std::to_string(1000 + i), std::to_string(2000 + i), std::to_string(300 + i)});
          }) {}
    void touch() { state.gDB->execute("UPDATE F938NODOMIC SET Semana = Semana WHERE rowid = 1"); }
    static constexpr const char* kRuc = "20100000009";
};

// The user's click on a tab's header, as the window takes it.
void clickTab(qtui::Renderer& renderer, const forms::TabControl& tabs, int i) {
    auto* bar = renderer.widgetOf(tabs)->findChild<QTabBar*>();
    const QPoint at = bar->property("headerRects").toList().at(i).toRect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &e);
    }
}

void BM_NoDomicGrid(benchmark::State& st) {
    app();
    BenchPlatform platform;
    NoDomicSuite suite(static_cast<int>(st.range(0)), platform);
    declaration::Frm938 form(platform, suite.state);
    form.show();
    QWidget* w = platform.renderer().windowOf(form);
    // The general data filled, so that the first tab may be left.
    form.CmbRuc.setListIndex(0);
    form.TxtTelefono.setText("4411223");
    for (auto* answers : {&form.OptLeyAmazonia, &form.OptUbicAmazonia, &form.OptDomFiscal, &form.OptZona})
        (*answers)[0].setValue(true);
    form.SSTab1.userSelectTab(5);
    if (w) w->repaint();
    for (auto _ : st) {
        st.PauseTiming();
        form.SSTab4.userSelectTab(0);
        if (w) w->repaint();
        suite.touch();
        st.ResumeTiming();
        clickTab(platform.renderer(), form.SSTab4, 3);
        if (w) w->repaint();
        if (form.SSTab4.tab() != 3 || form.grdGastos.rowCount() != st.range(0) || !platform.message.empty()) {
            st.SkipWithError(("the grid is not whole: " + platform.message).c_str());
            break;
        }
    }
    form.unload();
}

// Its floor: the grid's query read (every column's bytes) and shown in a
// bare QTableView of the grid's size, and the two totals below the grid
// read and shown grouped by thousands in bare line edits.
void BM_NoDomicGridFloor(benchmark::State& st) {
    app();
    BenchPlatform platform;
    NoDomicSuite suite(static_cast<int>(st.range(0)), platform);
    const core::SqlQuery query{
        "SELECT A.Beneficiario, A.cod_pais, A.direccion, A.tipo_doc, A.nro_doc,"
        " A.No_retencion, A.retencion, A.mto_retenido, substr(B.FUNCION,1,30) AS PAIS"
        " FROM F938NODOMIC AS A, PARAM AS B"
        " WHERE A.DOC_ID_D=? AND A.TIP_DOC_D=6 AND A.PERIODO=? AND A.FORMULARIO=? AND A.SEMANA=0"
        " AND B.NUMERO=? AND B.ARGUMENTO = A.cod_pais ORDER BY A.Beneficiario",
        {std::string(NoDomicSuite::kRuc), std::string("2000"), std::string("0938"), std::string("976")}};
    const auto totals = [](sqlite3* h, QVBoxLayout& layout) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT sum(No_retencion * 1), sum(Retencion * 1) FROM F938NODOMIC WHERE DOC_ID_D=?"
                           " AND TIP_DOC_D=6 AND PERIODO='2000' AND FORMULARIO='0938' AND SEMANA=0",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, NoDomicSuite::kRuc, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 2; ++c)
                layout.addWidget(new QLineEdit(QLocale(QLocale::English).toString(sqlite3_column_int64(stmt, c))));
        }
        sqlite3_finalize(stmt);
    };
    floorList(st, query, QSize((declaration::design938::kPageWidth - 240) / 15, 2400 / 15), suite.state.gDB->handle(),
              [&] { suite.touch(); }, totals);
}

BENCHMARK(BM_RegisteredList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisteredListFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentListFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoDomicGrid)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoDomicGridFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
