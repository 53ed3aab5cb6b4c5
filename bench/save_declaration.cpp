// What the user waits for when a declaration is saved or opened. On disk,
// the engine's default journal, 60 other declarations in the tables:
//   - the save's writing of a full declaration (header + ~200 box rows in one
//     transaction) beside its floor: bare SQLite, one transaction, the same
//     header update, the same delete and the same rows from one prepared
//     INSERT; and the whole "&Grabar" (checks, completeness test, notices);
//   - the load of that declaration through the name's change on a set-up
//     form (every box written and recalculated), beside the bare box-row
//     query and the form's whole Load event.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/installed_state.h"
#include "core/app_state.h"
#include "declaration/carga_declaracion.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "declaration/save_declaration.h"
#include "platform/db/database.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/declaration/filled_declaration.h"
#include "tests/support/test_platform.h"

namespace {

constexpr const char* kRuc = "20100070970";

struct Program : bench::InstalledState {
    explicit Program(forms::TestPlatform& platform) : InstalledState("grabar_declaracion") {
        createSuite(platform);
        db::Database& db = *state.gDB;
        platform.setNow(vb::DateTime{2001, 3, 20, 10, 0, 0});
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', '200012', '100')");
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)",
                   {std::string(45, ' ') + "11" + std::string(80, ' ') + "1 1"});
        db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
                   "VALUES (6, ?, '', 'EMPRESA UNO S.A.', 'DEMO')",
                   {kRuc});
        // 60 other declarations of about 200 box rows each.
        db.executeScript("BEGIN;");
        for (int k = 0; k < 60; ++k) {
            const std::string ruc = std::to_string(20200000000LL + k);
            db.execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, cNumero) "
                       "VALUES (?, 6, '2000', '0938', '123456')",
                       {ruc});
            for (int c = 100; c < 300; ++c)
                db.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, "
                           "i_valor, idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, "
                           "'01', '123456')",
                           {ruc, std::to_string(c), std::to_string(c * 7)});
        }
        db.executeScript("COMMIT;");
        core::install(&state);
    }
};

// A new declaration of kRuc, typed in full.
std::unique_ptr<declaration::Frm938> filledForm(forms::TestPlatform& platform,
                                                     core::AppState& state) {
    auto f = std::make_unique<declaration::Frm938>(platform, state);
    f->iAccion = 0;
    f->load();
    for (int i = 0; i < f->CmbRuc.listCount(); ++i)
        if (f->CmbRuc.list(i).rfind(kRuc, 0) == 0) f->CmbRuc.setListIndex(i);
    f->sRuc = kRuc;
    frm938test::fillDeclaration(*f, 0);
    return f;
}

void BM_SaveWriting(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    auto f = filledForm(platform, p.state);
    const declaration::DeclarationToSave d = declaration::buildDeclaration(*f);
    for (auto _ : st) declaration::writeDeclaration(*p.state.gDB, d);
    st.counters["rows"] = static_cast<double>(d.boxes.size() + 1);
}

void bindValue(sqlite3_stmt* s, int i, const db::Value& v) {
    switch (v.kind()) {
    case db::Value::Kind::Null: sqlite3_bind_null(s, i); break;
    case db::Value::Kind::Integer: sqlite3_bind_int64(s, i, v.integer()); break;
    case db::Value::Kind::Real: sqlite3_bind_double(s, i, v.number()); break;
    case db::Value::Kind::Text: {
        const std::string t = v.text();
        sqlite3_bind_text(s, i, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

bool runStatement(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

// The same rows with nothing but the engine: the header update, the delete
// and one prepared INSERT.
void BM_SaveFloor(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    auto f = filledForm(platform, p.state);
    const declaration::DeclarationToSave d = declaration::buildDeclaration(*f);
    declaration::writeDeclaration(*p.state.gDB, d);
    // Alone on the file, as the form's writing is.
    p.state.gDB.reset();
    sqlite3* db = nullptr;
    sqlite3_open(p.state.gBaseDatos.c_str(), &db);
    if (!db) {
        st.SkipWithError("no database");
        return;
    }
    sqlite3_stmt *cab, *deleteStmt, *insert;
    sqlite3_prepare_v2(db,
                       "UPDATE CAB SET fec_pro=?, bcolibrad=?, nrocheque=?, cheque=?, efectivo=?, "
                       "estado=?, rectifica=?, cNumero=? WHERE doc_id_d=? AND Tip_doc_d=6 AND "
                       "periodo=? AND Formulario=?",
                       -1, &cab, nullptr);
    sqlite3_prepare_v2(db,
                       "DELETE FROM DET WHERE doc_id_d=? AND Tip_doc_d=6 AND periodo=? AND "
                       "Formulario=? AND (CAST(Casilla AS INTEGER) < 520 OR CAST(Casilla AS "
                       "INTEGER) > 554)",
                       -1, &deleteStmt, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, "
                       "i_valor, idcasilla, cNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (auto _ : st) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int i = 1;
        for (const auto& [columnName, valueText] : d.header) bindValue(cab, i++, valueText);
        bindValue(cab, i++, "123456");
        bindValue(cab, i++, d.ruc);
        bindValue(cab, i++, d.periodo);
        bindValue(cab, i++, d.formulario);
        bool good = runStatement(cab);
        bindValue(deleteStmt, 1, d.ruc);
        bindValue(deleteStmt, 2, d.periodo);
        bindValue(deleteStmt, 3, d.formulario);
        good = runStatement(deleteStmt) && good;
        for (const auto& gridRow : d.boxes) {
            for (std::size_t c = 0; c < gridRow.size(); ++c)
                bindValue(insert, static_cast<int>(c + 1), gridRow[c]);
            good = runStatement(insert) && good;
        }
        if (!good) {
            st.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            st.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(deleteStmt);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The whole "&Grabar": checks, completeness test, rows, notices, message.
void BM_SaveClick(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    auto f = filledForm(platform, p.state);
    for (auto _ : st) {
        if (!f->save()) st.SkipWithError("the save was refused");
        platform.clearMessages();
    }
}

// A stored full declaration of kRuc.
void saveFilled(forms::TestPlatform& platform, Program& p) {
    auto f = filledForm(platform, p.state);
    f->save();
}

// The name's change on a set-up form: every stored box written anew.
void BM_LoadNameChange(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    saveFilled(platform, p);
    declaration::Frm938 f(platform, p.state);
    f.iAccion = 1;
    f.sRuc = kRuc;
    f.sRazon = "EMPRESA UNO S.A.";
    f.load();
    for (auto _ : st) {
        // Written back to what the load gives, nothing would change.
        st.PauseTiming();
        declaration::blankBoxes(f);
        for (int k = 10; k <= 14; ++k) f.TxtAccion[k].setText("");
        st.ResumeTiming();
        f.TxtRazon_Change();
    }
}

// The sent-declaration view's load of the same declaration sent: its HDET
// rows and HCAB payment data, every box written anew.
void BM_ViewLoad(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    saveFilled(platform, p);
    p.state.gDB->execute(
        "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, bcolibrad, nrocheque,"
        " cNumero) SELECT doc_id_d, Tip_doc_d, periodo, Formulario, '1', bcolibrad, nrocheque,"
        " cNumero FROM CAB");
    p.state.gDB->execute(
        "INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, i_valor,"
        " idcasilla, estado, cNumero) SELECT Tip_doc_d, doc_id_d, periodo, Formulario, '1',"
        " Casilla, i_valor, idcasilla, 0, cNumero FROM DET");
    p.state.gCorrel = "1";
    declaration::Frm938E v(platform, p.state);
    v.TxtNumRuc.setText(kRuc);
    for (auto _ : st) {
        st.PauseTiming();
        declaration::blankBoxes(v);
        for (int k = 10; k <= 14; ++k) v.TxtAccion[k].setText("");
        st.ResumeTiming();
        if (!declaration::pCargaDeclaracionEnviada(v)) st.SkipWithError("no rows");
    }
}

void BM_LoadBareQuery(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    saveFilled(platform, p);
    for (auto _ : st) {
        db::Recordset rs = p.state.gDB->query(
            "SELECT * FROM DET WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?" +
                std::string(declaration::kBoxOrder),
            {kRuc, "2000", "0938"});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// The form created and its Load event run for the stored declaration.
void BM_LoadWholeLoadEvent(benchmark::State& st) {
    forms::TestPlatform platform;
    Program p(platform);
    saveFilled(platform, p);
    for (auto _ : st) {
        declaration::Frm938 f(platform, p.state);
        f.iAccion = 1;
        f.sRuc = kRuc;
        f.sRazon = "EMPRESA UNO S.A.";
        f.load();
        benchmark::DoNotOptimize(f.TxtValor.text(300));
    }
}

}  // namespace

BENCHMARK(BM_SaveWriting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNameChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWholeLoadEvent)->Unit(benchmark::kMillisecond);
