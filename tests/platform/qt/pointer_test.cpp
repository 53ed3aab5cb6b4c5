// The pointer over real widgets: every position a handler gets is the
// pointer's place on the control it names, and one move is one event.
#include "tests/platform/qt/pointer_sweep.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "tests/support/qt_test_app.h"

namespace {

// A toolbar docked over the client area, controls in a frame and on the
// form, one of them disabled, and bare background between them.
class PointerForm : public forms::Form {
public:
    explicit PointerForm(forms::Platform& p) : Form(p, "PointerForm") {
        move(0, 0, 9000, 6000);
        tlbMenu.setButtonSize(450, 450);
        tlbMenu.move(0, 0, 9000, 450);
        tlbMenu.addButton(forms::ToolButton(0, "Nueva", "nueva"));
        fraDatos.move(300, 900, 4000, 2000);
        fraDatos.setCaption("Datos");
        lblNombre.move(150, 300, 1500, 255);
        lblNombre.setCaption("Nombre");
        lblApagada.move(150, 700, 1500, 255);
        lblApagada.setCaption("Apagada");
        lblApagada.setEnabled(false);
        OptSi.move(150, 1100, 1500, 255);
        OptSi.setCaption("Si");
        TxtNombre.move(1800, 300, 1800, 315);
        lblSuelta.move(4800, 900, 1500, 255);
        lblSuelta.setCaption("Suelta");
        CmdSalir.move(4800, 1500, 1215, 375);
        CmdSalir.setCaption("Salir");
    }
    forms::Toolbar tlbMenu{*this, "tlbMenu"};
    forms::Frame fraDatos{*this, "fraDatos"};
    forms::Label lblNombre{fraDatos, "lblNombre"};
    forms::Label lblApagada{fraDatos, "lblApagada"};
    forms::OptionButton OptSi{fraDatos, "OptSi"};
    forms::TextBox TxtNombre{fraDatos, "TxtNombre"};
    forms::Label lblSuelta{*this, "lblSuelta"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};
};

TEST(PointerTest, EveryMoveOverTheWindowIsOneEventAtThePointersPlace) {
    qttest::app();
    qtui::QtPlatform platform;
    PointerForm f(platform);
    f.show();
    qtui::FormView* view = platform.renderer().viewOf(f);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    qttest::PointerLog log(f);
    const std::vector<std::string> wrong = qttest::sweepPointer(*view, log);
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_EQ(all, "");
    // The sweep met the form's background, the toolbar and the controls.
    EXPECT_GT(log.seen(nullptr), 0);
    EXPECT_GT(log.seen(&f.tlbMenu), 0);
    EXPECT_GT(log.seen(&f.lblNombre), 0);
    EXPECT_GT(log.seen(&f.CmdSalir), 0);
    f.unload();
}

}  // namespace
