#pragma once
// What the box benchmarks share: a declaration form reduced to the answers
// the computations ask for, the program's state as plain values, and a
// suite database of many declarations.
#include <memory>
#include <optional>
#include <string>

#include "declaration/box_computations.h"
#include "declaration/box_engine_context.h"
#include "declaration/box_entry_context.h"
#include "declaration/box_keys.h"
#include "declaration/box_change_handler.h"
#include "declaration/txt_valor.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "tests/support/test_platform.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"

namespace bench_support {

using namespace declaration;

inline const std::string kRuc = "20100070970";

// The declaration of 2000 on form 0938 over one open database; an assistant
// closes at once with its total, its rows already stored.
class BenchEngine : public BoxEngineContext {
public:
    db::Database& gDB() override { return *db; }
    std::string gPeriodo() const override { return "2000"; }
    std::string gFormulario() const override { return "0938"; }
    bool gEnviada() const override { return false; }
    std::string gCorrel() const override { return {}; }
    vb::Currency gIndiceDic2000() const override { return vb::Currency::fromDouble(105.3); }
    void setGSQL(const std::string& sql) override { lastSql = sql; }
    void setGMensajeRegla(const std::string&) override {}
    bool ValidaRuc(std::string_view ruc) override { return util.ValidaRuc(ruc); }
    std::optional<double> AbrirAsistente(const std::string&, int, const std::string&,
                                         const std::string&, const std::string&) override {
        return 4200;
    }

    std::unique_ptr<db::Database> db;
    std::string lastSql;
    suite::cUtilitarios util;
};

// A domiciled taxpayer on the general regime, nothing loading.
class BenchForm : public BoxEntryContext {
public:
    BenchForm(forms::Platform& p, BoxEngineContext& engine) : platform_(p), engine_(engine) {}
    OptionChoice regimeAnswer(RegimeQuestion q) const override {
        switch (q) {
        case RegimeQuestion::OptDomiciliado: return OptionChoice::Index1;
        case RegimeQuestion::OptUbicAmazonia:
        case RegimeQuestion::OptLeyAmazonia:
        case RegimeQuestion::OptTipoCont:
        case RegimeQuestion::OptConvEstab:
        case RegimeQuestion::OptAgraria: return OptionChoice::Index0;
        default: return OptionChoice::None;
        }
    }
    std::string keptAnswer(int box) const override { return box == 807 ? "1" : "0"; }
    bool amazoniaTabVisible() const override { return true; }
    std::string sRuc() const override { return kRuc; }
    std::string txtNumRuc() const override { return kRuc; }
    int iAccion() const override { return 1; }
    bool bCargando() const override { return false; }
    std::string caption() const override { return "938 Declaración Pago Anual Impuesto a la Renta"; }
    forms::Platform& platform() override { return platform_; }
    BoxEngineContext& engine() override { return engine_; }
    void setMainTab(int) override {}
    void setComplementaryTab(int) override {}
    void setComplementaryTabVisible(int, bool) override {}
    void setPaymentKind(const std::string&) override {}
    void setImporte(const std::string&) override {}
    std::string docTypeText(int) const override { return {}; }
    void setChanged() override {}
    void setPanelScroll(int, int) override {}

private:
    forms::Platform& platform_;
    BoxEngineContext& engine_;
};

// The box array of Frm938 with its computations, change routing and key
// handling over a database, wired in the constructor as the form wires it.
struct WiredBoxes {
    explicit WiredBoxes(std::unique_ptr<db::Database> database) {
        engine.db = std::move(database);
        auto& array = boxes.elements();
        array.Change = [this](int n) { changeHandler.Change(n); };
        array.KeyPress = [this](int n, int& key) { keys.KeyPress(n, key); };
        array.GotFocus = [this](int n) { boxes.GotFocus(n); };
        array.LostFocus = [this](int n) { boxes.LostFocus(n); };
        array.MouseDown = [this](int n, int button, int shift, double x, double y) {
            boxes.MouseDown(n, button, shift, x, y);
        };
        array.KeyDown = [this](int n, int& keyCode, int shift) { boxes.KeyDown(n, keyCode, shift); };
    }

    forms::TestPlatform platform;
    forms::Form form{platform, "Frm938"};
    BenchEngine engine;
    BenchForm ctx{platform, engine};
    TxtValor boxes{form, FormVariant::Frm938, ctx};
    BoxComputations calc{boxes, ctx};
    BoxKeys keys{boxes, ctx};
    BoxChangeHandler changeHandler{boxes, calc, keys, ctx};
};

// The RUC of the n-th of the database's declarations; the first is kRuc.
inline std::string rucOf(int n) { return n == 0 ? kRuc : "20" + std::to_string(100000000 + n); }

// 60 declarations' assistant rows (520-554) and monthly payments, and the
// price index of 1995 to 2001, into a database that has the suite's tables.
inline void fillAssistantRows(db::Database& db) {
    for (int t = 0; t < 60; ++t) {
        const std::string ruc = rucOf(t);
        for (int box = 520; box <= 554; ++box)
            db.execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, "
                       "i_valor, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '0')",
                       {ruc, std::to_string(box), std::to_string(box * 11)});
        for (int m = 1; m <= 15; ++m) {
            const std::string month = m <= 12 ? std::to_string(200000 + m)
                                              : std::to_string(200100 + m - 12);
            db.execute("INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, "
                       "saluti, compen, otrcre, pago_r, tipo_asist, FACTOR, cNumero) VALUES "
                       "(?, 6, '2000', '0938', ?, '1200', '300', ' ', '4500', '4', '1', '0')",
                       {ruc, month});
        }
    }
    for (int y = 1995; y <= 2001; ++y)
        for (int m = 1; m <= 12; ++m)
            db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('975', ?, ?)",
                       {std::to_string(y * 100 + m), std::to_string(90.0 + (y - 1995) * 3 + m * 0.21)});
}

}  // namespace bench_support
