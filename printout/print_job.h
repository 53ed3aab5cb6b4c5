#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/declaration_key.h"
#include "core/form_contracts.h"
#include "platform/db/database.h"
#include "platform/vb/currency.h"
#include "printout/print_queries.h"

namespace core { struct AppState; }

namespace printout {

// What one print-out prints, handed to every page by the preview and by the
// printer alike: the declaration as the opener named it and the program's
// period, form and CORREL, copied in when the job is built; the rows read
// for it, the payment data and the annex choice. The report window is its
// job, so the window's members of these names are the job's, and they
// outlive a run as the window's variables did.
class PrintJob {
public:
    // A job of no declaration yet, in the program's period, form and CORREL.
    PrintJob(PrintQueries queries, const core::AppState& program);
    // The job of the opener's request, in the program's period, form and CORREL.
    PrintJob(const core::PreviewRequest& request, PrintQueries queries,
             const core::AppState& program);

    // The declaration, from the opener's request.
    std::string sRuc;
    std::string sRaSoc;
    std::string sPeriodo;
    std::string sFormulario;
    bool bGl_recti = false;        // a sent declaration, under sCORREL
    std::string sCORREL;
    std::string sControl;
    bool bAnexo = false;           // printed with its annex pages

    // The run: the body text size the pages pass, and the index of the last
    // declaration page, which page 5 sets and the annex pages count from.
    int16_t iTamaLetra = 0;
    int16_t iUltimaHoja = 0;

    // What pConsulta reads; empty texts in a fresh job.
    // Box n's stored text, n 1 to 899 (9 outside).
    const std::string& aCasilla(int n) const;
    std::string& aCasilla(int n);
    std::string sTelefono;
    std::string sNOrdenR;
    std::string sCasilla802, sCasilla803, sCasilla804, sCasilla807, sCasilla809, sCasilla810,
        sCasilla811, sCasilla815, sCasilla816, sCasilla860;
    // Partner i's name, i 1 to 5 (9 outside).
    const std::string& sNombreSocio(int i) const;
    std::string& sNombreSocio(int i);
    std::string sNOrden;
    std::string sAnexo;            // "128" or ""
    // The month factors of the box-128 annex page (1 to 15 at 0 to 14),
    // which a month without a row leaves as the last page run had them.
    std::array<vb::Currency, 15> aFactor{};

    // The payment data of page 3, read by fCargaPago and kept for the
    // job's life: a later cash row leaves them as they were.
    std::string sCodBanco;
    std::string sNroCheque;

    // Reads the declaration's box rows and the fields the pages print.
    void pConsulta();
    // Reads the declaration's header row; true when it holds a bank code.
    bool fCargaPago();
    // The short name of a bank of the bank list; "" for a code it lacks.
    std::string GetBanco(const std::string& pCodBanco);

    // The program's period, form and CORREL as they stood when the job was built.
    std::string gPeriodo;
    std::string gFormulario;
    std::string gCorrel;

    // The shared statement text takes `sql`, which then runs on the suite's
    // database; every page query goes so.
    db::Recordset query(std::string sql, const db::Params& values) const {
        return queries_.query(std::move(sql), values);
    }
    suite::cUtilitarios& util() const { return queries_.util(); }
    // The declaration's key in the program's period and form, its RUC taken
    // as `text` says.
    core::DeclarationKey declarationKey(core::RucText text) const;

private:
    PrintQueries queries_;
    std::array<std::string, 899> aCasilla_{};
    std::array<std::string, 5> sNombreSocio_{};
};

}  // namespace printout
