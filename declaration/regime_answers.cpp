/*
 * Handles the yes/no regime questions of the form through prebuilt step lists. answer stores "1"
 * or "0" in the sResp field of the question and then runs, through runSteps, the list for that
 * question and index. The lists are built once, on first use, into a table indexed by question and
 * index. declarationLists fills it for the form, and the view then lets viewLists overwrite the
 * rows it handles differently. Each list is recorded by chained AnswerSteps calls, so the order of
 * the calls is the order in which the controls change at run time.
 */
#include "declaration/regime_answers.h"

#include "core/enter_como_tab.h"
#include "declaration/frm938_controls.h"
#include "declaration/valida_periodo.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"

namespace declaration {

using F = Frm938Controls;
using Q = RegimeAnswers::Question;

// Each question has two lists, index 0 and index 1, matching the option-button index that answer
// receives.
struct RegimeAnswers::Lists {
    // [question][index]
    std::array<std::array<AnswerStepList, 2>, kQuestions> steps;
    // at does no range check; every caller here passes 0 or 1.
    AnswerStepList& at(Q q, int index) { return steps[static_cast<int>(q)][index]; }
};

namespace {

// Either Amazonia "Si": the regime frame opened with the fiscal-domicile
// question reset and the registry and fixed-asset fields open.
void openAmazoniaRegime(AnswerSteps& s, F& f) {
    // Both "Sí" answers of the Amazonia questions end with this helper, after each has closed the
    // other question.
    s.enable(f.Frame20).enable(f.Frame28).enable(f.Frame22).enable(f.Frame23);
    s.enable(f.Label1[13]).deselect(f.OptDomFiscal).enable(f.OptDomFiscal);
    s.deselect(f.OptZona).disable(f.CmdZona1).disable(f.OptZona);
    // During a load the stored ubigeo stays; only a typed answer empties it.
    s.emptyUnlessLoading(f.TxtUbigeo);
    for (int l : {14, 20, 18, 19, 22}) s.enable(f.Label1[l]);
    for (forms::TextBox* t : {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento}) s.open(*t);
    s.enable(f.Label1[24]).enable(f.Label1[23]).open(f.TxtActFijAmazonia);
    // The mark comes before the recomputation of box 113.
    s.mark().calc113();
}

// The sent-declaration view's version: labels and frames only.
void openAmazoniaRegimeView(AnswerSteps& s, F& f) {
    // Unlike the form's version, this helper opens no fields and disables nothing; it only opens
    // the frames and label 13 and clears the two option groups.
    s.enable(f.Frame20).enable(f.Frame28).enable(f.Frame22).enable(f.Frame23).enable(f.Label1[13]);
    s.deselect(f.OptDomFiscal).deselect(f.OptZona);
}

// ---- Frm938 ---------------------------------------------------------------

void declarationLists(RegimeAnswers::Lists& L, F& f) {
    {
        AnswerSteps s;
        // The rectification "Sí" shows its reminder before the mark; its "No" only marks.
        s.rectificationReminder().mark();
        L.at(Q::OptRectifica, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.mark();
        L.at(Q::OptRectifica, 0) = s.steps;
    }
    {
        AnswerSteps s;
        // Agrarian "Sí" opens the period date and always hides the Amazonia tab before box 113 is
        // recomputed.
        s.enable(f.Label1[9]).white(f.MkePeriodo).enable(f.MkePeriodo).mark();
        s.hideAmazoniaTab().calc113();
        L.at(Q::OptAgraria, 1) = s.steps;
    }
    {
        AnswerSteps s;
        // The period is greyed, closed and then emptied, so a closed field keeps no date.
        s.disable(f.Label1[9]).grey(f.MkePeriodo).disable(f.MkePeriodo).empty(f.MkePeriodo);
        // Here the tab is left to amazoniaTabRule, where "Sí" always hides it.
        s.mark().amazoniaTabRule().calc113();
        L.at(Q::OptAgraria, 0) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.Label1[28]).white(f.TxtBaseLegal).enable(f.TxtBaseLegal);
        s.enable(f.Label1[15]).white(f.TxtNumOrdenF2847).enable(f.TxtNumOrdenF2847);
        s.hideAmazoniaTab().calc113().mark();
        L.at(Q::OptTipoCont, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.disable(f.Label1[28]).grey(f.TxtBaseLegal).disable(f.TxtBaseLegal).empty(f.TxtBaseLegal);
        s.disable(f.Label1[15]).grey(f.TxtNumOrdenF2847).disable(f.TxtNumOrdenF2847);
        s.empty(f.TxtNumOrdenF2847);
        // Box 113 may be emptied before it is recomputed, and the tab rule runs between the two
        // steps.
        s.empty113WhenStability().amazoniaTabRule().calc113().mark();
        L.at(Q::OptTipoCont, 0) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.TxtNumOrdenF2561).white(f.TxtNumOrdenF2561).enable(f.Label1[5]);
        // Boxes 505, 138 and 139 are computed before the emptying test for box 113 and before the
        // final recomputation of 113.
        s.hideAmazoniaTab().calc505_138And139().empty113WhenNotExonerated().mark().calc113();
        L.at(Q::OptConvEstab, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.disable(f.TxtNumOrdenF2561).empty(f.TxtNumOrdenF2561).grey(f.TxtNumOrdenF2561);
        s.disable(f.Label1[5]).amazoniaTabRule().calc505_138And139().mark().calc113();
        L.at(Q::OptConvEstab, 0) = s.steps;
    }
    {
        // "No Domiciliado": the three questions answered "No" (their handling
        // runs even where "No" is shown already), then closed without an answer.
        AnswerSteps s;
        s.hideAmazoniaTab().disable(f.Frame12).disable(f.Frame14).disable(f.Frame15);
        // The answer lists of the three questions run here, nested inside this list, before
        // anything is closed.
        s.chooseAndRun(f.OptTipoCont[0]).chooseAndRun(f.OptConvEstab[0]);
        s.chooseAndRun(f.OptAgraria[0]);
        for (int i : {0, 1})
            s.disable(f.OptTipoCont[i]).disable(f.OptConvEstab[i]).disable(f.OptAgraria[i]);
        s.disable(f.Label1[4]).disable(f.Label1[6]).disable(f.Label1[7]).disable(f.Label10);
        s.disable(f.lblCE[0]).disable(f.lblCE[1]).disable(f.lblCE[2]);
        // The buttons are cleared only after their "No" lists have run, so the stored flags keep
        // "0".
        for (int i : {0, 1})
            s.deselect(f.OptTipoCont[i]).deselect(f.OptConvEstab[i]).deselect(f.OptAgraria[i]);
        // Box 113 is recomputed once, after all three nested lists have finished.
        s.calc113();
        L.at(Q::OptDomiciliado, 0) = s.steps;
    }
    {
        // "Domiciliado" marks the declaration, so that leaving asks to save it.
        AnswerSteps s;
        s.enable(f.Frame12).enable(f.Frame14).enable(f.Frame15);
        s.enable(f.Label1[4]).enable(f.Label1[6]).enable(f.Label1[7]).enable(f.Label10);
        s.enable(f.lblCE[0]).enable(f.lblCE[1]).enable(f.lblCE[2]);
        for (int i : {0, 1})
            s.enable(f.OptTipoCont[i]).enable(f.OptConvEstab[i]).enable(f.OptAgraria[i]);
        s.amazoniaTabRule().calc113().mark();
        L.at(Q::OptDomiciliado, 1) = s.steps;
    }
    {
        AnswerSteps s;
        // Law "Sí" first closes the location question, then opens the regime through the shared
        // helper.
        s.disable(f.Frame21).disable(f.Label1[17]);
        s.deselect(f.OptUbicAmazonia).disable(f.OptUbicAmazonia);
        openAmazoniaRegime(s, f);
        L.at(Q::OptLeyAmazonia, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.Frame21).enable(f.Label1[17]).enable(f.OptUbicAmazonia);
        // Unlike the "Sí" path, the ubigeo is emptied here whether or not the form is loading.
        s.emptyUbigeo().empty(f.TxtUbigeo);
        s.disable(f.Frame20).disable(f.Frame28).disable(f.Frame22).disable(f.Frame23);
        s.disable(f.Label1[13]).deselect(f.OptDomFiscal).disable(f.OptDomFiscal);
        s.deselect(f.OptZona).disable(f.CmdZona1).disable(f.OptZona);
        for (int l : {14, 20, 18, 19, 22}) s.disable(f.Label1[l]);
        for (forms::TextBox* t : {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento})
            s.close(*t);
        s.disable(f.Label1[24]).disable(f.Label1[23]).close(f.TxtActFijAmazonia);
        s.mark().calc113();
        L.at(Q::OptLeyAmazonia, 0) = s.steps;
    }
    {
        AnswerSteps s;
        // Location "Sí" mirrors law "Sí": it closes the law question, then opens the regime.
        s.deselect(f.OptLeyAmazonia).disable(f.OptLeyAmazonia);
        s.disable(f.Label1[12]).disable(f.Frame19);
        openAmazoniaRegime(s, f);
        L.at(Q::OptUbicAmazonia, 1) = s.steps;
    }
    {
        AnswerSteps s;
        // Location "No" reopens the law question only, and leaves the regime frames as they were,
        // unlike law "No".
        s.enable(f.OptLeyAmazonia).enable(f.Label1[12]).enable(f.Frame19).mark().calc113();
        L.at(Q::OptUbicAmazonia, 0) = s.steps;
    }
}

// ---- Frm938E: the rows where the view differs -------------------------------

void viewLists(RegimeAnswers::Lists& L, F& f) {
    {
        AnswerSteps s;
        // In the view, rectification "Sí" enables label 10 instead of showing the reminder.
        s.enable(f.Label1[10]).mark();
        L.at(Q::OptRectifica, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.Label1[9]).mark().hideAmazoniaTab().calc113();
        L.at(Q::OptAgraria, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.Label1[28]).enable(f.Label1[15]).hideAmazoniaTab().calc113().mark();
        L.at(Q::OptTipoCont, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.disable(f.Label1[28]).grey(f.TxtBaseLegal).disable(f.TxtBaseLegal).empty(f.TxtBaseLegal);
        // The view empties TxtNumOrdenF2847 without greying or disabling the field.
        s.disable(f.Label1[15]).empty(f.TxtNumOrdenF2847);
        s.empty113WhenStability().amazoniaTabRule().calc113().mark();
        L.at(Q::OptTipoCont, 0) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.Label1[5]);
        s.hideAmazoniaTab().calc505_138And139().empty113WhenNotExonerated().mark().calc113();
        L.at(Q::OptConvEstab, 1) = s.steps;
    }
    {
        // The stored rows of the agreement go with its "No", loading or not.
        AnswerSteps s;
        s.empty(f.TxtNumOrdenF2561).disable(f.Label1[5]);
        // These five boxes are emptied even during a load.
        for (int box : {114, 500, 115, 116, 501}) s.emptyBox(box);
        s.amazoniaTabRule().calc505_138And139().mark().calc113();
        L.at(Q::OptConvEstab, 0) = s.steps;
    }
    {
        AnswerSteps s;
        // In the view, neither domicile answer touches frames or marks the declaration; only the
        // tab and box 113 change.
        s.hideAmazoniaTab().calc113();
        L.at(Q::OptDomiciliado, 0) = s.steps;
    }
    {
        AnswerSteps s;
        s.amazoniaTabRule().calc113();
        L.at(Q::OptDomiciliado, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.disable(f.Frame21).disable(f.Label1[17]).deselect(f.OptUbicAmazonia);
        openAmazoniaRegimeView(s, f);
        // In the view the ubigeo is emptied after the frames are opened, and only when not
        // loading.
        s.emptyUnlessLoading(f.TxtUbigeo);
        // In the view, labels 24 and 23 open in the same loop as the other regime labels.
        for (int l : {14, 20, 18, 19, 22, 24, 23}) s.enable(f.Label1[l]);
        s.mark().calc113();
        L.at(Q::OptLeyAmazonia, 1) = s.steps;
    }
    {
        AnswerSteps s;
        s.enable(f.Frame21).enable(f.Label1[17]).emptyUbigeo().empty(f.TxtUbigeo);
        s.disable(f.Frame20).disable(f.Frame28).disable(f.Frame22).disable(f.Frame23);
        s.disable(f.Label1[13]).deselect(f.OptDomFiscal).deselect(f.OptZona);
        for (int l : {14, 20, 18, 19, 22}) s.disable(f.Label1[l]);
        for (forms::TextBox* t : {&f.TxtOfReg, &f.TxtFicha, &f.TxtFolio, &f.TxtAsiento})
            s.empty(*t);
        s.disable(f.Label1[24]).disable(f.Label1[23]).empty(f.TxtActFijAmazonia);
        s.mark().calc113();
        L.at(Q::OptLeyAmazonia, 0) = s.steps;
    }
    {
        AnswerSteps s;
        s.deselect(f.OptLeyAmazonia).disable(f.Label1[12]).disable(f.Frame19);
        openAmazoniaRegimeView(s, f);
        for (int l : {14, 20, 18, 19, 22, 24, 23}) s.enable(f.Label1[l]);
        s.mark().calc113();
        L.at(Q::OptUbicAmazonia, 1) = s.steps;
    }
    {
        AnswerSteps s;
        // In the view, location "No" leaves OptLeyAmazonia disabled and reopens only its label and
        // frame.
        s.enable(f.Label1[12]).enable(f.Frame19).mark().calc113();
        L.at(Q::OptUbicAmazonia, 0) = s.steps;
    }
}

}  // namespace

RegimeAnswers::RegimeAnswers(Frm938Controls& form) : f_(form) {}
RegimeAnswers::~RegimeAnswers() = default;

const RegimeAnswers::Lists& RegimeAnswers::lists() {
    // The table is built once on the first call, and later calls return the same table.
    if (!lists_) {
        lists_ = std::make_unique<Lists>();
        // The view starts from the form's lists and replaces the rows it differs in.
        declarationLists(*lists_, f_);
        // For Frm938E, viewLists overwrites rows after declarationLists has filled them all; rows
        // it does not set keep the form's lists.
        if (f_.variant() == FormVariant::Frm938E) viewLists(*lists_, f_);
    }
    return *lists_;
}

const AnswerStepList& RegimeAnswers::steps(Question q, int Index) {
    return lists().steps[static_cast<int>(q)][Index];
}

// For example, OptLeyAmazonia writes sResp810 and OptUbicAmazonia writes sResp809.
std::string& RegimeAnswers::flag(Question q) {
    switch (q) {
        case Q::OptRectifica: return f_.sResp805;
        case Q::OptAgraria: return f_.sResp802;
        case Q::OptTipoCont: return f_.sResp803;
        case Q::OptConvEstab: return f_.sResp804;
        case Q::OptDomiciliado: return f_.sResp807;
        case Q::OptLeyAmazonia: return f_.sResp810;
        case Q::OptUbicAmazonia: return f_.sResp809;
    }
    // This return is reached only for a value outside the enum, which then falls back to sResp805.
    return f_.sResp805;
}

void RegimeAnswers::answer(Question q, int Index) {
    // Any index other than 0 or 1 is ignored: no flag is written and no steps run.
    if (Index != 0 && Index != 1) return;
    // The flag is written before the list runs.
    flag(q) = Index == 1 ? "1" : "0";
    runSteps(f_, steps(q, Index));
}

void RegimeAnswers::MkePeriodo_Change() {
    const std::string& t = f_.MkePeriodo.text();
    // An underscore means the mask still shows prompts, so the date is incomplete: the form is
    // only marked changed.
    if (t.find('_') != std::string::npos) {
        f_.setChanged();
        return;
    }
    // With agrarian "Sí" selected, the date must also pass ValidaPeriodo; otherwise IsDate alone
    // decides.
    const bool rejected = f_.OptAgraria[1].value() ? !vb::IsDate(t) || !ValidaPeriodo(t)
                                                    : !vb::IsDate(t);
    if (!rejected) {
        f_.setChanged();
        return;
    }
    // A rejected date does not mark the form changed: tab 0 comes to the front, the message shows
    // and the focus returns to the period.
    f_.SSTab1.setTab(0);
    f_.platform().msgBox("La Fecha no es Válida.", forms::vbOKOnly + forms::vbCritical,
                         f_.caption());
    f_.MkePeriodo.setFocus();
}

void RegimeAnswers::MkePeriodo_KeyPress(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn) core::EnterComoTab("TAB", f_.platform());
    // Every key marks the form changed, Enter included, after the focus has moved on.
    f_.setChanged();
}

}  // namespace declaration
