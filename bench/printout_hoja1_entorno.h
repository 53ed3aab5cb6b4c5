/*
 * Builds a second, separate setting in its own temporary folder for the page 1 benchmarks, reusing
 * the null printer and platform of the print-out setting. Its constructor installs the program
 * state in the same way, then fills the database with one sent declaration header with correlative
 * 0001, a PARAM row for that header's cheque bank, and four hundred HDET boxes. ventana returns a
 * window whose pages carry pHoja1 and whose RUC, period, form and correlative match those rows.
 * entorno() keeps one static instance.
 */
#pragma once
// A sent declaration with a value in every box of pages 1 to 3, in a suite
// database of its own, and a report window over it.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/printout_entorno.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja1.h"
#include "suite/esquema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"

namespace bench_hoja1 {

using bench_printout::ImpresoraNula;
using bench_printout::PlataformaNula;

struct Entorno {
    Entorno() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "bench-hoja1-XXXXXX").string();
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
        estado.platform = &plataforma;
        core::install(&estado);
        // A single transaction holds the header, the bank parameter and all detail rows, and it is
        // committed only once all of them are written.
        db::Transaction tx(*estado.gDB);
        estado.gDB->execute(
            "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, norden, cNumero)"
            " VALUES ('20100000009', 6, '2000', '0938', '0001', 4567, 'X')");
        // Paid by cheque: page 3 looks its bank up.
        estado.gDB->execute("UPDATE HCAB SET bcolibrad='02', nrocheque='00123456'");
        // The bank row under argument 02, the same value as the header's bcolibrad; its Funcion
        // puts the bank name after 37 leading spaces.
        estado.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '02', ?)",
                            {std::string(37, ' ') + "BANCO SUR   "});
        // Boxes 100 to 499, where odd boxes are negative: box 100 holds 10472900 and box 101 holds
        // -10577629; the long long literal keeps the product in 64 bits.
        for (int c = 100; c < 500; ++c)
            estado.gDB->execute(
                "INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
                " i_valor, cNumero) VALUES (6, '20100000009', '2000', '0938', '0001', ?, ?, 'X')",
                {std::to_string(c), std::to_string((c % 2 ? -1 : 1) * c * 104729LL)});
        tx.commit();
    }
    ~Entorno() {
        core::install(nullptr);
        estado.gDB.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::unique_ptr<printout::frmVPrevia> ventana() {
        // Only pHoja1 is set; every other page entry keeps its default.
        printout::PaginasReporte paginas;
        paginas.pHoja1 = printout::pHoja1;
        auto v = std::make_unique<printout::frmVPrevia>(plataforma, estado, paginas);
        v->sRuc = "20100000009";
        v->sRaSoc = "COMPAÑÍA ANDINA DE CAFÉ S.A.C.";
        v->sPeriodo = "2000";
        v->sFormulario = "0938";
        v->sCodReporte = "RPJ001";
        v->bGl_recti = true;
        v->sCORREL = "0001";
        v->sControl = "123";
        v->iTamaLetra = 8;
        return v;
    }
    void vaciarRpt() {
        for (const auto& e : std::filesystem::directory_iterator(estado.gDirRpt))
            std::filesystem::remove(e.path());
    }
    std::string dir;
    core::AppState estado;
    PlataformaNula plataforma;
};

inline Entorno& entorno() {
    // Function-local static: it is built on the first call and destroyed at program exit.
    static Entorno e;
    return e;
}

}  // namespace bench_hoja1
