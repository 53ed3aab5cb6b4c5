/*
 * Builds one shared setting for the print-out benchmarks: a temporary folder holding a suite
 * database with its schema, a program state filled with a fixed user, period and form and
 * installed globally, and a platform whose printer drops every call. entorno() creates a single
 * static Entorno on its first call, so all benchmarks share its database and its hundred DET rows.
 * ventana builds report windows bound to that platform and state, and vaciarRpt empties the report
 * folder between runs. The destructor uninstalls the state before it closes the database and
 * removes the folder.
 */
#pragma once
// The print-out benchmarks' setting: a suite database in a temporary
// folder, the program state installed, and a printer that draws nothing.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "printout/frm_v_previa.h"
#include "suite/esquema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"

namespace bench_printout {

// A printer that accepts everything and draws nothing.
class ImpresoraNula : public draw::Surface {
public:
    void drawText(double, double, const std::string&) override {}
    void newPage() override {}
    void endDoc() override {}

protected:
    void drawLine(double, double, double, double) override {}
};

// printer() always hands out the member impresora, so everything drawn through this platform is
// discarded.
class PlataformaNula : public forms::TestPlatform {
public:
    draw::Surface& printer() override { return impresora; }
    ImpresoraNula impresora;
};

struct Entorno {
    Entorno() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "bench-printout-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so plantilla then names the folder it
        // created; on failure the process aborts, because nothing after this can run without the
        // folder.
        if (!mkdtemp(plantilla.data())) std::abort();
        dir = plantilla;
        estado.gDB = db::Database::create(dir + "/suite.db");
        suite::CrearEsquema(*estado.gDB);
        estado.gUtil = std::make_unique<suite::cUtilitarios>();
        estado.gUsuario = "DEMO";
        estado.gPeriodo = "2000";
        estado.gFormulario = "0938";
        estado.gDirRpt = dir + "/RPT";
        std::filesystem::create_directory(estado.gDirRpt);
        // The platform is set before install, so the state that gets installed already carries the
        // null printer.
        estado.platform = &plataforma;
        core::install(&estado);
        // A declaration of a hundred boxes and two partners.
        db::Transaction tx(*estado.gDB);
        // Boxes 100 to 199, each valued at a thousand times its number (box 150 holds 150000), all
        // inside the transaction committed at the end.
        for (int c = 100; c < 200; ++c)
            estado.gDB->execute(
                "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor,"
                " cNumero) VALUES ('20100000009', 6, '2000', '0938', ?, ?, 'X')",
                {std::to_string(c), std::to_string(c * 1000)});
        tx.commit();
    }
    ~Entorno() {
        // Uninstalled first, so no global reference to estado outlives its database.
        core::install(nullptr);
        estado.gDB.reset();
        std::error_code ec;
        // The error_code overload means a failed removal is ignored instead of throwing from the
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }
    // Each call returns a new window owned by the caller; with no paginas it gets an empty page
    // set.
    std::unique_ptr<printout::frmVPrevia> ventana(printout::PaginasReporte paginas = {}) {
        auto v = std::make_unique<printout::frmVPrevia>(plataforma, estado, std::move(paginas));
        v->sRuc = "20100000009";
        v->sPeriodo = "2000";
        v->sFormulario = "0938";
        v->sCodReporte = "RPJ001";
        v->iTamaLetra = 8;
        return v;
    }
    // Keeps the folder small: each print writes a new file.
    void vaciarRpt() {
        for (const auto& e : std::filesystem::directory_iterator(estado.gDirRpt))
            std::filesystem::remove(e.path());
    }
    std::string dir;
    core::AppState estado;
    PlataformaNula plataforma;
};

inline Entorno& entorno() {
    static Entorno e;
    return e;
}

}  // namespace bench_printout
