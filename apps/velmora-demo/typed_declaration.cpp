/*
 * Drives the declaration form Frm938 as a user would, to create and store a demo declaration from
 * a DeclarationPlan. TypeNew puts DemoFactories in place so that the box-103 and box-128
 * assistants and the two registers open dialogs filled by code. It then loads a new declaration,
 * picks the taxpayer, types each part in a fixed order, saves and unloads; the program's own
 * factories return whether it finishes or throws. StoreUnchanged reopens the stored declaration
 * for change and saves it again, and TypeAndStore runs the two in that order.
 */
#include "apps/velmora-demo/typed_declaration.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "annexes/annex_forms.h"
#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "apps/velmora-demo/user_reach.h"
#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "suite/demo_suite.h"

namespace velmora_demo {

namespace {

// A control the writer cannot reach is a fault of the writer, not a gap
// in the declaration.
void reachControl(forms::Control& control) {
    // The message names the control, its index when it belongs to an array, and its form: index 4
    // of TxtMonto reads "TxtMonto(4)".
    if (!reach(control))
        throw suite::ErrorSuiteDemo(
            "La demostración no alcanza el control " + control.name() +
            (control.index() >= 0 ? "(" + std::to_string(control.index()) + ")" : "") + " de " +
            control.form().name() + ".");
}

// What a user types: the focus first, then each key through the control's
// own filters.
void keyIn(forms::Control& control, const std::string& keys) {
    reachControl(control);
    typeKeys(control, keys);
}

// The chosen button is brought into view and clicked, with no reach check such as keyIn makes.
void answer(forms::ControlArray<forms::OptionButton>& buttons, int choice) {
    bringIntoView(buttons[choice]);
    buttons[choice].userClick();
}

// The item of a list whose text begins with `start`.
void chooseStarting(forms::ComboBox& list, const std::string& start) {
    // rfind(start, 0) == 0 is a prefix test, so "01" picks the first item beginning with "01"; the
    // control is reached only once a match exists.
    for (int i = 0; i < list.listCount(); ++i)
        if (list.list(i).rfind(start, 0) == 0) {
            reachControl(list);
            list.userChoose(i);
            return;
        }
    throw suite::ErrorSuiteDemo("La demostración no encuentra \"" + start + "\" en la lista " +
                                list.name() + ".");
}

// The dialogs a click on the form opens, driven as the user would fill
// them: the real dialog is loaded, typed into and accepted.
template <class Dialog>
class WrittenAssistant : public core::AssistantContract {
public:
    using Fill = std::function<void(Dialog&)>;
    WrittenAssistant(forms::Platform& p, core::AppState& s, Fill filler)
        : f_(p, s), filler_(std::move(filler)) {}
    // The request goes in before load, then the code fills the dialog and clicks CmdGrabar. The
    // dialog lives on as a member, so dTotal still reads its total after openModal returns.
    void openModal(const core::AssistantRequest& request) override {
        annexes::takeRequest(f_, request);
        f_.load();
        filler_(f_);
        f_.CmdGrabar.userClick();
    }
    double dTotal() const override { return f_.dTotal; }

private:
    Dialog f_;
    Fill filler_;
};

class ExpenseRegister : public core::RegisterContract {
public:
    ExpenseRegister(forms::Platform& p, core::AppState& s) : f_(p, s) {}
    void openModal() override {
        f_.load();
        keyIn(f_.TxtBeneficiario, "CONSULTORES ANDINOS LTDA");
        // The first country is taken only when the list has items, and it is chosen without a
        // reach check.
        if (f_.cboPais.listCount() > 0) f_.cboPais.userChoose(0);
        keyIn(f_.txtDireccion, "CALLE 45 NRO 12 BOGOTA");
        keyIn(f_.txtTipoDoc, "NIT");
        keyIn(f_.txtNumDoc, "8001234567");
        keyIn(f_.txtSinRetencion, "0");
        keyIn(f_.txtConRetencion, "24000");
        keyIn(f_.txtMontoRetenido, "7200");
        f_.cmdAccion[0].userClick();
    }

private:
    annexes::FrmNoDomic f_;
};

class LossRegister : public core::RegisterContract {
public:
    LossRegister(forms::Platform& p, core::AppState& s) : f_(p, s) {}
    void openModal() override {
        f_.load();
        keyIn(f_.MkeAnho, "1999");
        keyIn(f_.txtImporte, "64000");
        f_.cmdAccion[0].userClick();
    }

private:
    annexes::FrmPerdidaEjercAnt f_;
};

// The form factories in place while the declaration is typed; the
// program's own come back afterwards.
class DemoFactories {
public:
    // The whole FormFactories is copied before assistant and registration are replaced. The
    // lambdas hold s, p and plan by reference, so the plan must outlive this object.
    DemoFactories(core::AppState& s, forms::Platform& p, const DeclarationPlan& plan)
        : s_(s), saved_(s.formFactories) {
        s.formFactories.assistant = [&s, &p, &plan](core::Assistant which) -> std::unique_ptr<core::AssistantContract> {
            if (which == core::Assistant::Annex103)
                return std::make_unique<WrittenAssistant<annexes::FrmAnexo103>>(
                    p, s, [&plan](annexes::FrmAnexo103& f) {
                        // Each pair is a row index and its amount: the demo's {0, "18500"} and {4,
                        // "7200"} go into TxtMonto[0] and TxtMonto[4].
                        for (const auto& [line, amount] : plan.additions103)
                            keyIn(f.TxtMonto[line], amount);
                    });
            if (which == core::Assistant::Annex128)
                return std::make_unique<WrittenAssistant<annexes::FrmAnexo128>>(
                    p, s, [&plan](annexes::FrmAnexo128& f) {
                        // Months count from 1: the first amount goes into TxtPagos[1], and the
                        // twelfth into TxtPagos[12].
                        int month = 1;
                        for (const char* amount : plan.monthlyPayments) keyIn(f.TxtPagos[month++], amount);
                    });
            // Any other assistant gets no dialog.
            return nullptr;
        };
        s.formFactories.registration = [&s, &p](core::Register which) -> std::unique_ptr<core::RegisterContract> {
            if (which == core::Register::NoDomic) return std::make_unique<ExpenseRegister>(p, s);
            // Every register other than NoDomic gets the losses register.
            return std::make_unique<LossRegister>(p, s);
        };
    }
    // Restoring in the destructor brings the program's factories back even when typing throws.
    // Copying is deleted so that the restore happens only once.
    ~DemoFactories() { s_.formFactories = std::move(saved_); }
    DemoFactories(const DemoFactories&) = delete;
    DemoFactories& operator=(const DemoFactories&) = delete;

private:
    core::AppState& s_;
    core::FormFactories saved_;
};

void writeGeneralities(declaration::Frm938& f, const DeclarationPlan& plan) {
    f.SSTab1.userSelectTab(0);
    keyIn(f.TxtTelefono, "4417730");
    // Option 1 answers the rectification question with yes; the other questions take option 0,
    // except domicile, which takes 1.
    answer(f.OptRectifica, plan.rectifies ? 1 : 0);
    answer(f.OptAgraria, 0);
    answer(f.OptTipoCont, 0);
    answer(f.OptConvEstab, 0);
    answer(f.OptDomiciliado, 1);
    answer(f.OptUbicAmazonia, 0);
    answer(f.OptLeyAmazonia, 0);
}

void writeStates(declaration::Frm938& f, const DeclarationPlan& plan) {
    for (const TypedAmount& i : plan.amounts) {
        // A balance-sheet row fills two boxes: {319, "900000", "985000"} types 900000 into box 319
        // and 985000 into box 419. Rows with no adjusted value fill one box.
        keyIn(boxInView(f, i.boxNumber), i.historical);
        if (i.adjusted) keyIn(boxInView(f, i.boxNumber + 100), i.adjusted);
    }
}

void writeLegalRepresentative(declaration::Frm938& f) {
    chooseStarting(f.cboTipDocRepLegal, "01");
    keyIn(f.TxtValor(226), "07654321");
    keyIn(f.txtApellidoRL, "QUISPE MARIN");
    keyIn(f.txtNombreRL, "ROSA ELENA");
}

void writePayment(declaration::Frm938& f, const DeclarationPlan& plan) {
    // The amount to pay as the form shows the final balance.
    keyIn(boxInView(f, 180), vb::Format(f.TxtValor.text(146), "###########0"));
    suite::FormaDePagoVXD& pago = f.FormaDePagoVXD1;
    if (!plan.cheque) {
        bringIntoView(pago.OptEfectivo);
        pago.OptEfectivo.userClick();
        return;
    }
    bringIntoView(pago.OptCheque);
    pago.OptCheque.userClick();
    int bank = -1;
    // The bank's position in banks() is the item chosen in CboBanco; when a code repeats, the last
    // match wins.
    for (std::size_t i = 0; i < pago.banks().size(); ++i)
        if (pago.banks()[i].codigo == plan.cheque->bank) bank = static_cast<int>(i);
    if (bank < 0) throw suite::ErrorSuiteDemo("El banco " + plan.cheque->bank + " no está en la lista.");
    reachControl(pago.CboBanco);
    pago.CboBanco.userChoose(bank);
    keyIn(pago.TxtNumCheque, plan.cheque->number);
}

}  // namespace

void TypeNew(core::AppState& s, forms::Platform& p, const DeclarationPlan& plan) {
    DemoFactories factories(s, p, plan);
    declaration::Frm938 f(p, s);
    // iAccion 0 must be set before load so that the form opens a new declaration.
    f.iAccion = 0;
    f.load();
    int chosen = -1;
    for (int i = 0; i < f.CmbRuc.listCount(); ++i)
        if (vb::Left(f.CmbRuc.list(i), 11) == plan.ruc) chosen = i;
    if (chosen < 0)
        throw suite::ErrorSuiteDemo("El contribuyente " + plan.ruc + " no está en la lista de la demostración.");
    f.CmbRuc.userChoose(chosen);

    writeGeneralities(f, plan);
    writeStates(f, plan);
    // Enter in the assistant boxes opens their dialogs.
    for (int n : {103, 128}) {
        // An assistant box is skipped when its part of the plan is empty.
        if (n == 103 ? plan.additions103.empty() : plan.monthlyPayments.empty()) continue;
        reachControl(boxInView(f, n));
        // Return is sent as a key on its own, after the box is reached, so the form opens its
        // assistant through the factories above.
        f.TxtValor(n).userTypeKey(forms::vbKeyReturn);
    }
    // The losses of earlier years opens the losses register's tab.
    if (plan.offsetLoss) keyIn(boxInView(f, 108), plan.offsetLoss);
    // One row of each register, added from its tab.
    if (plan.expenseRegister) {
        reachControl(f.cmdNoDomic[0]);
        f.cmdNoDomic[0].userClick();
    }
    // The losses register row is added only when box 108 was typed, using the same condition.
    if (plan.offsetLoss) {
        reachControl(f.cmdPerdida[0]);
        f.cmdPerdida[0].userClick();
    }
    if (plan.legalRepresentative) writeLegalRepresentative(f);
    // Payment comes last, so box 146 is read after every amount has been typed.
    writePayment(f, plan);

    if (!f.save())
        throw suite::ErrorSuiteDemo("La declaración de demostración no se pudo grabar.");
    // Cleared before unload, so that the form is not taken as holding changes that were never
    // stored.
    f.AlgunCambio = false;
    f.unload();
}

std::string TaxpayerName(core::AppState& state, const std::string& ruc) {
    // Only rows with document type 6 are looked up; the result is an empty string when the
    // taxpayer has no row.
    db::Recordset rs = state.gDB->query("SELECT Nombre FROM CONT WHERE Tip_doc_d=6 AND Doc_id_d=?", {ruc});
    return rs.empty() ? std::string() : rs["Nombre"].text();
}

void StoreUnchanged(core::AppState& s, forms::Platform& p, const std::string& ruc) {
    declaration::Frm938 f(p, s);
    // iAccion 1, with sRuc and sRazon, must be set before load so that the form opens the stored
    // declaration rather than a new one.
    f.iAccion = 1;
    f.sRuc = ruc;
    f.sRazon = TaxpayerName(s, ruc);
    f.load();
    if (!f.save())
        throw suite::ErrorSuiteDemo("La declaración de demostración no se pudo grabar de nuevo.");
    f.AlgunCambio = false;
    f.unload();
}

// The second save runs only if the first one succeeded, because TypeNew throws when its save
// fails.
void TypeAndStore(core::AppState& s, forms::Platform& p, const DeclarationPlan& plan) {
    TypeNew(s, p, plan);
    StoreUnchanged(s, p, plan.ruc);
}

}  // namespace velmora_demo
