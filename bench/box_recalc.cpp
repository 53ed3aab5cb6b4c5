// One keystroke's recalculation: a change of box 461 runs the income
// statement down to the tax debt (146) on a full declaration, with the
// assistant sums read from a database holding many declarations; and the
// box-128 computation alone. The budget is well under a millisecond.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "suite/schema.h"
#include "tests/support/test_platform.h"

#include "bench/box_bench_support.h"

namespace {

// A suite database with 60 declarations of ~170 boxes each, their
// assistant rows and monthly payments, and the price index of six years.
void fill(db::Database& db) {
    db.executeScript("PRAGMA synchronous = OFF");
    suite::CreateSchema(db);
    db.executeScript("BEGIN");
    bench_support::fillAssistantRows(db);
    for (int t = 0; t < 60; ++t)
        for (int box = 100; box < 520; box += 2)
            db.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, cNumero) "
                       "VALUES (?, 6, '2000', '0938', ?, ?, '0')",
                       {bench_support::rucOf(t), std::to_string(box), std::to_string(box * 37)});
    for (int i = 0; i < 300; ++i)
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)", {std::to_string(1000 + i), "Pais"});
    db.executeScript("COMMIT");
}

// A full declaration, typed box by box, on the form's own change routing.
struct Declaration : bench_support::WiredBoxes {
    Declaration() : WiredBoxes(database()) {
        const std::pair<int, const char*> typed[] = {
            {461, "1250000"}, {462, "(15,000)"}, {464, "(640,000)"}, {468, "(85,000)"},
            {469, "(120,000)"}, {472, "(22,000)"}, {473, "8,000"}, {475, "3,500"},
            {478, "(1,000)"}, {480, "(4,200)"}, {481, "12,600"}, {486, "(18,000)"},
            {490, "(95,000)"}, {108, "(20,000)"}, {114, "(1,500)"}, {115, "(2,000)"},
            {123, "(500)"}, {124, "(300)"}, {125, "(200)"}, {127, "(1,000)"},
            {129, "(250)"}, {144, "(5,000)"}, {145, "120"},
        };
        for (const auto& [n, t] : typed) boxes.setText(n, t);
    }
    ~Declaration() {
        engine.db.reset();
        std::filesystem::remove_all(dir());
    }

    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() /
               ("box-recalc-" + std::to_string(::getpid()));
    }
    static std::unique_ptr<db::Database> database() {
        std::filesystem::remove_all(dir());
        std::filesystem::create_directories(dir());
        auto db = db::Database::create((dir() / "suite.mdb").string());
        fill(*db);
        return db;
    }
};

void ChangeOfBox461(benchmark::State& state) {
    Declaration d;
    const char* values[] = {"1250001", "1250000"};
    int i = 0;
    for (auto _ : state) {
        d.boxes.setText(461, values[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(d.boxes.text(146));
    state.counters["box146"] = d.boxes.value(146);
}
BENCHMARK(ChangeOfBox461)->Unit(benchmark::kMicrosecond);

void Calcular128_131Alone(benchmark::State& state) {
    Declaration d;
    for (auto _ : state) d.calc.Calcular128_131(128);
    benchmark::DoNotOptimize(d.boxes.text(128));
}
BENCHMARK(Calcular128_131Alone)->Unit(benchmark::kMicrosecond);

}  // namespace
