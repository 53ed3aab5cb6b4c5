// What the user waits for after "&Validar" and inside "&Grabar": the
// inconsistency report of a full declaration failing five rules (its list
// written, the losses register counted, then all 53 blocking checks), and
// the completeness test of a complete declaration. The floor is the work
// they cannot avoid: the same five lines written to a new file with stdio,
// and the same count of register rows in bare SQLite.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "validation_fixture.h"

namespace {

// The tests' fixture, set up and torn down by hand.
class ValidationHarness : public valtest::ValidationTest {
public:
    ValidationHarness() { SetUp(); }
    ~ValidationHarness() override { TearDown(); }
    void TestBody() override {}
};

const char* const kLines[] = {
    "Ingrese su n\xFAmero de tel\xE9" "fono o un n\xFAmero de referencia",
    "Debe ingresar valor en la casilla 113",
    "Indique la forma de pago.",
    "Ingrese los datos del Representante Legal",
    "Tiene saldo a favor, indique la opci\xF3n en la casilla 137",
};

// Every balance item in both columns (equity closing the balance), sales,
// three partners, the losses register shown over three rows.
void fullDeclaration(ValidationHarness& h) {
    h.setValid();
    for (int n : {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316, 318, 319,
                  321, 322, 323, 324, 325, 327, 328, 329, 331, 332, 333, 335, 336, 337, 338, 339,
                  340, 341, 345, 346, 347, 349, 350}) {
        h.set({{n, "1,000"}, {n + 100, "1,250"}});
    }
    h.set({{344, "7,000"}, {444, "8,750"}});
    h.earn("50,000");
    h.set({{180, "15,000"}});
    for (int row = 0; row < 3; ++row) h.fillPartner(row);
    h.showLosses();
    h.addLoss(ValidationHarness::kRuc, "1997", 100);
    h.addLoss(ValidationHarness::kRuc, "1998", 200);
    h.addLoss(ValidationHarness::kRuc, "1999", 300);
}

void ValidaDeclaracion(benchmark::State& state) {
    ValidationHarness h;
    fullDeclaration(h);
    h.form->TxtTelefono.setText("");
    h.typeTax("");
    h.pay("X");
    h.set({{226, ""}, {127, "(100)"}});
    for (auto _ : state) {
        if (!h.v->ValidaDeclaracion()) state.SkipWithError("a blocking check stopped");
    }
    if (h.mensLines().size() != 5) state.SkipWithError("not the five lines");
}
BENCHMARK(ValidaDeclaracion)->Unit(benchmark::kMicrosecond);

void DeclaracionCompleta(benchmark::State& state) {
    ValidationHarness h;
    fullDeclaration(h);
    for (auto _ : state) {
        if (!h.v->DeclaracionCompleta()) state.SkipWithError("declaration not complete");
    }
}
BENCHMARK(DeclaracionCompleta)->Unit(benchmark::kMicrosecond);

int countLosses(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT count(*) FROM F938PTCEA WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? "
                       "AND FORMULARIO=?",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "20100070970", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2000", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, "0938", -1, SQLITE_STATIC);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

void FloorFileAndCount(benchmark::State& state) {
    ValidationHarness h;
    fullDeclaration(h);
    sqlite3* db = nullptr;
    sqlite3_open((h.dir.path() / "suite/DATA/suite.db").string().c_str(), &db);
    const std::string path = (h.dir.path() / "floor.txt").string();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (const char* line : kLines) {
            std::fputs(line, f);
            std::fputs("\r\n", f);
        }
        // The report's close syncs it: so does the floor.
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
        if (countLosses(db) != 3) state.SkipWithError("unexpected count");
    }
    sqlite3_close(db);
}
BENCHMARK(FloorFileAndCount)->Unit(benchmark::kMicrosecond);

void FloorCount(benchmark::State& state) {
    ValidationHarness h;
    fullDeclaration(h);
    sqlite3* db = nullptr;
    sqlite3_open((h.dir.path() / "suite/DATA/suite.db").string().c_str(), &db);
    for (auto _ : state) benchmark::DoNotOptimize(countLosses(db));
    sqlite3_close(db);
}
BENCHMARK(FloorCount)->Unit(benchmark::kMicrosecond);

}  // namespace
