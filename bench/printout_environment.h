#pragma once
// The print-out benchmarks' setting: a suite database in a temporary
// folder, the program state installed, and a printer that draws nothing
// unless a benchmark gives it a real one.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "printout/frm_v_previa.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"
#include "tests/support/test_platform.h"

namespace bench_printout {

// A printer that accepts everything and draws nothing.
class NullPrinter : public draw::Surface {
public:
    void drawText(double, double, const std::string&) override {}
    void newPage() override {}
    void endDoc() override {}

protected:
    void drawLine(double, double, double, double) override {}
};

class NullPlatform : public forms::TestPlatform {
public:
    draw::Surface& printer() override { return drawing ? *drawing : printerOut; }
    NullPrinter printerOut;
    draw::Surface* drawing = nullptr;  // a printer that draws, not owned
};

// A suite database in a folder of its own with the program state installed;
// `filler` writes the benchmark's rows in one transaction.
struct Environment {
    explicit Environment(const std::function<void(db::Database&)>& filler = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-printout-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        appState.gDB = db::Database::create(dir + "/suite.db");
        suite::CreateSchema(*appState.gDB);
        appState.gUtil = std::make_unique<suite::cUtilitarios>();
        appState.gUsuario = "DEMO";
        appState.gPeriodo = "2000";
        appState.gFormulario = "0938";
        appState.gDirRpt = dir + "/RPT";
        std::filesystem::create_directory(appState.gDirRpt);
        appState.platform = &testPlatform;
        core::install(&appState);
        if (filler) {
            db::Transaction tx(*appState.gDB);
            filler(*appState.gDB);
            tx.commit();
        }
        lastSpoolRow = appState.gDB->query("SELECT coalesce(max(rowid), 0) FROM SPOOL").rows().at(0).at(0).integer();
    }
    ~Environment() {
        core::install(nullptr);
        appState.gDB.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::unique_ptr<printout::frmVPrevia> topWindow(printout::ReportPages pages = {}) {
        auto v = std::make_unique<printout::frmVPrevia>(testPlatform, appState, std::move(pages));
        v->sRuc = "20100000009";
        v->sPeriodo = "2000";
        v->sFormulario = "0938";
        v->sCodReporte = "RPJ001";
        v->iTamaLetra = 8;
        return v;
    }
    // Keeps the folder small: each print writes a new file.
    void clearRpt() {
        for (const auto& e : std::filesystem::directory_iterator(appState.gDirRpt))
            std::filesystem::remove(e.path());
    }
    // The folder and the register as they were set up: each print adds a
    // file and a SPOOL row, and a register that grew run by run would make
    // later runs read more than earlier ones.
    void restore() {
        clearRpt();
        appState.gDB->execute("DELETE FROM SPOOL WHERE rowid > ?", {lastSpoolRow});
    }
    std::string dir;
    std::int64_t lastSpoolRow = 0;
    core::AppState appState;
    NullPlatform testPlatform;
};

// Where a print's spool file stands once its report's row is kept: it is
// written in the report folder's pending folder and moved up on the commit.
inline std::string keptSpoolPath(const std::string& pendingPath) {
    const std::filesystem::path written(pendingPath);
    return (written.parent_path().parent_path() / written.filename()).string();
}

// The engine's setting: a declaration of a hundred boxes.
inline Environment& environment() {
    static Environment e([](db::Database& d) {
        for (int c = 100; c < 200; ++c)
            d.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor,"
                      " cNumero) VALUES ('20100000009', 6, '2000', '0938', ?, ?, 'X')",
                      {std::to_string(c), std::to_string(c * 1000)});
    });
    return e;
}

}  // namespace bench_printout
