// Moving between the tabs and the balance-sheet panels, and the help lines,
// on both forms.
#include "core/window_geometry.h"
#include "declaration/frm938_controls.h"
#include "declaration/frm938_help_lines.h"
#include "platform/forms/platform.h"

namespace declaration {

namespace {

void hideAndShow(forms::Frame& f) {
    f.setVisible(false);
    f.setVisible(true);
}

}  // namespace

void Frm938Controls::wireNavigation() {
    SSTab1.GotFocus = [this] { SSTab1_GotFocus(); };
    SSTab3.GotFocus = [this] { SSTab3_GotFocus(); };
    VScroll1.Change = [this] { VScroll_Change(1); };
    VScroll1.Scroll = [this] { VScroll_Change(1); };
    VScroll2.Change = [this] { VScroll_Change(2); };
    VScroll2.Scroll = [this] { VScroll_Change(2); };
    TxtValor.elements().MouseMove = [this](int n, int, int, double, double) {
        TxtValor_MouseMove(n);
    };
    MouseMove = [this](int, int, double, double) { ShowInstruction(); };
    frame1.MouseMove = [this](int, int, int, double, double) { ShowInstruction(); };
    Frame17.MouseMove = [this](int, int, double, double) { ShowInstruction(); };
}

void Frm938Controls::SSTab1_GotFocus() {
    const bool isFrm938 = variant() == FormVariant::Frm938;
    platform().setMousePointer(forms::vbHourglass);
    if (isFrm938) {
        removeDefaultButtons();
    } else {
        // The view shows the assistants' totals of the sending each time.
        Calcular103105("103");
        Calcular103105("105");
    }
    const int tab = SSTab1.tab();
    if (tab == 0) {
        core::VisibleFrames(*this, true, true, true, true);
        iTabActual = 0;
        if (isFrm938) TxtTelefono.setFocus();
        SSTab1.setHelpContextID(1041);
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    core::VisibleFrames(*this, false, false, false, false);
    // A refusal has shown its message, brought tab 0 back and restored the pointer.
    if (isFrm938 && !ValidaContForm1()) return;
    core::VisibleFrames(*this, true, true, true, true);
    switch (tab) {
        case 1:
            iTabActual = 1;
            if (isFrm938 && Frame26.visible()) TxtValor(300).setFocus();
            iTabActual = 1;
            SSTab1.setHelpContextID(1039);
            platform().doEvents();
            for (int f : {1, 6, 7}) hideAndShow(frame1[f]);
            if (isFrm938) {
                if (Frame26.visible()) TxtValor(300).setFocus();
                else if (Frame34.visible()) TxtValor(316).setFocus();
            }
            break;
        case 2:
            frame1[2].setVisible(true);
            iTabActual = 2;
            if (isFrm938) TxtValor(103).setFocus();
            SSTab1.setHelpContextID(1042);
            break;
        case 3:
            iTabActual = 3;
            if (isFrm938 && frame1[3].visible()) {
                if (TxtValor(114).enabled()) TxtValor(114).setFocus();
                else if (TxtValor(123).enabled()) TxtValor(123).setFocus();
            }
            SSTab1.setHelpContextID(1036);
            break;
        case 4:
            iTabActual = 4;
            if (isFrm938) {
                if (TxtValor(137).enabled()) {
                    TxtValor(137).setFocus();
                } else {
                    for (int n : {140, 141, 144, 145})
                        if (TxtValor(n).enabled()) {
                            TxtValor(n).setFocus();
                            break;
                        }
                    TxtValor.setText(137, "");
                }
            }
            SSTab1.setHelpContextID(1037);
            break;
        case 5:
            iTabActual = 5;
            SSTab1.setHelpContextID(1043);
            platform().doEvents();
            SSTab4.setFocus();
            hideAndShow(frame1[8]);
            hideAndShow(frame1[5]);
            if (isFrm938) TxtNombreA.setFocus();
            break;
        default: break;
    }
    platform().setMousePointer(forms::vbDefault);
}

void Frm938Controls::SSTab3_GotFocus() {
    switch (SSTab3.tab()) {
        case 0:
            iTabActual = 0;
            if (Frame26.visible()) TxtValor(300).setFocus();
            else if (Frame34.visible()) TxtValor(316).setFocus();
            break;
        case 1:
            iTabActual = 1;
            if (Frame35.visible()) TxtValor(331).setFocus();
            else if (Frame36.visible()) TxtValor(344).setFocus();
            break;
        case 2:
            iTabActual = 2;
            TxtValor(461).setFocus();
            break;
        default: break;
    }
}

void Frm938Controls::VScroll_Change(int bar) {
    forms::ScrollBar& scrollBar = bar == 1 ? VScroll1 : VScroll2;
    forms::Frame& shownFirst = bar == 1 ? Frame26 : Frame35;
    forms::Frame& other = bar == 1 ? Frame34 : Frame36;
    if (scrollBar.value() == 1) {
        shownFirst.setVisible(true);
        other.setVisible(false);
    } else {
        shownFirst.setVisible(false);
        other.setVisible(true);
        other.move(1080, 120, other.width(), other.height());
    }
}

void Frm938Controls::TxtValor_MouseMove(int n) {
    const std::optional<HelpLines> formula = BoxFormula(n);
    if (!formula) {
        ShowInstruction();
        return;
    }
    TxtAyuda.setForeColor(kFormulaColor);
    TxtAyuda1.setForeColor(kFormulaColor);
    TxtAyuda.setText(formula->first);
    if (formula->second) TxtAyuda1.setText(formula->second);
}

void Frm938Controls::ShowInstruction() {
    const HelpLines l = GeneralInstruction(variant() == FormVariant::Frm938, SSTab1.tab());
    TxtAyuda.setForeColor(kInstructionColor);
    TxtAyuda1.setForeColor(kInstructionColor);
    TxtAyuda.setText(l.first);
    TxtAyuda1.setText(l.second);
}

}  // namespace declaration
