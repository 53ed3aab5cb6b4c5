// What the user waits for on the identification tab: a taxpayer chosen in
// CmbRuc (the header query, the load under an empty RUC that blanks the
// 199 boxes of the box list with their recalculation routes) and the answer
// "No Domiciliado" with every field it governs filled. The floor is the
// same 199 writes to plain text boxes on a bare form and the two queries
// (the header test and the load's box rows) on bare SQLite. Targets: a
// choice within one 60 Hz frame (16.7 ms), an answer within 1 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/installed_state.h"
#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace {

constexpr const char* kSavedRuc = "20100070970";

struct Program : bench::InstalledState {
    explicit Program(forms::Platform& platform) : InstalledState("regimen_bench") {
        createSuite(platform);
        state.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', '200012', '100')");
        for (const char* ruc : {"20100047218", kSavedRuc, "20100113610"})
            state.gDB->execute(
                "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
                "VALUES (6, ?, '', ?, 'DEMO')",
                {ruc, std::string("EMPRESA ") + ruc});
        // A stored declaration of another taxpayer, with its boxes.
        state.gDB->execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, cNumero) "
            "VALUES (?, 6, '2000', '0938', 'X')",
            {kSavedRuc});
        for (int n = 100; n < 300; ++n)
            state.gDB->execute(
                "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
                "idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, '1000', '01', 'X')",
                {kSavedRuc, std::to_string(n)});
        core::install(&state);
    }
};

// Stands in for the load a choice runs through the name's change: the
// stored rows of sRuc, or, with none, every box of the box list blanked
// (each write runs its recalculation route).
void loadByName(declaration::Frm938& f, core::AppState& s) {
    db::Recordset rs = s.gDB->query(
        "SELECT Casilla, i_valor FROM DET WHERE doc_id_d=? AND Tip_doc_d=6 AND periodo=? AND "
        "Formulario=?",
        {f.sRuc, s.gPeriodo, s.gFormulario});
    if (!rs.empty()) return;
    for (int16_t n : f.aListaCasillas) f.TxtValor.setText(n, "");
}

void fillBoxes(declaration::Frm938& f) {
    for (int16_t n : f.aListaCasillas)
        if (n >= 100 && n < 200) f.TxtValor.setText(n, "1,000");
}

void BM_TaxpayerChoice(benchmark::State& st) {
    forms::TestPlatform platform;
    Program program(platform);
    declaration::Frm938 f(platform, program.state);
    f.TxtRazon.Change = [&] { loadByName(f, program.state); };
    f.load();
    int item = 0;
    for (auto _ : st) {
        st.PauseTiming();
        fillBoxes(f);
        // Some boxes' routes bring another main tab forward; the user is back on the first.
        f.SSTab1.setTab(0);
        item = item == 0 ? 2 : 0;  // another taxpayer each time: the name changes
        st.ResumeTiming();
        forms::choose(f.CmbRuc, item);
    }
    if (f.sDeclNueva != "S") st.SkipWithError("the choice was refused");
}
BENCHMARK(BM_TaxpayerChoice)->Unit(benchmark::kMicrosecond);

void BM_NonDomiciled(benchmark::State& st) {
    forms::TestPlatform platform;
    Program program(platform);
    declaration::Frm938 f(platform, program.state);
    f.load();
    for (auto _ : st) {
        st.PauseTiming();
        f.OptDomiciliado[1].setValue(true);
        f.OptTipoCont[1].setValue(true);
        f.TxtBaseLegal.setText("LEY 27037");
        f.TxtNumOrdenF2847.setText("12345678");
        f.OptConvEstab[1].setValue(true);
        f.TxtNumOrdenF2561.setText("87654321");
        f.OptAgraria[1].setValue(true);
        f.MkePeriodo.setText("15/06/2000");
        f.TxtValor.setText(110, "100,000");
        f.TxtValor.setText(113, "30,000");
        st.ResumeTiming();
        f.OptDomiciliado[0].setValue(true);
    }
    if (f.sResp803 != "0") st.SkipWithError("exoneration not answered No");
}
BENCHMARK(BM_NonDomiciled)->Unit(benchmark::kMicrosecond);

// Floor: 199 texts written to plain text boxes of a bare form...
void BM_Floor199PlainWrites(benchmark::State& st) {
    forms::TestPlatform platform;
    forms::Form form(platform, "Bare");
    std::vector<std::unique_ptr<forms::TextBox>> boxes;
    for (int i = 0; i < 199; ++i)
        boxes.push_back(std::make_unique<forms::TextBox>(form, "Txt" + std::to_string(i)));
    for (auto _ : st) {
        st.PauseTiming();
        for (auto& b : boxes) b->setText("1,000");
        st.ResumeTiming();
        for (auto& b : boxes) b->setText("");
    }
}
BENCHMARK(BM_Floor199PlainWrites)->Unit(benchmark::kMicrosecond);

// ...and the two queries on bare SQLite.
void BM_FloorTwoQueries(benchmark::State& st) {
    forms::TestPlatform platform;
    Program program(platform);
    sqlite3* h = nullptr;
    sqlite3_open_v2(program.state.gBaseDatos.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    const char* sqls[] = {
        "SELECT * FROM CAB WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO='2000' AND "
        "FORMULARIO='0938'",
        "SELECT Casilla, i_valor FROM DET WHERE doc_id_d=? AND Tip_doc_d=6 AND periodo='2000' "
        "AND Formulario='0938'"};
    for (auto _ : st) {
        for (const char* sql : sqls) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
            sqlite3_bind_text(s, 1, "20100047218", -1, SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
        }
    }
    sqlite3_close(h);
}
BENCHMARK(BM_FloorTwoQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
