/*
 * Builds a test form whose constructor places a label, two text boxes, a command button and a
 * two-tab control at fixed twip positions, then wires event handlers that append one line each to
 * `log`. Members are initialised in declaration order before the constructor body runs, so every
 * control already exists when the body moves and captions it. `TxtTab1` lives on page 1 of
 * `SSTab1`, so it must be declared after `SSTab1`. A caller can read `log` to see which events
 * fired and in what order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"

namespace qttest {

// A small form with one control of each kind the renderer maps, placed at
// known twips, and a log of the events the model fired.
class SampleForm : public forms::Form {
public:
    explicit SampleForm(forms::Platform& p) : Form(p, "SampleForm") {
        setCaption("Muestra");
        setBorderStyle(3);
        move(0, 0, 9000, 6000);
        lblNombre.move(150, 150, 1500, 255);
        lblNombre.setCaption("&Nombre:");
        lblNombre.setBackColor(0x0000FF);   // red, as BGR
        lblNombre.setForeColor(0xFF0000);   // blue
        TxtValor.move(1500, 300, 3000, 315);
        TxtValor.setBackColor(0x00FFFF);    // yellow
        TxtValor.setTabIndex(0);
        TxtOtro.move(1500, 750, 3000, 315);
        TxtOtro.setTabIndex(1);
        CmdAceptar.move(6000, 300, 1215, 375);
        CmdAceptar.setCaption("&Aceptar");
        CmdAceptar.setTabIndex(2);
        SSTab1.move(150, 1500, 8000, 3000);
        SSTab1.setTabCaption(0, "General");
        SSTab1.setTabCaption(1, "Pagos");
        TxtTab1.move(300, 600, 2000, 315);

        TxtValor.KeyPress = [this](int& k) {
            log.push_back("KeyPress " + std::to_string(k));
            // `k` is taken by reference, and setting it to 0 cancels the key. For example, 'a'
            // (97) is at least 32 and not a digit, so it becomes 0. '7' (55) is kept, and
            // Backspace (8) is below 32, so it is kept like any other control key.
            if (k >= 32 && (k < '0' || k > '9')) k = 0;  // digits only
        };
        TxtValor.Change = [this] { log.push_back("Change " + TxtValor.text()); };
        TxtValor.GotFocus = [this] { log.push_back("GotFocus TxtValor"); };
        TxtValor.LostFocus = [this] { log.push_back("LostFocus TxtValor"); };
        TxtOtro.GotFocus = [this] { log.push_back("GotFocus TxtOtro"); };
        CmdAceptar.Click = [this] {
            log.push_back("Click CmdAceptar");
            // The click is logged before `unload()`, so the entry is recorded even though the form
            // closes inside the handler.
            unload();
        };
        // `tab()` is read inside the handler, so the log holds the page selected by the click,
        // e.g. "Click SSTab1 1" for the second page.
        SSTab1.Click = [this] { log.push_back("Click SSTab1 " + std::to_string(SSTab1.tab())); };
    }

    std::vector<std::string> log;
    forms::Label lblNombre{*this, "lblNombre"};
    forms::TextBox TxtValor{*this, "TxtValor"};
    forms::TextBox TxtOtro{*this, "TxtOtro"};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
    forms::TabControl SSTab1{*this, "SSTab1", 2};
    // Placed on page 1 of `SSTab1` rather than on the form, so it shows only while that page is
    // selected.
    forms::TextBox TxtTab1{SSTab1, 1, "TxtTab1"};
};

}  // namespace qttest
