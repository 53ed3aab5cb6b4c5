// Kills the saving child at random moments and checks after each kill
// that the database is whole and holds one complete declaration, the one
// saved before or the one being saved, with the assistants' rows intact.
//   grabar_kill --child <grabar_hijo> [--kills N] [--seed S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "suite/esquema.h"

namespace fs = std::filesystem;
using Filas = std::vector<std::vector<db::Value>>;

namespace {

constexpr const char* kRuc = "20100070970";
// A second taxpayer, whose declaration is saved once and must never change.
constexpr const char* kOtroRuc = "20100080975";
std::string hijo;
unsigned semilla = 0;

[[noreturn]] void fallar(const std::string& que) {
    std::fprintf(stderr, "grabar_kill: %s (seed %u)\n", que.c_str(), semilla);
    std::exit(1);
}

// Starts the child; returns its pid and the read end of its output once it
// has said "listo".
pid_t lanzar(const std::string& base, const std::vector<std::string>& args) {
    int tubo[2];
    if (pipe(tubo) != 0) fallar("pipe");
    const pid_t pid = fork();
    if (pid < 0) fallar("fork");
    if (pid == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        std::vector<std::string> todos{hijo, base};
        todos.insert(todos.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : todos) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(tubo[1]);
    std::string leido;
    char c;
    while (leido.find("listo\n") == std::string::npos && read(tubo[0], &c, 1) == 1) leido += c;
    close(tubo[0]);
    if (leido.find("listo\n") == std::string::npos) fallar("the child did not start");
    return pid;
}

int esperar(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    return estado;
}

void correr(const std::string& base, const std::vector<std::string>& args) {
    const int estado = esperar(lanzar(base, args));
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) fallar("the child's save failed");
}

struct Estado {
    Filas cab, det, acta;
    bool operator==(const Estado&) const = default;
};

Estado leer(const std::string& base, const char* ruc = kRuc) {
    auto db = db::Database::open(base);
    const db::Recordset integridad = db->query("PRAGMA integrity_check");
    if (integridad.empty() || integridad[0].text() != "ok") fallar("integrity_check failed");
    Estado e;
    e.cab = db->query("SELECT * FROM CAB WHERE doc_id_d=?", {ruc}).rows();
    e.det = db->query("SELECT * FROM DET WHERE doc_id_d=? ORDER BY Casilla", {ruc}).rows();
    e.acta = db->query("SELECT * FROM ACTA WHERE doc_id_d=? ORDER BY per_pag", {ruc}).rows();
    return e;
}

std::string fila(const std::vector<db::Value>& f) {
    std::string out;
    for (const db::Value& v : f) out += "[" + v.text() + "]";
    return out;
}

// The first difference from a snapshot, for the failure's message.
std::string diferencia(const Estado& e, const Estado& s) {
    if (e.cab != s.cab) return "CAB " + (e.cab.empty() ? "-" : fila(e.cab[0])) + " vs " +
                               (s.cab.empty() ? "-" : fila(s.cab[0]));
    if (e.det.size() != s.det.size())
        return "DET " + std::to_string(e.det.size()) + " rows vs " + std::to_string(s.det.size());
    for (std::size_t i = 0; i < e.det.size(); ++i)
        if (e.det[i] != s.det[i]) return "DET " + fila(e.det[i]) + " vs " + fila(s.det[i]);
    return e.acta != s.acta ? "ACTA" : "equal";
}

void plantilla(const std::string& base) {
    auto db = db::Database::create(base);
    suite::CrearEsquema(*db);
    db->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', '200012', '100')");
    db->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)",
                {std::string(45, ' ') + "11" + std::string(80, ' ') + "1 1"});
    db->execute(
        "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
        "VALUES (6, ?, '', 'EMPRESA UNO S.A.', 'DEMO')",
        {kRuc});
    db->execute(
        "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
        "VALUES (6, ?, '', 'EMPRESA DOS S.A.', 'DEMO')",
        {kOtroRuc});
    // The assistants' rows, which no save may touch.
    for (const char* casilla : {"520", "537", "546", "553", "554"})
        db->execute(
            "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, "
            "idcasilla, cNumero) VALUES (?, 6, '2000', '0938', ?, '900', '01', '123456')",
            {kRuc, casilla});
    for (const char* mes : {"200001", "200002"})
        db->execute(
            "INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, tipo_asist, "
            "cNumero) VALUES (?, 6, '2000', '0938', ?, '4', '1')",
            {kRuc, mes});
}

}  // namespace

int main(int argc, char** argv) {
    int muertes = 25;
    semilla = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcion = argv[i];
        if (opcion == "--kills") muertes = std::atoi(argv[i + 1]);
        else if (opcion == "--seed") semilla = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (opcion == "--child") hijo = argv[i + 1];
    }
    if (hijo.empty()) fallar("--child is required");
    std::printf("grabar_kill: seed %u, %d kills\n", semilla, muertes);
    std::mt19937 azar(semilla);

    const fs::path dir = fs::temp_directory_path() / ("grabar_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    try {
        const std::string base0 = (dir / "plantilla.db").string();
        plantilla(base0);
        // The two declarations as complete saves leave them.
        Estado snapshot[2];
        for (int v = 0; v < 2; ++v) {
            const std::string copia = (dir / ("snap" + std::to_string(v) + ".db")).string();
            fs::copy_file(base0, copia);
            correr(copia, {v == 0 ? "A" : "B"});
            snapshot[v] = leer(copia);
        }
        if (snapshot[0].det.size() < 200) fallar("declaration A has too few rows");
        if (snapshot[0].cab == snapshot[1].cab) fallar("A and B share their header");

        const std::string base = (dir / "kill.db").string();
        fs::copy_file(base0, base);
        correr(base, {"otro"});
        const Estado otro = leer(base, kOtroRuc);
        if (otro.det.size() < 200) fallar("the second taxpayer's declaration has too few rows");
        correr(base, {"A"});
        // How long one save takes, to spread the kills over a few of them.
        const int calibracion = 6;
        const pid_t pid = lanzar(base, {"alternar", std::to_string(calibracion)});
        const auto inicio = std::chrono::steady_clock::now();
        const int salida = esperar(pid);
        if (!WIFEXITED(salida) || WEXITSTATUS(salida) != 0) fallar("the child's saves failed");
        const auto porGuardado =
            (std::chrono::steady_clock::now() - inicio) / calibracion;
        const auto ventana = std::chrono::duration_cast<std::chrono::microseconds>(porGuardado * 3);
        std::uniform_int_distribution<long> demora(0, ventana.count());

        int vistos[2] = {0, 0};
        int enTransaccion = 0;  // kills that left a journal to roll back
        for (int k = 0; k < muertes; ++k) {
            const pid_t p = lanzar(base, {"alternar"});
            std::this_thread::sleep_for(std::chrono::microseconds(demora(azar)));
            kill(p, SIGKILL);
            esperar(p);
            const fs::path diario = base + "-journal";
            std::error_code ec;
            if (fs::exists(diario, ec) && fs::file_size(diario, ec) > 0) ++enTransaccion;
            if (leer(base, kOtroRuc) != otro)
                fallar("kill " + std::to_string(k) + " changed the second taxpayer's declaration");
            const Estado e = leer(base);
            if (e == snapshot[0]) ++vistos[0];
            else if (e == snapshot[1]) ++vistos[1];
            else fallar("kill " + std::to_string(k) + " left rows of neither declaration: " +
                        diferencia(e, snapshot[0]) + " / " + diferencia(e, snapshot[1]));
        }
        std::printf("grabar_kill: %d kills, A %d, B %d, %d inside a write, window %lld us\n",
                    muertes, vistos[0], vistos[1], enTransaccion,
                    static_cast<long long>(ventana.count()));
        // Kills that all miss the writes would test nothing.
        if (enTransaccion * 10 < muertes) fallar("fewer than a tenth of the kills landed inside a write");
    } catch (const vb::RuntimeError& e) {
        fallar(e.description);
    }
    fs::remove_all(dir);
    return 0;
}
