#pragma once
// The declaration forms over a fresh suite database installed as the
// program's state, with a main window for the status bar and the lists the
// set-up fills: zones (030), partner types (978), document types (044),
// countries (976), the December 2000 index (975) and two taxpayers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "suite/schema.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/db/database.h"
#include "tests/support/test_platform.h"
#include "suite/utilitarios.h"
#include "tests/support/app_fixture.h"
#include "tests/support/temp_dir.h"

namespace frm938test {

// A list-044 text: long name 1-30, short name 32-42, length 46-47, partner
// flag 52, sort 56-57, representative flag 82, data type 128, rule 130.
inline std::string Function044(const std::string& longName, const std::string& shortName,
                              const std::string& lenDoc, const std::string& orderNumber) {
    std::string f(130, ' ');
    const auto put = [&f](std::size_t pos, const std::string& s) { f.replace(pos - 1, s.size(), s); };
    put(1, longName);
    put(32, shortName);
    put(46, lenDoc);
    put(52, "1");
    put(56, orderNumber);
    put(82, "1");
    put(128, "1");
    put(130, "1");
    return f;
}

class Frm938Fixture : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useEmptyDatabase();
        core::AppState& s = state();
        s.gUtil = std::make_unique<suite::cUtilitarios>();
        s.gUsuario = "DEMO";
        s.gPeriodo = "2000";
        s.gFormulario = "0938";
        s.mdiFrm = std::make_unique<core::MDIFrm>(platform_);
        param("030", "02", "LIMA");
        param("030", "07", "CALLAO");
        param("030", "01", "AREQUIPA");
        param("978", "01", "ACCIONISTA");
        param("978", "02", "SOCIO PERSONA JURIDICA");
        param("978", "03", "SOCIO NO DOMICILIADO");
        param("044", "1", Function044("DOC. NACIONAL DE IDENTIDAD", "DNI", "08", "01"));
        param("044", "6", Function044("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", "02"));
        param("976", "9589", "PERU");
        param("976", "9249", "ESTADOS UNIDOS");
        taxpayer("20100070970", "EMPRESA UNO S.A.");
        taxpayer("20100047218", "EMPRESA DOS S.A.");
    }
    void TearDown() override {
        state().mdiFrm.reset();
        AppFixture::TearDown();
    }

    void param(const std::string& numberValue, const std::string& argument, const std::string& func) {
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numberValue, argument, func});
    }
    void decemberIndex(const std::string& valueText) { param("975", "200012", valueText); }
    void taxpayer(const std::string& ruc, const std::string& nameText) {
        base().execute(
            "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
            "VALUES (6, ?, '', ?, 'DEMO')",
            {ruc, nameText});
    }

    // A declaration form created and loaded as the opener does.
    std::unique_ptr<declaration::Frm938> openForm(int action, const std::string& ruc = "",
                                               const std::string& companyName = "") {
        auto f = std::make_unique<declaration::Frm938>(platform_, state());
        f->iAccion = static_cast<int16_t>(action);
        f->sRuc = ruc;
        f->sRazon = companyName;
        if (fakeLoad) f->TxtRazon.Change = [this, p = f.get()] { fakeLoad(*p); };
        f->load();
        return f;
    }

    db::Database& base() { return *state().gDB; }
    suite::BarradeEstadoVXD& statusBar() { return state().mdiFrm->BarradeEstadoVXD1; }

    // What the name's change does in place of the loader.
    std::function<void(declaration::Frm938&)> fakeLoad;

    // The app fixture's folder and platform under the names these tests use.
    TempDir& dir_ = dir;
    forms::TestPlatform& platform_ = platform;
};

}  // namespace frm938test
