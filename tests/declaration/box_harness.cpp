/*
 * Sets up a throw-away environment for the box tests: a temporary directory holding a fresh
 * database with the suite schema, a form of the chosen variant, the box array built on it and the
 * calculator. The constructor wires the array's focus and mouse events, and key events only on
 * Frm938, into the boxes object. The destructor releases the database before deleting the
 * directory. The add helpers insert detail, monthly and index rows keyed by the context's RUC
 * fields, so the computations have data to read.
 */
#include "box_harness.h"

#include <atomic>
#include <unistd.h>

#include "suite/schema.h"

namespace boxtest {

namespace {
// The name combines the process id with a per-process counter, so parallel test processes and
// successive harnesses get separate directories. Any leftover from an earlier run is removed
// first.
std::filesystem::path freshDir() {
    static std::atomic<int> counter{0};
    auto p = std::filesystem::temp_directory_path() /
             ("boxes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
}  // namespace

Harness::Harness(declaration::FormVariant variant)
    : dir(freshDir()),
      form(platform, variant == declaration::FormVariant::Frm938 ? "Frm938" : "Frm938E"),
      boxes(form, variant, ctx),
      calc(boxes, ctx) {
    // gEnviada is true exactly for the view variant.
    state.gEnviada = variant == declaration::FormVariant::Frm938E;
    state.gDB = db::Database::create((dir / "suite.mdb").string());
    // A throw-away file: no need to wait for the disk.
    state.gDB->executeScript("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;");
    suite::CreateSchema(*state.gDB);

    auto& array = boxes.elements();
    array.GotFocus = [this](int n) { boxes.GotFocus(n); };
    array.LostFocus = [this](int n) { boxes.LostFocus(n); };
    array.MouseDown = [this](int n, int button, int shift, double x, double y) {
        boxes.MouseDown(n, button, shift, x, y);
    };
    if (variant == declaration::FormVariant::Frm938)
        array.KeyDown = [this](int n, int& keyCode, int shift) { boxes.KeyDown(n, keyCode, shift); };
}

Harness::~Harness() {
    // Releasing the database before removing the directory lets the file be closed before it is
    // deleted.
    state.gDB.reset();
    std::filesystem::remove_all(dir);
}

// Writes go in list order through setText, so each write runs its Change route before the next one
// starts.
void Harness::set(std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [n, t] : texts) boxes.setText(n, t);
}

void Harness::addDetail(int box, const std::string& value, const std::string& table) {
    char boxNumber[8];
    // %03d pads to three digits, so box 5 is stored as "005" and box 124 as "124".
    std::snprintf(boxNumber, sizeof boxNumber, "%03d", box);
    // HDET rows also carry the correlative gCorrel; any other table name writes to DET.
    if (table == "HDET")
        state.gDB->execute(
            "INSERT INTO HDET (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, Casilla, i_valor, "
            "cNumero) VALUES (?, 6, '2000', '0938', ?, ?, ?, '0')",
            {ctx.ruc, state.gCorrel, boxNumber, value});
    else
        state.gDB->execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, cNumero) "
            "VALUES (?, 6, '2000', '0938', ?, ?, '0')",
            {ctx.ruc, boxNumber, value});
}

void Harness::addRecord(const std::string& month, const char* saluti, const char* compen,
                      const char* otrcre, const char* paymentR, const std::string& table) {
    // HACTA rows are keyed by ctx.numRuc and gCorrel, while ACTA rows use ctx.ruc.
    if (table == "HACTA")
        state.gDB->execute(
            "INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag, saluti, "
            "compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero) "
            "VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, '4', '1', '0')",
            {ctx.numRuc, state.gCorrel, month, saluti, compen, otrcre, paymentR});
    else
        state.gDB->execute(
            "INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, saluti, compen, "
            "otrcre, pago_r, tipo_asist, FACTOR, cNumero) "
            "VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, '4', '1', '0')",
            {ctx.ruc, month, saluti, compen, otrcre, paymentR});
}

void Harness::addIndex(const std::string& month, const std::string& index) {
    // Index rows go into PARAM under Numero '975', with the month as Argumento and the index as
    // Funcion.
    state.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', ?, ?)",
                       {month, index});
}

void Harness::allowDuplicateKeys() {
    // Drops the DET_CLAVE and ACTA_CLAVE indexes so that rows with repeated keys can be inserted.
    state.gDB->executeScript("DROP INDEX DET_CLAVE; DROP INDEX ACTA_CLAVE;");
}

}  // namespace boxtest
