/*
 * Shows a fifteen-month grid of payments on account and keeps a month's total and updated total in
 * step with its four inputs. Form_Load first fixes the month factors, then fills the inputs from
 * the rows of assistant type "4": from HACTA when the declaration was sent, else from ACTA. Each
 * input change recomputes its month, and each change of an updated total recomputes the grand
 * total. "&Aceptar" rewrites every month in ACTA in one transaction, copies the grand total into
 * dTotal and unloads. Any failure is reported and keeps the form open.
 */
#include "annexes/frm_anexo128.h"

#include <cmath>
#include <vector>

#include "annexes/assistant_amounts.h"
#include "annexes/assistant_rows.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/write_row.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace annexes {

namespace {

using forms::design::Row;
using declaration::kPaymentMonths;

constexpr const char* kCaption = "Asistente de Cálculo de Casilla 128";
// The TIPO_ASIST value of this assistant's rows, used both to load and to save them.
constexpr const char* kAssistantType = "4";

const forms::design::Window kWindow{
    .caption = kCaption, .width = 9495, .height = 5925, .borderStyle = forms::vbFixedDialog,
    .controlBox = false, .minButton = false, .maxButton = false, .showInTaskbar = false};

// The grid: one row a payment month, one column a control array.
constexpr int kRowTops[kPaymentMonths] = {860,  1140, 1415, 1690, 1970, 2245, 2525, 2800,
                                          3075, 3345, 3625, 3900, 4180, 4450, 4730};
constexpr int kRowHeight = 285;
// Indexed by month minus one; the same order as kRowTops and declaration::PaymentMonth's months
// 1-15.
constexpr const char* kMonthCaptions[kPaymentMonths] = {
    "01 - 2000", "02 - 2000", "03 - 2000", "04 - 2000", "05 - 2000",
    "06 - 2000", "07 - 2000", "08 - 2000", "09 - 2000", "10 - 2000",
    "11 - 2000", "12 - 2000", "01 - 2001", "02 - 2001", "03 - 2001"};

// Decides, per column, whether a month's cell is a caption label, an editable amount or a disabled
// total.
enum class Column { Caption, Input, Total };
struct GridColumn {
    const char* name;
    int left;
    int width;
    int header;           // lblA131 index of its header
    const char* caption;  // the header's text
    Column kind;
};
// Left to right. The month captions take lblA131 indices 0-14 and the headers take 15-21, so the
// two never collide.
constexpr GridColumn kColumns[] = {
    {"lblA131", 135, 1260, 15, "Mes de Pago", Column::Caption},
    {"TxtUtilSaldo", 1395, 1335, 16, "Utilización del saldo a favor", Column::Input},
    {"TxtCompen", 2730, 1335, 17, "compensación  SFMB", Column::Input},
    {"TxtOtrosCred", 4065, 1335, 18, "Otros créditos ", Column::Input},
    {"TxtPagos", 5400, 1335, 19, "       Monto       Pagado", Column::Input},
    {"TxtTotal", 6735, 1335, 20, "Total", Column::Total},
    {"TxtActual", 8070, 1335, 21, "Actualizado al  31/12/2000", Column::Total},
};
// Must match the number of Input entries in kColumns and the size of inputs(), because tab indices
// are counted with it.
constexpr int kInputs = 4;

constexpr forms::design::Props kGridLabel{.alignment = forms::Alignment::Center,
                                          .borderStyle = 1, .wordWrap = true};
constexpr forms::design::Props kTotal{.backColor = forms::kLightGrey, .enabled = false,
                                      .alignment = forms::Alignment::Right};

// Tab order: the inputs month by month, each left to right, then the buttons.
std::vector<Row> buildRows() {
    std::vector<Row> rows;
    // The heading above the grid, as Label1 index 5.
    rows.push_back({"Label1", 5, "", -1, 165, 90, 4710, 270, -1,
                    "Pagos a cuenta del Impuesto a la Renta del ejercicio 2000 :"});
    for (const GridColumn& c : kColumns)
        rows.push_back({"lblA131", c.header, "", -1, c.left, 370, c.width, 495, -1, c.caption,
                        kGridLabel});
    // Inputs and totals use the month number 1-15 as their array index, while the caption labels
    // use month minus one.
    for (int m = 1; m <= kPaymentMonths; ++m) {
        const int top = kRowTops[m - 1];
        int input = 0;
        for (const GridColumn& c : kColumns) {
            switch (c.kind) {
            case Column::Caption:
                rows.push_back({c.name, m - 1, "", -1, c.left, top, c.width, kRowHeight, -1,
                                kMonthCaptions[m - 1], kGridLabel});
                break;
            case Column::Input:
                // Tab index (m-1)*4 + input: month 2's third input, TxtOtrosCred, gets 1*4+2 = 6,
                // and month 15's last input gets 59.
                rows.push_back({c.name, m, "", -1, c.left, top, c.width, kRowHeight,
                                (m - 1) * kInputs + input++, nullptr, kAmountField});
                break;
            case Column::Total:
                rows.push_back({c.name, m, "", -1, c.left, top, c.width, kRowHeight, -1, nullptr,
                                kTotal});
                break;
            }
        }
    }
    rows.push_back({"Label1", 0, "", -1, 5685, 5115, 1935, 270, -1, "Total importe actualizado :"});
    rows.push_back({"TxtTotalImp", -1, "", -1, 8070, 5070, 1335, 285, -1, nullptr, kTotal});
    // Tab index 60, right after the last input; cmdCerrar gets 61.
    rows.push_back({"CmdGrabar", -1, "", -1, 6765, 5505, 1305, 375, kPaymentMonths * kInputs,
                    "&Aceptar"});
    rows.push_back({"cmdCerrar", -1, "", -1, 8080, 5505, 1305, 375, kPaymentMonths * kInputs + 1,
                    "&Cancelar"});
    return rows;
}

// Built once and shared by every instance.
const std::vector<Row>& kFrmAnexo128() {
    static const std::vector<Row> rows = buildRows();
    return rows;
}

// A stored amount as the grid shows it; a blank stays a blank.
std::string shown(const std::string& stored) {
    return vb::Format(stored, pattern::Shown);
}

// An amount as ACTA keeps it: one blank for an empty field, else plain digits.
std::string stored(const std::string& text) {
    // A field of only spaces is stored as a single blank; anything else goes through
    // pattern::Edit.
    return vb::Trim(text).empty() ? std::string(" ") : vb::Format(text, pattern::Edit);
}

}  // namespace

FrmAnexo128::FrmAnexo128(forms::Platform& platform, core::AppState& state)
    : Form(platform, "FrmAnexo128"), state_(state) {
    forms::design::apply(*this, kWindow, kFrmAnexo128());

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // All four columns share one set of handlers; the event's index is the month, so Change
    // recomputes only that month.
    for (auto* column : inputs()) {
        auto& c = *column;
        c.Change = [this](int i) { CalcularTotal(i); };
        // Captures the column by reference; it is a member of this form and lives as long as the
        // handlers.
        c.GotFocus = [&c](int i) { FieldGotFocus(c[i]); };
        c.LostFocus = [&c](int i) { FieldLostFocus(c[i]); };
        c.KeyPress = [this](int, int& key) { FieldKeyPress(state_, key, this->platform()); };
        c.MouseDown = [this](int, int button, int, double, double) {
            FieldMouseDown(button, this->platform());
        };
    }
    // The grand total follows every change to a month's updated total.
    TxtActual.Change = [this](int) { TxtActual_Change(); };
    CmdGrabar.Click = [this] { CmdGrabar_Click(); };
    cmdCerrar.Click = [this] { cmdCerrar_Click(); };
}

// The order must match the SELECT's saluti, compen, otrcre, pago_r and the columns written in
// SaveMonths.
std::array<forms::ControlArray<forms::TextBox>*, 4> FrmAnexo128::inputs() {
    return {&TxtUtilSaldo, &TxtCompen, &TxtOtrosCred, &TxtPagos};
}

void FrmAnexo128::Form_Load() {
    core::AppState& g = state_;
    platform().setMousePointer(forms::vbHourglass);
    assistantType_ = kAssistantType;
    setCaption(kCaption);
    try {
        // Computed before LoadMonths, so any total derived from the loaded amounts uses this
        // load's factors.
        const double a = FieldValue(sCasilla481);
        const double b = std::fabs(FieldValue(sCasilla483));
        // The flag is true when sCasilla481's value is positive or sCasilla483's is non-zero: 481
        // = 0 and 483 = -50 gives b = 50, so true.
        aFactorMes = declaration::UpdateFactors(*g.gDB, g.gIndiceDic2000, a > 0 || b > 0);
        LoadMonths();
    } catch (const vb::RuntimeError& e) {
        // On failure the message is shown and the form stays open with whatever was loaded.
        ShowDatabaseFailure(platform(), e, caption());
    }
    // A sent declaration is shown read-only and cannot be saved, since CmdGrabar is hidden.
    if (g.gEnviada) {
        for (auto* column : inputs())
            column->forEach([](int, forms::TextBox& t) {
                t.setLocked(true);
                t.setBackColor(forms::kLightGrey);
            });
        CmdGrabar.setVisible(false);
    }
    platform().setMousePointer(forms::vbDefault);
}

// The first row of each month of the assistant's type, in one statement.
void FrmAnexo128::LoadMonths() {
    core::AppState& g = state_;
    // For a sent declaration the key takes gCorrel, matching the HACTA table chosen below.
    const auto key =
        core::DeclarationKey::current(state_, sRuc).sendingIf(g.gEnviada, g.gCorrel);
    std::string sql = std::string("SELECT per_pag, saluti, compen, otrcre, pago_r FROM ") +
                      (g.gEnviada ? "HACTA" : "ACTA") + key.where() +
                      " AND TIPO_ASIST=? ORDER BY rowid";
    db::Params params = key.values();
    params.emplace_back(assistantType_);
    // Records the statement in the shared state before running it.
    g.gSQL = sql;
    const db::Recordset rs = g.gDB->query(sql, params);

    // Ordered by rowid, so each month takes its earliest stored row and ignores any later
    // duplicate.
    std::array<const std::vector<db::Value>*, kPaymentMonths> first{};
    const int paymentPeriod = rs.fieldIndex("per_pag");
    for (const auto& row : rs.rows())
        for (int m = 1; m <= kPaymentMonths; ++m)
            if (!first[m - 1] && row[paymentPeriod].text() == declaration::PaymentMonth(key.periodo, m)) {
                first[m - 1] = &row;
                break;
            }
    // Parallel to inputs(): col steps through this array as the loop below walks the four columns.
    const int amounts[kInputs] = {rs.fieldIndex("saluti"), rs.fieldIndex("compen"),
                                  rs.fieldIndex("otrcre"), rs.fieldIndex("pago_r")};
    for (int m = 1; m <= kPaymentMonths; ++m) {
        // A month with no stored row keeps its fields as designed.
        if (!first[m - 1]) continue;
        const auto& row = *first[m - 1];
        int col = 0;
        for (auto* column : inputs()) (*column)[m].setText(shown(row[amounts[col++]].text()));
    }
}

// Month 1's first input; index 0 of the input arrays is not designed.
void FrmAnexo128::Form_Activate() { TxtUtilSaldo[1].setFocus(); }

void FrmAnexo128::CalcularTotal(int Index) {
    double t = 0;
    for (auto* column : inputs()) t += FieldValue((*column)[Index].text());
    TxtTotal[Index].setText(vb::Format(t, pattern::Shown));
    // The summed double is rounded to a whole amount before being updated: inputs 100, 50, blank
    // and 25 give t = 175 and UpdatedAmount(factor(Index), 175).
    const long long updated = declaration::UpdatedAmount(factor(Index), std::llround(t));
    TxtActual[Index].setText(vb::Format(static_cast<double>(updated), pattern::Shown));
}

void FrmAnexo128::TxtActual_Change() {
    double g = 0;
    // A negative sum is shown as zero: updated totals of -300 and 100 sum to -200, which is shown
    // as 0.
    for (int k = 1; k <= kPaymentMonths; ++k) g += FieldValue(TxtActual[k].text());
    if (g < 0) g = 0;
    TxtTotalImp.setText(vb::Format(g, pattern::Shown));
}

void FrmAnexo128::CmdGrabar_Click() {
    try {
        SaveMonths();
    } catch (const vb::RuntimeError& e) {
        // On failure dTotal keeps its previous value and the form stays open.
        ShowDatabaseFailure(platform(), e, caption());
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    // Read back from the displayed grand total, so the caller gets exactly what was shown.
    dTotal = FieldValue(TxtTotalImp.text());
    unload();
}

// The header, the clean-up and the fifteen months land together or not at all.
void FrmAnexo128::SaveMonths() {
    core::AppState& g = state_;
    // No sendingIf here: rows are always written to ACTA under the current key.
    const auto key = core::DeclarationKey::current(state_, sRuc);
    db::Transaction tx(*g.gDB);
    if (iAccion == 0) WriteKeyOnlyHeader(state_, key);
    // Removes the declaration's ACTA rows of every other assistant type, inside the same
    // transaction.
    g.gSQL = "DELETE FROM ACTA" + key.where() + " AND TIPO_ASIST<>?";
    db::Params others = key.values();
    others.emplace_back(assistantType_);
    g.gDB->execute(g.gSQL, others);
    const std::string monthQuery =
        "SELECT * FROM ACTA" + key.where() + " AND PER_PAG=? AND TIPO_ASIST=?";
    for (int m = 1; m <= kPaymentMonths; ++m) {
        // Each month's look-up is recorded in the shared state before its write.
        g.gSQL = monthQuery;
        // The row is identified by the declaration key plus its payment month and assistant type.
        core::Columns row = key.columns();
        row.emplace_back("per_pag", declaration::PaymentMonth(key.periodo, m));
        row.emplace_back("tipo_asist", assistantType_);
        core::WriteRow(
            *g.gDB, "ACTA", row,
            {{"saluti", stored(TxtUtilSaldo[m].text())},
             {"compen", stored(TxtCompen[m].text())},
             {"otrcre", stored(TxtOtrosCred[m].text())},
             {"pago_r", stored(TxtPagos[m].text())},
             {"tipo_asist", assistantType_},
             // The exact four-decimal text: a double could store 1.0229999.
             {"FACTOR", factor(m).toText()}},
            {core::RowControl::Calcular, 5});
    }
    tx.commit();
}

// Leaves without writing anything and without touching dTotal.
void FrmAnexo128::cmdCerrar_Click() { unload(); }

}  // namespace annexes
