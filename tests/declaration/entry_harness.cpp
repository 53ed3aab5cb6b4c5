/*
 * Routes the box array's Change and KeyPress events to the BoxChangeHandler and BoxKeys members.
 * It also replaces the engine's assistant with a script that records each call, runs
 * assistantStores if set and hands back assistantTotal.
 */
#include "entry_harness.h"

#include "core/open_forms.h"

namespace boxtest {

EntryHarness::EntryHarness(declaration::FormVariant variant) : Harness(variant) {
    boxes.elements().Change = [this](int n) { changeHandler.Change(n); };
    boxes.elements().KeyPress = [this](int n, int& key) { keys.KeyPress(n, key); };
    engine.assistant = [this](const std::string& sRuc, int iAccion, const std::string& nameText,
                              const std::string& s481,
                              const std::string& s483) -> std::optional<double> {
        const auto which = core::AssistantByName(nameText);
        // A name that matches no assistant returns nullopt and records no call.
        if (!which) return std::nullopt;
        assistantCalls.push_back({*which, sRuc, iAccion, s481, s483});
        if (assistantStores) assistantStores();
        return assistantTotal;
    };
}

int EntryHarness::focused() const {
    const forms::Control* c = form.activeControl();
    // -1 when nothing has focus or the focused control is not the TxtValor array; otherwise the
    // control's index, which is the box number.
    if (!c || c->name() != "TxtValor") return -1;
    return c->index();
}

}  // namespace boxtest
