// Widgets of pages not yet shown are made when first shown, from the state
// the model holds then; and what Qt does with the focus as widgets hide is
// not taken for the user's doing.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/forms/control_array.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_test_app.h"

namespace {

// Tab 0 holds a box; tab 1 a label, a box, a hidden frame with a box in it,
// and room for array elements added later.
class PagesForm : public forms::Form {
public:
    explicit PagesForm(forms::Platform& p) : Form(p, "PagesForm") {
        setBorderStyle(forms::vbFixedDialog);
        move(0, 0, 9000, 6000);
        SSTab1.move(150, 150, 8500, 5000);
        TxtPrimero.move(300, 600, 2000, 315);
        lblSegundo.move(300, 600, 2000, 255);
        lblSegundo.setCaption("Original");
        TxtSegundo.move(2400, 600, 2000, 315);
        fraOculto.move(300, 1200, 4000, 1500);
        fraOculto.setVisible(false);
        TxtEnMarco.move(150, 300, 2000, 315);
        TxtPrimero.GotFocus = [this] { log.push_back("GotFocus TxtPrimero"); };
        TxtSegundo.GotFocus = [this] { log.push_back("GotFocus TxtSegundo"); };
        TxtEnMarco.GotFocus = [this] { log.push_back("GotFocus TxtEnMarco"); };
    }
    std::vector<std::string> log;
    forms::TabControl SSTab1{*this, "SSTab1", 2};
    forms::TextBox TxtPrimero{SSTab1, 0, "TxtPrimero"};
    forms::Label lblSegundo{SSTab1, 1, "lblSegundo"};
    forms::TextBox TxtSegundo{SSTab1, 1, "TxtSegundo"};
    forms::Frame fraOculto{SSTab1, 1, "fraOculto"};
    forms::TextBox TxtEnMarco{fraOculto, "TxtEnMarco"};
    forms::ControlArray<forms::TextBox> TxtMas{*this, "TxtMas"};
};

class DeferredPagesTest : public ::testing::Test {
protected:
    void SetUp() override { qttest::app(); }
    bool made(const forms::Control& c) {
        qtui::FormView* v = platform.renderer().viewOf(c.form());
        return v && v->viewOf(c);
    }
    template <class W>
    W* widget(const forms::Control& c) {
        return dynamic_cast<W*>(platform.renderer().widgetOf(c));
    }
    qtui::QtPlatform platform;
};

TEST_F(DeferredPagesTest, AHiddenPageGetsItsWidgetsWhenShownWithTheStateSetMeanwhile) {
    PagesForm f(platform);
    f.show();
    EXPECT_TRUE(made(f.TxtPrimero));
    EXPECT_FALSE(made(f.TxtSegundo));
    EXPECT_FALSE(made(f.lblSegundo));

    // Set while the page has no widgets.
    f.TxtSegundo.setText("1500");
    f.TxtSegundo.setBackColor(0x00FFFF);
    f.TxtSegundo.setEnabled(false);
    f.TxtSegundo.move(3000, 1500, 1500, 300);
    f.lblSegundo.setCaption("Cambiado");
    f.TxtEnMarco.setText("en el marco");
    f.TxtMas.add(7, f.SSTab1, 1).setText("siete");
    EXPECT_FALSE(made(f.TxtSegundo));
    EXPECT_FALSE(made(f.TxtMas[7]));

    f.SSTab1.setTab(1);
    ASSERT_TRUE(made(f.TxtSegundo));
    auto* box = widget<QLineEdit>(f.TxtSegundo);
    auto* label = widget<QLabel>(f.lblSegundo);
    auto* added = widget<QLineEdit>(f.TxtMas[7]);
    ASSERT_TRUE(box && label && added);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "1500");
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->geometry(), QRect(200, 100, 100, 20));
    EXPECT_EQ(label->text(), "Cambiado");
    EXPECT_EQ(added->text(), "siete");
    EXPECT_TRUE(added->isVisible());
    // The model's stacking: made in creation order, later ones on top.
    QWidget* page = box->parentWidget();
    EXPECT_EQ(page, label->parentWidget());
    EXPECT_LT(page->children().indexOf(label), page->children().indexOf(box));

    // A hidden frame's contents come when the frame is shown.
    EXPECT_FALSE(made(f.TxtEnMarco));
    f.fraOculto.setVisible(true);
    ASSERT_TRUE(made(f.TxtEnMarco));
    EXPECT_EQ(widget<QLineEdit>(f.TxtEnMarco)->text(), "en el marco");
    EXPECT_TRUE(widget<QLineEdit>(f.TxtEnMarco)->isVisible());
    f.unload();
}

TEST_F(DeferredPagesTest, AskingForAWidgetMakesItsAreaHiddenAsThePageIs) {
    PagesForm f(platform);
    f.show();
    auto* box = widget<QLineEdit>(f.TxtSegundo);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(made(f.lblSegundo));  // the whole page, in the model's order
    EXPECT_FALSE(box->isVisible());
    f.SSTab1.setTab(1);
    EXPECT_TRUE(box->isVisible());
    f.unload();
}

TEST_F(DeferredPagesTest, HidingTheFocusedControlsFrameMovesNoFocusInTheModel) {
    PagesForm f(platform);
    f.fraOculto.setVisible(true);
    f.SSTab1.setTab(1);
    f.show();
    QWidget* w = platform.renderer().windowOf(f);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    f.TxtEnMarco.setFocus();
    ASSERT_TRUE(widget<QLineEdit>(f.TxtEnMarco)->hasFocus());
    f.log.clear();
    // Qt passes the focus to the next widget as the frame hides; the model
    // did not move it, so no control gets GotFocus.
    f.fraOculto.setVisible(false);
    EXPECT_EQ(f.activeControl(), &f.TxtEnMarco);
    EXPECT_EQ(f.log, std::vector<std::string>{});
    f.fraOculto.setVisible(true);
    EXPECT_TRUE(widget<QLineEdit>(f.TxtEnMarco)->hasFocus());
    f.unload();
}

TEST_F(DeferredPagesTest, AFrameWithoutBorderDrawsNeitherBorderNorCaption) {
    PagesForm f(platform);
    f.SSTab1.setTab(1);
    f.fraOculto.setVisible(true);
    f.fraOculto.setBackColor(0x00FFFF);
    f.fraOculto.setCaption("Título");
    f.TxtEnMarco.setVisible(false);
    f.show();
    auto* frame = widget<QGroupBox>(f.fraOculto);
    ASSERT_NE(frame, nullptr);
    const auto colours = [&] {
        QImage shot = frame->grab().toImage();
        int other = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) != QColor(255, 255, 0)) ++other;
        return other;
    };
    EXPECT_GT(colours(), 0);  // the border and the caption
    f.fraOculto.setBorderStyle(0);
    EXPECT_EQ(colours(), 0);
    f.fraOculto.setBorderStyle(1);
    EXPECT_GT(colours(), 0);
    f.unload();
}

}  // namespace
