#pragma once
#include <string>

#include "platform/forms/control_array.h"

namespace forms { class CommandButton; class ComboBox; }

namespace declaration {

class Frm938Controls;

// The controls only the declaration form has for its registers: the
// taxpayer list of a new declaration and the buttons under the two grids.
struct RegisterButtons {
    forms::ComboBox* CmbRuc = nullptr;
    forms::ControlArray<forms::CommandButton>* cmdPerdida = nullptr;
    forms::ControlArray<forms::CommandButton>* cmdNoDomic = nullptr;
};

// The inner tabs of the complementary information (SSTab4) and the two
// annex-register grids on it: prior-year losses (F938PTCEA) and expenses
// with non-domiciled beneficiaries (F938NODOMIC), with the declaration
// form's buttons that open the registers and delete their rows. The view
// lists the same rows for reading.
class AnnexGrids {
public:
    explicit AnnexGrids(Frm938Controls& form) : f_(form) {}

    // The declaration form hands in its own controls; the view has none.
    void setButtons(const RegisterButtons& b) { own_ = b; }

    // The declaration's RUC: for a new declaration the start of the
    // taxpayer list's text, else TxtNumRuc.
    std::string declarationRuc() const;

    void SSTab4_GotFocus();
    void SSTab4_Click();
    void cmdPerdida_Click(int index);
    void cmdNoDomic_Click(int index);
    void grdGastos_RowColChange();
    void grdPerdidaTributaria_RowColChange();

    // The two totals of the expenses under the grid.
    void totals();

private:
    bool isFrm938() const;
    void bindLosses(const std::string& ruc);
    void bindExpenses(const std::string& ruc);
    // The question before a deletion: true when answered Yes.
    bool confirmDelete();
    // Reads the expenses list again through `readRows`. Its row moves meanwhile
    // all see the same rows, so the totals are computed once for them, and
    // also when no row moved (an empty list).
    template <class ReadRows>
    void rereadExpenses(ReadRows&& readRows);
    Frm938Controls& f_;
    RegisterButtons own_;
    bool rereading_ = false;
    bool totalsToDate_ = false;
    // How often the focus handler has run: a tab chosen while the tab
    // control already holds the focus gets no focus event of its own.
    int focusRuns_ = 0;
};

}  // namespace declaration
