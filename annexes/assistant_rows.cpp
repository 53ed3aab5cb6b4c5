/*
 * Database steps shared by the amount assistants: reading a box range into slots, deleting it,
 * writing one box row, adding a key-only header, and loading a dialog's fields. Reads follow
 * gEnviada to the sending table HDET, while the delete and the box writes always go to DET. The
 * detail dialog's SaveRows calls the header, clear and write steps in that order inside one
 * transaction.
 */
#include "annexes/assistant_rows.h"

#include <cmath>

#include "annexes/assistant_amounts.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/write_row.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace annexes {

namespace {

// By the number a box text holds, so that a box written as " 520" or "520.0"
// by another program still counts; the key's index narrows the rows first.
constexpr const char* kBoxRange = " AND (VAL(CASILLA)>=? AND VAL(CASILLA)<=?)";

// Appends first then last to match the two placeholders of kBoxRange, after the key's own values
// already in params.
void addRange(db::Params& params, int first, int last) {
    params.emplace_back(first);
    params.emplace_back(last);
}

}  // namespace

void WriteKeyOnlyHeader(core::AppState& g, const core::DeclarationKey& key) {
    g.gSQL = "SELECT * FROM CAB" + key.where();
    core::WriteRow(*g.gDB, "CAB", key.columns(), {},
                       {core::RowControl::Zero, 0, core::ModeRow::OnlyIfMissing});
}

std::vector<std::optional<std::string>> ReadBoxes(core::AppState& g,
                                                     const core::DeclarationKey& key,
                                                     int first, int last) {
    const core::DeclarationKey read = key.sendingIf(g.gEnviada, g.gCorrel);
    db::Params params = read.values();
    std::string sql = std::string("SELECT casilla, i_valor FROM ") + (g.gEnviada ? "HDET" : "DET") +
                      read.where() + kBoxRange;
    addRange(params, first, last);
    g.gSQL = sql;
    db::Recordset rs = g.gDB->query(sql, params);
    // There is one slot per box (boxes 520..545 give 26 slots), and a box with no row keeps an
    // empty optional.
    std::vector<std::optional<std::string>> slots(static_cast<std::size_t>(last - first + 1));
    const int boxColumn = rs.fieldIndex("casilla");
    const int valueColumn = rs.fieldIndex("i_valor");
    for (; !rs.eof(); rs.moveNext()) {
        // The box text is read as a number and rounded, so "520.0" lands in slot 0 when first is
        // 520.
        const long long slot = std::llround(vb::Val(rs[boxColumn].text())) - first;
        // Keeps the index inside the slots whatever rows the query returned.
        if (slot < 0 || slot >= static_cast<long long>(slots.size())) continue;
        slots[static_cast<std::size_t>(slot)] = rs[valueColumn].text();
    }
    return slots;
}

void ClearBoxes(core::AppState& g, const core::DeclarationKey& key, int first, int last) {
    db::Params params = key.values();
    addRange(params, first, last);
    // Deletes from DET under the key as given, whether or not the declaration was sent.
    g.gSQL = "DELETE FROM DET" + key.where() + kBoxRange;
    g.gDB->execute(g.gSQL, params);
}

void GrabarCasilla(core::AppState& g, const std::string& boxColumn, const std::string& amount,
                   const std::string& ruc, const std::string& periodo) {
    const std::string trimmed = vb::Trim(amount);
    // Blank fields are not written; in SaveRows, ClearBoxes has already removed their old rows.
    if (trimmed.empty() || trimmed == "________") return;
    // The key is rebuilt from ruc, the trimmed periodo and gFormulario rather than taken from a
    // caller's key.
    const auto key = core::DeclarationKey::of(ruc, vb::Trim(periodo), g.gFormulario);
    g.gSQL = "SELECT * FROM DET" + key.where() + " AND CASILLA=?";
    core::Columns row = key.columns();
    row.emplace_back("Casilla", boxColumn);
    core::WriteRow(*g.gDB, "DET", row,
                       {{"i_valor", vb::Format(amount, pattern::Stored)}, {"idcasilla", "01"}},
                       {core::RowControl::Calcular, 6});
}

void ShowDatabaseFailure(forms::Platform& platform, const vb::RuntimeError& e,
                      const std::string& caption) {
    platform.msgBox(vb::DescribeError(e) + "\n" + std::to_string(e.number),
                    forms::vbCritical + forms::vbOKOnly, caption);
}

void LoadAmounts(forms::Form& form, core::AppState& state, const std::string& sRuc,
                  forms::ControlArray<forms::TextBox>& TxtMonto, forms::CommandButton& CmdGrabar,
                  int first, int last) {
    forms::Platform& platform = form.platform();
    platform.setMousePointer(forms::vbHourglass);
    try {
        const auto key = core::DeclarationKey::current(state, sRuc);
        const auto stored = ReadBoxes(state, key, first, last);
        // Only slots holding a stored value change their field; the stored text is regrouped
        // through the display pattern.
        for (int i = 0; i <= last - first; ++i)
            if (const auto& v = stored[static_cast<std::size_t>(i)])
                TxtMonto[i].setText(vb::Format(*v, pattern::Shown));
    } catch (const vb::RuntimeError& e) {
        ShowDatabaseFailure(platform, e, form.caption());
    }
    // Runs even after a database failure, so a sent declaration's fields are read-only either way.
    if (state.gEnviada) {
        TxtMonto.forEach([](int, forms::TextBox& t) {
            t.setLocked(true);
            t.setBackColor(forms::kLightGrey);
        });
        CmdGrabar.setVisible(false);
    }
    platform.setMousePointer(forms::vbDefault);
}

}  // namespace annexes
