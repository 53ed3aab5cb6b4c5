// One keystroke's recalculation: a change of box 461 runs the income
// statement down to the tax debt (146) on a full declaration, with the
// assistant sums read from a database holding many declarations; and the
// box-128 computation alone. The budget is well under a millisecond.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/app_state.h"
#include "declaration/box_computations.h"
#include "declaration/box_form_context.h"
#include "declaration/txt_valor.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "suite/esquema.h"
#include "tests/support/test_platform.h"

#include "bench/box_bench_support.h"

namespace {

using namespace declaration;

using bench_support::BenchForm;

// A suite database with 60 declarations of ~170 boxes each, their
// assistant rows and monthly payments, and the price index of six years.
void fill(db::Database& db) {
    db.executeScript("PRAGMA synchronous = OFF");
    suite::CrearEsquema(db);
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

struct Declaration {
    Declaration() {
        dir = std::filesystem::temp_directory_path() /
              ("box-recalc-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.gFormulario = "0938";
        state.gPeriodo = "2000";
        state.platform = &platform;
        state.gDB = db::Database::create((dir / "suite.mdb").string());
        fill(*state.gDB);
        core::install(&state);
        state.gIndiceDic2000 = vb::Currency::fromDouble(105.3);
        route();
        // A full declaration, typed box by box.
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
        core::install(nullptr);
        state.gDB.reset();
        std::filesystem::remove_all(dir);
    }

    // The computation routes of the change handling, so that one write
    // ripples through the dependent boxes as it does on the form.
    void route() {
        BoxComputations& c = calc;
        boxes.elements().Change = [&c](int n) {
            switch (n) {
            case 100: case 101: case 103: case 105:
                c.Calcular106y107(); c.Calcular103105("103"); c.Calcular103105("105"); break;
            case 106: case 107: case 108: case 150:
                c.Calcular110y111(); if (n == 150) c.Calcular150(); break;
            case 113: c.Calcular113(); c.Calcular500(); break;
            case 114: c.Calcular500(); break;
            case 115: case 500: c.Calcular116y501(); break;
            case 123: case 124: case 125: case 136: case 501:
                c.Calcular504(); if (n == 124) c.CalcularMax124(); break;
            case 127: case 128: case 129: case 139: case 140: case 141: case 144: case 145: case 504:
                c.Calcular505_138y139(); if (n == 128) c.Calcular128_131(128); c.Calcular146(); break;
            case 461: case 462: c.Calcular463(); break;
            case 463: case 464: c.Calcular466y467(); break;
            case 466: case 467: case 468: case 469: c.Calcular470y471(); break;
            case 470: case 471: case 472: case 473: case 475: case 476: case 477: case 478: case 480:
                c.Calcular484y485(); break;
            case 481: case 483: c.Calcular484y485(); c.Calcular128_131(128); break;
            case 484: case 485: case 486: c.Calcular487y489(); break;
            case 487: case 489: case 490: c.Calcular492y493(); break;
            default: break;
            }
        };
    }

    std::filesystem::path dir;
    core::AppState state;
    forms::TestPlatform platform;
    forms::Form form{platform, "Frm938"};
    BenchForm ctx{platform};
    TxtValor boxes{form, FormVariant::Frm938, ctx};
    BoxComputations calc{boxes, ctx};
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
