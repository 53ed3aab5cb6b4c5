#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "annexes/assistant_detail_rows.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/design.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"

namespace core { struct AppState; }

namespace annexes {

// What sets the assistants of boxes 103 and 105 apart: their rows and texts.
struct AssistantDetail {
    const char* formName;       // the form's name
    const char* caption;
    const char* heading;   // lbl117(9), over the descriptions
    const char* totalCaption;   // Label1(0), beside the total
    int firstBox;              // the box of row 0
    std::span<const DetailRow> rows;
    const char* frames[2];    // the frame of page 1 and of page 2 (none: nullptr)
    int width, height;  // client size of the window
    int frameHeight;            // height of the frames
    int step;                 // from one row's top to the next one's
};

// A dialog's design rows and the label texts they point at (a move keeps
// the texts where they are).
struct DetailDesign {
    std::vector<std::string> labels;
    std::vector<forms::design::Row> rows;
};

// The assistants of boxes 103 and 105: one amount field a row, each row
// a box of its own stored as one DET row; "&Aceptar" replaces the stored
// rows of the range by the filled fields and hands their total back in
// dTotal. A sent declaration's rows are shown read-only.
class DetailAssistant : public forms::Form {
public:
    std::string sRuc;
    int16_t iAccion = 0;
    std::string sCasilla481;   // kept, not used
    std::string sCasilla483;   // kept, not used
    double dTotal = 0;

    forms::ControlArray<forms::Label> lbl117{*this, "lbl117"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1"};
    forms::ControlArray<forms::TextBox> TxtMonto{*this, "TxtMonto"};
    forms::TextBox TxtTotal{*this, "TxtTotal"};
    forms::CommandButton CmdGrabar{*this, "CmdGrabar"};
    forms::CommandButton CmdCancelar{*this, "CmdCancelar"};

    // The design rows both dialogs share: headers, frames, rows, total and
    // buttons; each dialog adds its own controls as overrides.
    static DetailDesign Design(const AssistantDetail& detail);
    static forms::design::Window WindowDesign(const AssistantDetail& detail);

    const AssistantDetail& detail() const { return detail_; }
    int rowCount() const { return static_cast<int>(detail_.rows.size()); }

protected:
    DetailAssistant(forms::Platform& platform, core::AppState& state,
                     const AssistantDetail& detail);
    // Wires the handlers shared by both dialogs; the constructors call it
    // right after applying the design.
    void ConnectEvents();
    // Enter in row `index`: true when the dialog moved on by itself.
    virtual bool EnterInRow(int /*index*/) { return false; }

private:
    void Form_Load();
    void TxtMonto_KeyPress(int index, int& keyAscii);
    void CalcularTotal();
    void CmdGrabar_Click();
    void CmdCancelar_Click();
    void SaveRows();

    core::AppState& state_;
    const AssistantDetail& detail_;
};

}  // namespace annexes
