// The declaration lists as the user waits for them: each list window opened
// over 1,000 and 10,000 rows, offscreen with the program's renderer, up to
// its first paint. Beside each, its floor: the same rows read by the same
// query (every column, as text) and shown in a bare QTableView over a
// QAbstractTableModel in a window of the same size. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so
// that product and floor share the machine's load.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app_state.h"
#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/listas_declaraciones.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/esquema.h"

namespace {

QApplication& app() {
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "list_windows";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// A message box would wait for a user: the benchmark reports it instead.
class BenchPlatform : public qtui::QtPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int, const std::string&) override {
        if (message.empty()) message = prompt;
        return forms::vbOK;
    }
    std::string message;
};

std::string Ruc(int i) { return std::to_string(20000000000LL + i); }

// A suite of `rows` taxpayers, each with a registered declaration and a
// sending.
struct Suite {
    Suite(int rows, forms::Platform& platform) {
        dir = std::filesystem::temp_directory_path() /
              ("list_windows_" + std::to_string(::getpid()) + "_" + std::to_string(rows));
        std::filesystem::create_directories(dir);
        state.gBaseDatos = (dir / "suite.db").string();
        state.gDB = db::Database::create(state.gBaseDatos);
        suite::CrearEsquema(*state.gDB);
        state.gUsuario = "DEMO";
        state.gPeriodo = "2000";
        state.gFormulario = "0938";
        state.platform = &platform;
        core::install(&state);
        auto& db = *state.gDB;
        db::Transaction tx(db);
        for (int i = 0; i < rows; ++i) {
            const std::string ruc = Ruc(i);
            db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, ?, ?, 'DEMO')",
                       {ruc, "CONTRIBUYENTE DE PRUEBA NUMERO " + ruc});
            db.execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado)"
                       " VALUES (?, 6, '2000', '0938', ?)", {ruc, i % 2 ? 1 : 9});
            db.execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, estado,"
                       " norden, FEC_ENV, CONTROL) VALUES (?, 6, '2000', '0938', '1', 1, ?, ?, ?)",
                       {ruc, static_cast<double>(1000200000 + i), "2001-03-26", std::to_string(7304000 + i)});
        }
        tx.commit();
    }
    ~Suite() {
        core::install(nullptr);
        state.gDB.reset();
        std::filesystem::remove_all(dir);
    }
    // A row changed since the last opening: the list must be read anew.
    void touch() { state.gDB->execute("UPDATE CAB SET estado = estado WHERE rowid = 1"); }

    std::filesystem::path dir;
    core::AppState state;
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

// The floor's rows: every column read as text.
class Rows : public QAbstractTableModel {
public:
    Rows(std::vector<QString> heads, std::vector<std::vector<QString>> rows)
        : heads_(std::move(heads)), rows_(std::move(rows)) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(heads_.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows_[static_cast<std::size_t>(i.row())][static_cast<std::size_t>(i.column())];
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
        return heads_[static_cast<std::size_t>(s)];
    }

private:
    std::vector<QString> heads_;
    std::vector<std::vector<QString>> rows_;
};

void floorList(benchmark::State& st, const core::ConsultaSql& query, QSize size) {
    app();
    BenchPlatform platform;
    Suite suite(static_cast<int>(st.range(0)), platform);
    sqlite3* h = suite.state.gDB->handle();
    for (auto _ : st) {
        st.PauseTiming();
        suite.touch();
        st.ResumeTiming();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, query.sql.c_str(), -1, &stmt, nullptr);
        for (std::size_t i = 0; i < query.params.size(); ++i) {
            const std::string v = query.params[i].text();
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), v.c_str(), -1, SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(stmt);
        std::vector<QString> heads;
        for (int c = 0; c < columns; ++c) heads.push_back(QString::fromUtf8(sqlite3_column_name(stmt, c)));
        std::vector<std::vector<QString>> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<QString> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                sqlite3_column_bytes(stmt, c)));
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        auto window = std::make_unique<QWidget>();
        window->resize(size);
        auto* layout = new QVBoxLayout(window.get());
        auto* table = new QTableView;
        layout->addWidget(table);
        Rows model(std::move(heads), std::move(rows));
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
core::ConsultaSql listQuery(core::ConsultaSql (*make)()) {
    core::AppState s;
    s.gUsuario = "DEMO", s.gPeriodo = "2000", s.gFormulario = "0938";
    core::install(&s);
    const core::ConsultaSql q = make();
    core::install(nullptr);
    return q;
}

// The windows' sizes at 96 dpi (twips / 15).
void BM_RegisteredListFloor(benchmark::State& st) {
    floorList(st, listQuery(core::SqlDeclaracionesRegistradas), QSize(7755 / 15, 4530 / 15));
}
void BM_SentListFloor(benchmark::State& st) {
    floorList(st, listQuery(core::SqlDeclaracionesEnviadas), QSize(9195 / 15, 4530 / 15));
}

BENCHMARK(BM_RegisteredList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisteredListFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentListFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
