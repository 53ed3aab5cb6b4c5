#pragma once
// A sent declaration with a value in every box of pages 1 to 3, in a suite
// database of its own, and a report window over it.
#include <memory>
#include <string>

#include "bench/printout_environment.h"
#include "platform/db/database.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja1.h"

namespace bench_page1 {

// The sent declaration of pages 1 to 3.
inline void fillSentDeclaration(db::Database& d) {
    d.execute(
        "INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, norden, cNumero)"
        " VALUES ('20100000009', 6, '2000', '0938', '0001', 4567, 'X')");
    // Paid by cheque: page 3 looks its bank up.
    d.execute("UPDATE HCAB SET bcolibrad='02', nrocheque='00123456'");
    d.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '02', ?)",
              {std::string(37, ' ') + "BANCO SUR   "});
    for (int c = 100; c < 500; ++c)
        d.execute(
            "INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
            " i_valor, cNumero) VALUES (6, '20100000009', '2000', '0938', '0001', ?, ?, 'X')",
            {std::to_string(c), std::to_string((c % 2 ? -1 : 1) * c * 104729LL)});
}

struct Environment : bench_printout::Environment {
    Environment() : bench_printout::Environment(fillSentDeclaration) {}
    std::unique_ptr<printout::frmVPrevia> topWindow() {
        printout::ReportPages pages;
        pages.pHoja1 = printout::pHoja1;
        auto v = bench_printout::Environment::topWindow(pages);
        v->sRaSoc = "COMPAÑÍA ANDINA DE CAFÉ S.A.C.";
        v->bGl_recti = true;
        v->sCORREL = "0001";
        v->sControl = "123";
        return v;
    }
};

inline Environment& environment() {
    static Environment e;
    return e;
}

}  // namespace bench_page1
