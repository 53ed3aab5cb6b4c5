#pragma once
// A report window over a fresh suite database in its own folder, with the
// headless platform (its recording printer) and a page table of the test's
// own. The declaration is RUC 20100000009, period 2000, form 0938.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/folder_listing.h"
#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/win1252.h"
#include "printout/command.h"
#include "printout/frm_v_previa.h"
#include "suite/utilitarios.h"
#include "tests/support/app_fixture.h"

namespace preview_test {

inline const std::string kRuc = "20100000009";

class BasePrevia : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useEmptyDatabase();
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        state().gUsuario = "DEMO";
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gSysPath = sysPath();
        state().gDirRpt = sysPath() + "RPT";
        // What each run writes, kept also when a failed run drops its file.
        state().files.observeLines([this](const std::string& writtenPath, std::string_view lineText) {
            // A spool file is written where it waits for its row; it is
            // known by the name it is kept under.
            const std::filesystem::path written(writtenPath);
            const std::string filePath = written.parent_path().filename() == ".pending"
                                             ? (written.parent_path().parent_path() / written.filename()).string()
                                             : writtenPath;
            if (lineText.starts_with("<!nHojas!>")) written_[filePath].clear();
            lastWritten_ = filePath;
            written_[filePath] += vb::ToWin1252(lineText) + "\r\n";
        });
    }
    void TearDown() override {
        previewWindow.reset();
        AppFixture::TearDown();
    }

    // A window with the opener's members of the registered declaration.
    printout::frmVPrevia& openPreview(printout::ReportPages pages = {}, bool bAnexo = false) {
        previewWindow = std::make_unique<printout::frmVPrevia>(platform, state(), std::move(pages));
        previewWindow->sRuc = kRuc;
        previewWindow->sRaSoc = "EMPRESA DEMO S.A.";
        previewWindow->sPeriodo = "2000";
        previewWindow->sFormulario = "0938";
        previewWindow->bAnexo = bAnexo;
        previewWindow->sCodReporte = bAnexo ? "RPJ003" : "RPJ001";
        return *previewWindow;
    }
    // The same window made a sent declaration of CORREL `correl`, the
    // program's CORREL too, as the opener makes it before the job is built.
    void makeSent(const std::string& correl) {
        previewWindow->bGl_recti = true;
        previewWindow->sCORREL = correl;
        state().gCorrel = correl;
        previewWindow->gCorrel = correl;
    }

    db::Database& base() { return *state().gDB; }

    void det(const std::string& boxNumber, const db::Value& boxValue, const std::string& ruc = kRuc) {
        base().execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor,"
                       " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                       {ruc, boxNumber, boxValue});
    }
    void hdet(const std::string& correl, const std::string& boxNumber, const db::Value& boxValue) {
        base().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
                       " i_valor, cNumero) VALUES (6, ?, '2000', '0938', ?, ?, ?, 'X')",
                       {kRuc, correl, boxNumber, boxValue});
    }
    void hcab(const std::string& correl, const db::Value& norden) {
        base().execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, norden,"
                       " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                       {kRuc, correl, norden});
    }
    void addActa(const std::string& perPag, const std::string& typeCode) {
        base().execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag,"
                       " tipo_asist, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                       {kRuc, perPag, typeCode});
    }
    void hacta(const std::string& correl, const std::string& perPag, const std::string& typeCode) {
        base().execute("INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag,"
                       " tipo_asist, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, ?, 'X')",
                       {kRuc, correl, perPag, typeCode});
    }
    // `n` expenses of the key in week `semana`.
    void addNonDomiciled(int n, int semana = 0, const std::string& ruc = kRuc) {
        for (int i = 0; i < n; ++i)
            base().execute("INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana,"
                           " Tipo_doc, nro_doc, beneficiario, cNumero)"
                           " VALUES (?, 6, '2000', '0938', ?, '06', ?, 'B', 'X')",
                           {ruc, semana, "D" + std::to_string(++documents_)});
    }

    long long spoolRows() { return base().query("SELECT count(*) FROM SPOOL")[0].integer(); }
    std::string rpt(const std::string& nameText) const { return state().gDirRpt + "/" + nameText; }
    std::string bytes(const std::string& nameText) const {
        std::ifstream in(rpt(nameText), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The bytes the last run that wrote the spool file `nameText` handed to
    // it, whether the file was kept or not (a failed run keeps none).
    std::string writtenBytes(const std::string& nameText) const {
        auto it = written_.find(rpt(nameText));
        return it == written_.end() ? std::string() : it->second;
    }
    // The lines of spool bytes (CR LF ends), in UTF-8.
    static std::vector<std::string> linesOf(const std::string& everything) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t lineEnd; (lineEnd = everything.find("\r\n", from)) != std::string::npos; from = lineEnd + 2)
            out.push_back(vb::FromWin1252(everything.substr(from, lineEnd - from)));
        return out;
    }
    // The name of the last spool file a run wrote to.
    std::string lastWritten() const { return std::filesystem::path(lastWritten_).filename().string(); }
    std::vector<std::string> rptFiles() const { return test_support::ListedNames(state().gDirRpt); }
    draw::RecordingSurface& printerSurface() { return platform.recordingPrinter(); }

    static constexpr const char* kHeader4 =
        "<!nHojas!>4<!/nHojas!>\r\n<!Color!> &H00FFFFC0&<!/Color!>\r\n"
        "<!Orientacion!> V<!/Orientacion!>\r\n";

    std::unique_ptr<printout::frmVPrevia> previewWindow;
    int documents_ = 0;
    std::map<std::string, std::string> written_;
    std::string lastWritten_;
};

// The number of a run-time error that `action` raises, 0 when none.
template <class F>
int errorOf(F&& action) {
    try {
        action();
    } catch (const vb::RuntimeError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace preview_test
