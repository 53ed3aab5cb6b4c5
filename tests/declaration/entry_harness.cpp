#include "entry_harness.h"

#include "suite/utilitarios.h"

namespace boxtest {

namespace {

class ScriptedAssistant : public core::AsistenteContrato {
public:
    ScriptedAssistant(EntryHarness& h, core::Asistente which) : h_(h) { call_.which = which; }
    void setSRuc(const std::string& s) override { call_.ruc = s; }
    void setIAccion(int a) override { call_.accion = a; }
    void setSCasilla481(const std::string& s) override { call_.casilla481 = s; }
    void setSCasilla483(const std::string& s) override { call_.casilla483 = s; }
    void MostrarModal() override {
        h_.assistantCalls.push_back(call_);
        if (h_.assistantStores) h_.assistantStores();
    }
    double dTotal() const override { return h_.assistantTotal; }

private:
    EntryHarness& h_;
    AssistantCall call_{};
};

}  // namespace

EntryHarness::EntryHarness(declaration::FormVariant variant) : Harness(variant) {
    boxes.elements().Change = [this](int n) { graph.Change(n); };
    boxes.elements().KeyPress = [this](int n, int& key) { keys.KeyPress(n, key); };
    state.gUtil = std::make_unique<suite::cUtilitarios>();
    state.formas.asistente = [this](core::Asistente which) {
        return std::make_unique<ScriptedAssistant>(*this, which);
    };
}

int EntryHarness::focused() const {
    const forms::Control* c = form.activeControl();
    if (!c || c->name() != "TxtValor") return -1;
    return c->index();
}

}  // namespace boxtest
