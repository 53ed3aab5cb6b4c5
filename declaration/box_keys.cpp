#include "declaration/box_keys.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "core/enter_como_tab.h"
#include "declaration/box_engine_context.h"
#include "declaration/box_entry_context.h"
#include "declaration/box_key_filters.h"
#include "declaration/box_rules.h"
#include "declaration/txt_valor.h"
#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "platform/forms/types.h"
#include "platform/vb/convert.h"

namespace declaration {

namespace {

// Historical boxes N of balance-sheet items (the adjusted box is N + 100):
// the monetary items, which Enter asks about...
constexpr int kAdjustmentCheck[] = {300, 301, 302, 304, 315, 331, 332, 333, 335, 336, 337, 338,
                                 339, 341};
// ...and every item, the inputs of the three historical totals.
const std::vector<int>& balanceSheetItems() {
    static const std::vector<int> items = [] {
        std::vector<int> out;
        for (const TotalRule* r : {&kAssets, &kLiabilities, &kEquity}) {
            const std::vector<int> in = r->inputs();
            out.insert(out.end(), in.begin(), in.end());
        }
        return out;
    }();
    return items;
}

// Enter in the last adjusted box of a panel shows the other panel.
struct PanelJump {
    int box, bar, value, target;
};
constexpr PanelJump kPanelJumps[] = {
    {415, 1, 15, 316},
    {429, 1, 1, 300},
    {441, 2, 15, 344},
    {455, 2, 1, 331},
};

// The assistant boxes: the assistant's name as the opener knows it, the two
// boxes whose texts it receives, whether a digit or Backspace opens it too
// (Enter always does), and whether the form moves on after it.
struct AssistantBox {
    int box;
    const char* name;
    int first, second;
    bool anyKey;
    bool moveOn;
};
constexpr AssistantBox kAssistants[] = {
    {103, "frmAnexo103", 106, 108, false, true},
    {105, "frmAnexo105", 106, 108, false, true},
    {128, "frmanexo131", 481, 483, true, true},
    {150, "frmAnexo150", 106, 108, true, false},
};

// Enter in these boxes never moves on.
constexpr int kNoEnterMove[] = {103, 105, 113, 128, 150};

template <class R>
bool contains(const R& range, int n) {
    return std::find(std::begin(range), std::end(range), n) != std::end(range);
}

// The balance-sheet item of box n: n itself or its historical box n - 100.
template <class R>
int itemOf(const R& items, int n) {
    if (contains(items, n)) return n;
    if (contains(items, n - 100)) return n - 100;
    return 0;
}

const AssistantBox* assistantOf(int n) {
    for (const AssistantBox& a : kAssistants)
        if (a.box == n) return &a;
    return nullptr;
}

bool opensAssistant(const AssistantBox& a, int key) {
    if (key == forms::vbKeyReturn) return true;
    return a.anyKey && ((key >= '0' && key <= '9') || key == forms::vbKeyBack);
}

}  // namespace

BoxKeys::BoxKeys(TxtValor& boxes, BoxEntryContext& form) : boxes_(boxes), form_(form) {}

void BoxKeys::EnterComoTab() {
    // Enter as Tab: the focus moves on once this key has been handled.
    core::EnterComoTab("TAB", form_.platform());
}

void BoxKeys::KeyPress(int Index, int& KeyAscii) {
    if (boxes_.variant() == FormVariant::Frm938)
        keyPressDeclaration(Index, KeyAscii);
    else
        keyPressView(Index, KeyAscii);
}

void BoxKeys::keyPressDeclaration(int n, int& key) {
    if (key == forms::vbKeyReturn && !contains(kNoEnterMove, n)) {
        if (!enterChecks(n)) {
            key = 0;
            return;
        }
    } else if (const AssistantBox* a = assistantOf(n); a && opensAssistant(*a, key)) {
        // Keys typed ahead while the assistant was open come through the
        // DoEvents below and may close the form: then its key and its move
        // on are dropped, and nothing of it is touched again.
        const forms::Form& form = boxes_(n).form();
        const bool open = form.isLoaded();
        const auto closed = [&] {
            if (!open || form.isLoaded()) return false;
            key = 0;
            return true;
        };
        openAssistant(n, form_.sRuc());
        if (a->moveOn) {
            form_.platform().doEvents();
            if (closed()) return;
            boxes_(n).setFocus();
            form_.platform().doEvents();
            if (closed()) return;
            EnterComoTab();
        }
    }
    filter(n, key);
}

void BoxKeys::keyPressView(int n, int& key) {
    if (key == forms::vbKeyReturn && !contains(kNoEnterMove, n)) {
        if (!panelJump(n)) EnterComoTab();
    } else if (const AssistantBox* a = assistantOf(n); a && opensAssistant(*a, key)) {
        const OptionChoice agreement = form_.regimeAnswer(RegimeQuestion::OptConvEstab);
        // Box 128 opens only once the stability question has an answer.
        if (n != 128 || agreement != OptionChoice::None) {
            const bool enter = key == forms::vbKeyReturn;
            const bool rucField =
                enter && (n != 128 || agreement == OptionChoice::Index0);
            openAssistant(n, rucField ? form_.txtNumRuc() : form_.sRuc());
        }
    }
    filter(n, key);
}

bool BoxKeys::enterChecks(int n) {
    if (const int item = itemOf(kAdjustmentCheck, n); item && !ValidaAjuste(item)) return false;
    if (const int item = itemOf(balanceSheetItems(), n)) ValidaAjustado(item);
    if (!panelJump(n)) EnterComoTab();
    return true;
}

bool BoxKeys::panelJump(int n) {
    for (const PanelJump& j : kPanelJumps)
        if (j.box == n) {
            form_.setPanelScroll(j.bar, j.value);
            boxes_(j.target).setFocus();
            return true;
        }
    return false;
}

void BoxKeys::openAssistant(int n, const std::string& ruc) {
    const AssistantBox& a = *assistantOf(n);
    const std::optional<double> total = form_.engine().AbrirAsistente(
        ruc, form_.iAccion(), a.name, boxes_.text(a.first), boxes_.text(a.second));
    // The box's change handling then shows what the stored rows add up to.
    boxes_.setText(n, vb::CStr(total.value_or(0)));
}

void BoxKeys::filter(int n, int& key) {
    const std::string item = KeyFilterOf(n) == KeyFilter::IdentityDoc ? form_.docTypeText(n) : "";
    key = FilterBoxKey(n, key, item);
    form_.setChanged();
}

bool BoxKeys::ValidaAjuste(int N) {
    if (boxes_.isEmpty(N) || boxes_.isEmpty(N + 100)) return true;
    if (boxes_.value(N) == boxes_.value(N + 100)) return true;
    const auto answer = form_.platform().msgBox(
        "Recuerde que sólo son materias de ajuste por inflación las partidas no monetarias. "
        "¿Está seguro de ajustar en esta casilla?",
        forms::vbYesNo + forms::vbQuestion, form_.caption());
    if (answer == forms::vbYes) return true;
    boxes_.setText(N, "");
    boxes_(N).setFocus();
    return false;
}

void BoxKeys::ValidaAjustado(int N) {
    if (boxes_.isEmpty(N) || boxes_.isEmpty(N + 100)) return;
    if (std::fabs(boxes_.value(N + 100)) < std::fabs(boxes_.value(N)))
        form_.platform().msgBox(
            "El 'valor ajustado' debe ser mayor al 'valor histórico'. Verificar.",
            forms::vbOKOnly + forms::vbExclamation, form_.caption());
}

void BoxKeys::pTemCasillas(int Index, int indexSgt) {
    const int x = Index, y = indexSgt;
    if (x == 211 || x == 212) {
        // Registration numbers: any text counts, a blank included.
        if (boxes_.isEmpty(x) || boxes_.isEmpty(y)) return;
    } else if (!(std::fabs(boxes_.value(x)) > 0 && std::fabs(boxes_.value(y)) > 0)) {
        return;
    }
    const std::string X = std::to_string(x), Y = std::to_string(y);
    const auto answer = form_.platform().msgBox(
        "Las casillas " + X + " y " + Y + " son excluyentes, si desea registrar " +
            "información en la casilla " + X + " debe eliminar la información registrada en la " +
            Y + ".",
        forms::vbOKCancel, form_.caption());
    if (answer == forms::vbOK) {
        boxes_.setText(y, "");
        boxes_(x).setFocus();
    } else {
        boxes_.setText(x, "");
        boxes_(y).setFocus();
    }
}

}  // namespace declaration
