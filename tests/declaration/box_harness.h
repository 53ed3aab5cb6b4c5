#pragma once
// A declaration form reduced to its box array: a real TxtValor and
// BoxComputations on a headless form, a fake of the form's other controls,
// the program's state as plain values and a small SQLite database with the
// suite's tables. No AppState: the engine reads only its two contexts.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "declaration/box_computations.h"
#include "declaration/box_engine_context.h"
#include "declaration/box_entry_context.h"
#include "declaration/txt_valor.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "tests/support/test_platform.h"
#include "suite/utilitarios.h"

namespace boxtest {

// The program's globals that the engine reads and writes, as plain fields.
struct EngineState {
    std::unique_ptr<db::Database> gDB;
    std::string gPeriodo = "2000";
    std::string gFormulario = "0938";
    bool gEnviada = false;
    std::string gCorrel = "0000000001";
    vb::Currency gIndiceDic2000;
    std::string gSQL;
    std::string gMensajeRegla;
};

// The engine's context over an EngineState; the real RUC check; the
// assistants as the test scripts them (none: nothing shown, no total).
class FakeEngine : public declaration::BoxEngineContext {
public:
    explicit FakeEngine(EngineState& s) : state_(s) {}

    db::Database& gDB() override { return *state_.gDB; }
    std::string gPeriodo() const override { return state_.gPeriodo; }
    std::string gFormulario() const override { return state_.gFormulario; }
    bool gEnviada() const override { return state_.gEnviada; }
    std::string gCorrel() const override { return state_.gCorrel; }
    vb::Currency gIndiceDic2000() const override { return state_.gIndiceDic2000; }
    void setGSQL(const std::string& sql) override { state_.gSQL = sql; }
    void setGMensajeRegla(const std::string& m) override { state_.gMensajeRegla = m; }
    bool ValidaRuc(std::string_view ruc) override { return util_.ValidaRuc(ruc); }
    std::optional<double> AbrirAsistente(const std::string& sRuc, int iAccion,
                                         const std::string& nameText, const std::string& s481,
                                         const std::string& s483) override {
        if (!assistant) return std::nullopt;
        return assistant(sRuc, iAccion, nameText, s481, s483);
    }

    std::function<std::optional<double>(const std::string& sRuc, int iAccion,
                                        const std::string& nameText, const std::string& s481,
                                        const std::string& s483)>
        assistant;

private:
    EngineState& state_;
    suite::cUtilitarios util_;
};

// The form's answers and controls as plain fields.
class FakeForm : public declaration::BoxEntryContext {
public:
    FakeForm(forms::Platform& p, declaration::BoxEngineContext& engine)
        : platform_(p), engine_(engine) {}

    declaration::OptionChoice regimeAnswer(declaration::RegimeQuestion q) const override {
        auto it = answers.find(q);
        return it == answers.end() ? declaration::OptionChoice::None : it->second;
    }
    std::string keptAnswer(int box) const override {
        auto it = kept.find(box);
        return it == kept.end() ? std::string() : it->second;
    }
    bool amazoniaTabVisible() const override { return amazonia; }
    std::string sRuc() const override { return ruc; }
    std::string txtNumRuc() const override { return numRuc; }
    int iAccion() const override { return action; }
    bool bCargando() const override { return isLoading; }
    std::string caption() const override { return title; }
    forms::Platform& platform() override { return platform_; }
    declaration::BoxEngineContext& engine() override { return engine_; }
    void setMainTab(int tab) override { mainTab = tab; }
    void setComplementaryTab(int tab) override { complementaryTab = tab; }
    void setComplementaryTabVisible(int tab, bool v) override { tabVisible[tab] = v; }
    void setPaymentKind(const std::string& k) override { paymentMethod = k; }
    void setImporte(const std::string& a) override { importe = a; }
    std::string docTypeText(int box) const override {
        auto it = docTypes.find(box);
        return it == docTypes.end() ? std::string() : it->second;
    }
    void setChanged() override { changed = true; }
    void setPanelScroll(int bar, int value) override { scroll[bar] = value; }

    std::map<declaration::RegimeQuestion, declaration::OptionChoice> answers;
    std::map<int, std::string> kept;
    std::map<int, std::string> docTypes;
    bool amazonia = false;
    std::string ruc = "20100070970";
    std::string numRuc = "20100070970";
    int action = 0;
    bool isLoading = false;
    std::string title = "938 Declaración Pago Anual Impuesto a la Renta";
    int mainTab = -1;
    int complementaryTab = -1;
    std::string paymentMethod;
    std::string importe;
    std::map<int, bool> tabVisible;  // SSTab4 tabs shown or hidden
    bool changed = false;
    std::map<int, int> scroll;  // VScroll1 / VScroll2 values by bar

private:
    forms::Platform& platform_;
    declaration::BoxEngineContext& engine_;
};

// Everything one test needs, for either form. Its constructor wires the
// array's focus, mouse and key-down handling, as the form's does.
class Harness {
public:
    explicit Harness(declaration::FormVariant variant);
    ~Harness();

    // Writes box texts in the given order (each write fires Change).
    void set(std::initializer_list<std::pair<int, const char*>> texts);
    const std::string& text(int n) const { return boxes.text(n); }

    void addDetail(int box, const std::string& value, const std::string& table = "DET");
    void addRecord(const std::string& month, const char* saluti, const char* compen,
                 const char* otrcre, const char* paymentR, const std::string& table = "ACTA");
    void addIndex(const std::string& month, const std::string& index);
    // Rows written by another program may repeat a key: drop the unique
    // indexes of DET and ACTA.
    void allowDuplicateKeys();

    std::filesystem::path dir;
    EngineState state;
    forms::TestPlatform platform;
    forms::Form form;
    FakeEngine engine{state};
    FakeForm ctx{platform, engine};
    declaration::TxtValor boxes;
    declaration::BoxComputations calc;
};

}  // namespace boxtest
