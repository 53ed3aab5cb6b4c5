// What the user waits for on the complementary tab: entering the tab of
// non-domiciled expenses with 1,000 rows (the grid bound, its totals
// computed), and choosing partner type "03", which refills the country
// list with 250 countries. The floor is the same queries stepped once on
// bare SQLite, their rows read as text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/param_combos.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace {

constexpr const char* kRuc = "20100070970";

std::string countryCode(int i) {
    std::string code = std::to_string(1000 + i);
    return code;
}

// A suite database with 250 countries and 1,000 expenses of one taxpayer.
struct Suite {
    TempDir dir;
    forms::TestPlatform platform;
    core::AppState state;
    std::unique_ptr<declaration::Frm938> form;

    Suite() {
        state.gDB = db::Database::create(dir.file("suite.db"));
        suite::CreateSchema(*state.gDB);
        state.gUtil = std::make_unique<suite::cUtilitarios>();
        state.gPeriodo = "2000";
        state.gFormulario = "0938";
        state.gBaseDatos = dir.file("suite.db");
        state.platform = &platform;
        core::install(&state);
        db::Database& db = *state.gDB;
        db.execute("BEGIN");
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('978', '03', 'SOCIO')");
        for (int i = 0; i < 250; ++i)
            db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                       {countryCode(i), "PAIS NUMERO " + std::to_string(i)});
        for (int i = 0; i < 1000; ++i)
            db.execute("INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana,"
                       " Tipo_doc, nro_doc, beneficiario, cod_pais, direccion, No_retencion,"
                       " retencion, mto_retenido, cNumero) VALUES (?, 6, '2000', '0938', 0, '01',"
                       " ?, ?, ?, 'CALLE', ?, ?, '0', '')",
                       {kRuc, std::to_string(10000000 + i), "BENEFICIARIO " + std::to_string(i),
                        countryCode(i % 250), std::to_string(100 + i), std::to_string(200 + i)});
        db.execute("COMMIT");
        form = std::make_unique<declaration::Frm938>(platform, state);
        form->iAccion = 1;
        form->TxtNumRuc.setText(kRuc);
        form->SSTab1.setTab(5);
        core::LlenaComboParam(form->cboTipoSocio(0), "978", "*", 30, 1, true);
    }
    ~Suite() {
        form.reset();
        core::install(nullptr);
    }
};

void EnterExpensesTab(benchmark::State& st) {
    Suite s;
    s.form->SSTab4.setTab(3);
    s.form->iTabActual = 3;
    for (auto _ : st) {
        // A row written (untimed) between entries: the grid's rows are read
        // from the database each time, as at a user's first entry and as
        // the floor reads them, not kept from the entry before.
        st.PauseTiming();
        s.state.gDB->execute("UPDATE PARAM SET Funcion = Funcion WHERE Numero = '978'");
        st.ResumeTiming();
        s.form->SSTab4.fireGotFocus();
    }
    if (s.form->grdGastos.rowCount() != 1000 || s.form->txtTotalSujeto.text().empty())
        st.SkipWithError("not bound");
}
BENCHMARK(EnterExpensesTab)->Unit(benchmark::kMillisecond);

void ChooseType03(benchmark::State& st) {
    Suite s;
    forms::ComboBox& typeCode = s.form->cboTipoSocio(0);
    for (auto _ : st) {
        typeCode.setListIndex(1);   // "03": the countries refilled
        typeCode.setListIndex(0);   // blank: the list emptied
    }
    typeCode.setListIndex(1);
    if (s.form->cboPais(0).listCount() != 251) st.SkipWithError("not refilled");
}
BENCHMARK(ChooseType03)->Unit(benchmark::kMicrosecond);

// The floor: one statement stepped, every column read as text.
int stepAll(sqlite3* db, const char* sql, std::initializer_list<const char*> params) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int i = 1;
    for (const char* p : params) sqlite3_bind_text(stmt, i++, p, -1, SQLITE_STATIC);
    int rows = 0;
    std::string sink;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* t = sqlite3_column_text(stmt, c);
            if (t) sink.assign(reinterpret_cast<const char*>(t));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
    return rows;
}

void BareExpensesQueries(benchmark::State& st) {
    Suite s;
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.state.gBaseDatos.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : st) {
        stepAll(db,
                "SELECT A.Beneficiario, A.cod_pais, A.direccion, A.tipo_doc, A.nro_doc,"
                " A.No_retencion, A.retencion, A.mto_retenido, substr(B.FUNCION,1,30) AS PAIS"
                " FROM F938NODOMIC AS A, PARAM AS B WHERE A.DOC_ID_D=? AND A.TIP_DOC_D=6"
                " AND A.PERIODO=? AND A.FORMULARIO=? AND A.SEMANA=0 AND B.NUMERO=?"
                " AND B.ARGUMENTO = A.cod_pais ORDER BY A.Beneficiario",
                {kRuc, "2000", "0938", "976"});
        stepAll(db,
                "SELECT sum(No_retencion * 1), sum(Retencion * 1) FROM F938NODOMIC"
                " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=? AND SEMANA=0",
                {kRuc, "2000", "0938"});
    }
    sqlite3_close(db);
}
BENCHMARK(BareExpensesQueries)->Unit(benchmark::kMillisecond);

// The list filler's statement, ordered by the Spanish collation that every
// connection of the program has.
void BareCountryQuery(benchmark::State& st) {
    Suite s;
    sqlite3* db = nullptr;
    sqlite3_open_v2(s.state.gBaseDatos.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    db::registerCollations(db);
    for (auto _ : st)
        stepAll(db,
                "SELECT Argumento, substr(Funcion, 1, 40) AS Func FROM PARAM"
                " WHERE Numero = ? AND Argumento LIKE ? ESCAPE '\\'"
                " ORDER BY Func COLLATE SPANISH, Argumento",
                {"976", "%"});
    sqlite3_close(db);
}
BENCHMARK(BareCountryQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
