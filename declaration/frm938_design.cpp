/*
 * Builds the static layout tables for the Frm938 declaration form and its Frm938E view. The Shared
 * builder adds the main tab control, each main tab's rows through the tab files' add functions,
 * the two help lines and two buttons, then numbers the focus order and afterwards moves SSTab1's
 * TabIndex. frm938OwnRows and the view overrides read TabIndex values from that numbered shared
 * table with tabIndexOf, so they rely on shared() having been built first. Each table is a
 * function-local static, built once on the first call and kept for the program's life.
 */
#include "declaration/frm938_design.h"

#include <string>
#include <string_view>

#include "declaration/frm938_design_builder.h"
#include "platform/forms/combo_box.h"

namespace declaration {

using namespace design938;

namespace {

constexpr const char* kCaption = "938 Declaración Pago Anual Impuesto a la Renta";
constexpr const char* kMainTabs =
    "&Identificación|  Estados  &Financieros| Impuesto a  la  &Renta|"
    "&Créditos contra el Imp. Renta|De&terminación de la Deuda| Infor&mación  Complementaria";
constexpr const char* kViewMainTabs =
    "&Identificación|  Estados  &Financieros| Impuesto a  la  &Renta|"
    "&Créditos contra el Imp. Renta|Deuda &Tributaria| Infor&mación  Complementaria";

// The buttons stand beside the help lines, not under them: the lines end at 60 + 6165 = 6225, and
// the first button slot starts at 6345.
constexpr int kHelpTop = kMainHeight + 120;
constexpr int kButtonTop = kHelpTop + 90;
constexpr int kButtonWidth = 990;

struct Shared {
    Builder b;
    Shared() {
        // SSTab1 is the first kNext row, so numberFocusOrder gives it 0 before the loop below
        // overwrites it. Its tabHeight of 360 is half of kMainHeader because the six tabs lie in
        // two rows of three.
        b.add({"SSTab1", -1, "", -1, 60, 60, kMainWidth, kMainHeight, kNext, nullptr,
               {.tabs = 6, .tabsPerRow = 3, .tabCaptions = kMainTabs, .tabHeight = kMainHeader / 2}});
        addIdentification(b);
        addFinancialStatements(b);
        addTaxAndCredits(b);
        addComplementary(b);
        b.add({"TxtAyuda", -1, "", -1, 60, kHelpTop, 6165, 285, -1, nullptr,
               {.locked = true, .tabStop = false}});
        b.add({"TxtAyuda1", -1, "", -1, 60, kHelpTop + 285, 6165, 285, -1, nullptr,
               {.locked = true, .tabStop = false}});
        // Grabar stands at 6345 + 1050 = 7395 and Salir at 6345 + 2100 = 8445. The slot at 6345 is
        // left to frm938OwnRows' Validar button and to the view's wider CmdGrabar.
        b.add({"CmdGrabar", -1, "", -1, 6345 + kButtonWidth + 60, kButtonTop, kButtonWidth, 375,
               kNext, "&Grabar"});
        b.add({"CmdCancelar", -1, "", -1, 6345 + 2 * (kButtonWidth + 60), kButtonTop,
               kButtonWidth, 375, kNext, "&Salir"});
        // This must run after every row has been added, because rows added later with kNext would
        // keep the value -3.
        b.numberFocusOrder();
        // Arriving on tab 0, SSTab1 hands the focus to the telephone: it
        // stands just before it, so that Tab and Shift+Tab pass it alike.
        const int telephone = tabIndexOf(b.rows, "TxtTelefono");
        // Shared stops are numbered five apart, so telephone - 1 is free. For example, if the
        // telephone is 40, SSTab1 gets 39, placing it between the stop at 35 and the telephone.
        for (Row& r : b.rows)
            if (std::string_view(r.name) == "SSTab1") r.tabIndex = telephone - 1;
    }
};

// Local static: the whole shared table is built on the first call, and every later caller gets the
// same object.
const Shared& shared() {
    static const Shared s;
    return s;
}

}  // namespace

const forms::design::Window& frm938Window() {
    // No close box: "&Salir", which offers to save, is the way out.
    static const forms::design::Window w{
        .caption = kCaption, .width = kClientWidth, .height = kClientHeight,
        .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
        .maxButton = false, .showInTaskbar = false};
    return w;
}

// This differs from frm938Window only in controlBox = true: the view keeps its close box.
const forms::design::Window& frm938EWindow() {
    static const forms::design::Window w{
        .caption = kCaption, .width = kClientWidth, .height = kClientHeight,
        .borderStyle = forms::vbFixedDialog, .controlBox = true, .minButton = false,
        .maxButton = false, .showInTaskbar = false};
    return w;
}

const std::vector<Row>& frm938SharedRows() { return shared().b.rows; }

const std::vector<Row>& frm938OwnRows() {
    // Built once from the already numbered shared table. Each own control takes a TabIndex one
    // step away from a shared neighbour, a number that the five-apart numbering leaves free.
    static const std::vector<Row> rows = [] {
        const std::vector<Row>& s = frm938SharedRows();
        const int loss = tabIndexOf(s, "grdPerdidaTributaria");
        const int expenses = tabIndexOf(s, "grdGastos");
        const char* registerCaptions[] = {"&Nuevo", "&Modificar", "&Eliminar"};
        // CmbRuc follows TxtNumRuc in focus, and CmdValidar precedes CmdGrabar, matching its place
        // left of Grabar. The Opt rows keep the shared geometry and TabIndex (kSame) and set only
        // their starting value.
        std::vector<Row> r = {
            {"CmbRuc", -1, "Frame11", -1, 900, 310, 6720, 315, tabIndexOf(s, "TxtNumRuc") + 1,
             nullptr, {.style = forms::vbComboDropdownList}},
            {"CmdValidar", -1, "", -1, 6345, kButtonTop, kButtonWidth, 375,
             tabIndexOf(s, "CmdGrabar") - 1, "&Validar"},
            // The answers a new declaration starts with.
            {"OptRectifica", 0, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr,
             {.value = 1}},
            {"OptAgraria", 0, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr,
             {.value = 1}},
            {"OptTipoCont", 0, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr,
             {.value = 1}},
            {"OptConvEstab", 0, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr,
             {.value = 1}},
            {"OptDomiciliado", 1, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr,
             {.value = 1}},
        };
        // Each grid gets three buttons numbered loss + 1 to loss + 3 (or expenses + 1 to expenses
        // + 3), which fit in the gap before the next shared stop. cmdPerdida buttons stack 480
        // apart at 6900, right of grdPerdidaTributaria, which ends at 6720. cmdNoDomic buttons run
        // 1335 apart at top 3000, below grdGastos, which ends at 2880.
        for (int i = 0; i < 3; ++i) {
            r.push_back({"cmdPerdida", i, "Frame2", -1, 6900, 240 + 480 * i, 1215, 375,
                         loss + 1 + i, registerCaptions[i]});
            r.push_back({"cmdNoDomic", i, "Frame3", -1, 120 + 1335 * i, 3000, 1215, 375,
                         expenses + 1 + i, registerCaptions[i]});
        }
        return r;
    }();
    return rows;
}

namespace {

// The view's differences: read-only states, its captions, its own fields.
struct ViewOverrides {
    // Labels made here by text() are named lblTextoE1, lblTextoE2, and so on. Because a letter
    // follows lblTexto, they cannot match a shared lblTexto name, which has only digits there.
    Builder b{"lblTextoE"};
    ViewOverrides();
};

ViewOverrides::ViewOverrides() {
    // readOnly keeps a field focusable but uneditable (locked), while off disables it outright.
    // Both grey the background.
    const Props readOnly{.backColor = kGrey, .locked = true};
    const Props off{.backColor = kGrey, .enabled = false};
    // Each call appends a row that keeps the shared geometry and TabIndex through kSame and
    // replaces only the given Props.
    const auto state = [this](const char* name, int index, Props p) {
        b.add({name, index, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr, p});
    };
    b.add({"SSTab1", -1, nullptr, -1, kSame, kSame, kSame, kSame, kSame, nullptr,
           {.tabCaptions = kViewMainTabs}});
    for (const char* t : {"TxtNumRuc", "TxtRazon", "TxtTelefono", "TxtNombreA", "TxtNombreN",
                          "txtApellidoRL", "txtNombreRL", "TxtActFijAmazonia", "TxtOfReg",
                          "TxtFicha", "TxtFolio", "TxtAsiento"})
        state(t, -1, readOnly);
    // TxtAccion 10 to 14 are the five partners' name fields on SSTab4's second page.
    for (int i = 10; i <= 14; ++i) state("TxtAccion", i, readOnly);
    for (const char* t : {"TxtBaseLegal", "TxtNumOrdenF2847", "TxtNumOrdenF2561", "TxtUbigeo",
                          "MkePeriodo"})
        state(t, -1, off);
    // keep stores each generated name in the builder, because the Row holds only a const char* and
    // the temporary string would otherwise die at the end of the statement.
    for (int n = 1; n <= 10; ++n) state(b.keep("MaskEdBox" + std::to_string(n)), -1, off);
    // SSTab4 hands the view's focus to the first name, passing the first
    // type list: that list follows the name, so that Shift+Tab passes it too.
    b.add({"cboTipoSocio240", -1, nullptr, -1, kSame, kSame, kSame, kSame,
           tabIndexOf(frm938SharedRows(), "TxtAccion", 10) + 1, nullptr, readOnly});
    // At k = 0 the cboTipoSocio call is skipped, because cboTipoSocio240 was added just above with
    // its own TabIndex.
    for (int k = 0; k < 5; ++k) {
        if (k > 0) state(b.keep("cboTipoSocio" + std::to_string(240 + k)), -1, readOnly);
        state(b.keep("CmbTipDoc" + std::to_string(245 + k)), -1, readOnly);
        state(b.keep("cboPais" + std::to_string(260 + k)), -1, readOnly);
    }
    state("cboTipDocRepLegal", -1, readOnly);
    state("CmbZona", -1, readOnly);
    // Both entries, index 0 and 1, of each option pair are disabled in the view.
    for (const char* opt : {"OptAgraria", "OptTipoCont", "OptConvEstab", "OptDomiciliado",
                            "OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal", "OptZona",
                            "OptRectifica"})
        for (int i = 0; i < 2; ++i) {
            // Of the answers only the two "No" below start selected.
            const bool no = i == 0 && (std::string_view(opt) == "OptConvEstab" ||
                                       std::string_view(opt) == "OptRectifica");
            state(opt, i, no ? Props{.enabled = false, .value = 1} : Props{.enabled = false});
        }
    // This CmdGrabar spans 6345 to 6345 + 2040 = 8385, covering both the Validar and the Grabar
    // slots. Its TabIndex is kept through kSame.
    b.add({"CmdGrabar", -1, nullptr, -1, 6345, kButtonTop, 2 * kButtonWidth + 60, 375, kSame,
           "&Registrar Nro. Orden"});

    // The sending's control number, beside the RUC.
    b.text("Frame11", -1, 5280, 360, 1140, 255, "Nro. Control :");
    // TxtControl starts at 6480, right of its label, which ends at 5280 + 1140 = 6420. It is
    // read-only and limited to 8 characters.
    b.add({"TxtControl", -1, "Frame11", -1, 6480, 310, 1215, 315, -1, nullptr,
           {.backColor = kGrey, .locked = true, .maxLength = 8,
            .alignment = forms::Alignment::Right}});
    // The order number the administration gave the sending.
    b.add({"Frame18", -1, "SSTab2", 0, 60, kInnerHeader + 60 + 3120, kPageWidth, 720, -1,
           "Número de orden"});
    b.add({"lbl172e", 1, "Frame18", -1, 240, 330, 375, 255, -1, "004"});
    // The order number is entered in two parts, 8 and then 2 characters, split by the "-" label.
    // Neither part sets a TabIndex (-1).
    b.add({"TxtNumOrdenE", 0, "Frame18", -1, 660, 285, 1215, 315, -1, nullptr,
           {.backColor = kWhite, .maxLength = 8}});
    b.text("Frame18", -1, 1920, 330, 135, 255, "-");
    b.add({"TxtNumOrdenE", 1, "Frame18", -1, 2100, 285, 495, 315, -1, nullptr,
           {.backColor = kWhite, .maxLength = 2}});
}

}  // namespace

const std::vector<Row>& frm938EOverrides() {
    static const ViewOverrides view;
    return view.b.rows;
}

}  // namespace declaration
