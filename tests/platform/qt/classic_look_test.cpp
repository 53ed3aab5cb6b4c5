// The widgets look and answer as the classic controls: grey text when
// disabled, the dotted focus rectangle, option groups as one Tab stop, one
// selection shown at a time, lists as wide as the form says, no menus of
// their own on scroll bars and edit fields.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_drawn_texts.h"
#include "tests/support/qt_test_app.h"

namespace {

constexpr forms::Color kBlue = 0xFF0000;    // BGR
constexpr forms::Color kYellow = 0x00FFFF;  // BGR

class LookForm : public forms::Form {
public:
    explicit LookForm(forms::Platform& p) : Form(p, "LookForm") {
        move(0, 0, 9000, 7000);
        TxtAntes.move(150, 150, 1500, 315);
        TxtAntes.setTabIndex(0);
        fraZona.move(150, 600, 3000, 1500);
        fraZona.setCaption("Zona de frontera");
        OptZona(0).move(150, 300, 2500, 255);
        OptZona(0).setCaption("Frontera");
        OptZona(0).setTabIndex(1);
        OptZona(1).move(150, 650, 2500, 255);
        OptZona(1).setCaption("Amazonía");
        OptZona(1).setTabIndex(2);
        OptZona(2).move(150, 1000, 2500, 255);
        OptZona(2).setCaption("Ninguna");
        OptZona(2).setTabIndex(3);
        chkAnexo.move(3300, 600, 2500, 255);
        chkAnexo.setCaption("Anexo completo");
        chkAnexo.setTabIndex(4);
        TxtDespues.move(3300, 1000, 1500, 315);
        TxtDespues.setTabIndex(5);
        CmdAceptar.move(3300, 1500, 1215, 375);
        CmdAceptar.setCaption("Aceptar");
        CmdAceptar.setDefault(true);
        CmdAceptar.setTabIndex(6);
        CmdSalir.move(4700, 1500, 1215, 375);
        CmdSalir.setCaption("Salir");
        CmdSalir.setTabIndex(7);
        lblNombre.move(150, 2300, 3000, 255);
        lblNombre.setCaption("Nombre del contribuyente");
        SSTab1.move(150, 2700, 5000, 1200);
        SSTab1.setTabCaption(0, "General");
        SSTab1.setTabCaption(1, "Pagos");
        cboZona.move(5400, 150, 1500, 315);
        cboZona.setStyle(forms::vbComboDropdownList);
        for (const char* z : {"Loreto                                        08 0 1",
                              "Madre de Dios                                 11 0 1"})
            cboZona.addItem(z);
        SSTab1.setTabIndex(20);
        cboZona.setTabIndex(21);
        VScroll1.setTabIndex(22);
        VScroll1.move(8000, 150, 255, 3000);
        VScroll1.setMax(20);
        for (int i = 0; i < 3; ++i) {
            TxtMonto(i).move(5400, 4000 + 450 * i, 1500, 315);
            TxtMonto(i).setTabIndex(10 + i);
            TxtLinea(i).move(3300, 4000 + 450 * i, 1500, 315);
            TxtLinea(i).setTabIndex(13 + i);
            // A box that marks part of its text by code as the focus leaves it.
            TxtLinea(i).LostFocus = [this, i] {
                TxtLinea(i).setSelStart(0);
                TxtLinea(i).setSelLength(2);
            };
        }
        for (int i = 0; i < 3; ++i)
            OptZona(i).Click = [this, i] { log.push_back("Click OptZona(" + std::to_string(i) + ")"); };
    }
    forms::OptionButton& OptZona(int i) { return *opt_[static_cast<std::size_t>(i)]; }
    forms::TextBox& TxtMonto(int i) { return *amount_[static_cast<std::size_t>(i)]; }
    forms::TextBox& TxtLinea(int i) { return *line_[static_cast<std::size_t>(i)]; }

    std::vector<std::string> log;
    forms::TextBox TxtAntes{*this, "TxtAntes"};
    forms::Frame fraZona{*this, "fraZona"};
    std::vector<std::unique_ptr<forms::OptionButton>> opt_ = [this] {
        std::vector<std::unique_ptr<forms::OptionButton>> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(std::make_unique<forms::OptionButton>(fraZona, "OptZona" + std::to_string(i)));
        return v;
    }();
    forms::CheckBox chkAnexo{*this, "chkAnexo"};
    forms::TextBox TxtDespues{*this, "TxtDespues"};
    forms::CommandButton CmdAceptar{*this, "CmdAceptar"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};
    forms::Label lblNombre{*this, "lblNombre"};
    forms::TabControl SSTab1{*this, "SSTab1", 2};
    forms::ComboBox cboZona{*this, "cboZona"};
    forms::ScrollBar VScroll1{*this, "VScroll1", forms::Orientation::Vertical};
    std::vector<std::unique_ptr<forms::TextBox>> amount_ = [this] {
        std::vector<std::unique_ptr<forms::TextBox>> v;
        for (int i = 0; i < 3; ++i) {
            v.push_back(std::make_unique<forms::TextBox>(*this, "TxtMonto" + std::to_string(i)));
            v.back()->setMultiLine(true);
        }
        return v;
    }();
    std::vector<std::unique_ptr<forms::TextBox>> line_ = [this] {
        std::vector<std::unique_ptr<forms::TextBox>> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(std::make_unique<forms::TextBox>(*this, "TxtLinea" + std::to_string(i)));
        return v;
    }();
};

class ClassicLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        f = std::make_unique<LookForm>(platform);
        QWidget* w = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { f->unload(); }
    template <class W = QWidget>
    W* widget(const forms::Control& c) {
        return dynamic_cast<W*>(platform.renderer().widgetOf(c));
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    qtui::QtPlatform platform;
    std::unique_ptr<LookForm> f;
};

int pixelsLike(const QImage& img, const std::function<bool(QColor)>& like) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (like(img.pixelColor(x, y))) ++n;
    return n;
}

bool blue(QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; }
bool grey(QColor c) {
    return std::abs(c.red() - 128) < 12 && std::abs(c.green() - 128) < 12 && std::abs(c.blue() - 128) < 12;
}

// Each kind of control with a caption, blue on yellow: enabled its text is
// blue; disabled it is grey whatever the ForeColor, on the same BackColor.
TEST_F(ClassicLookTest, DisabledControlsDrawGreyTextOnTheirBackColor) {
    forms::Control* kinds[] = {&f->lblNombre, &f->OptZona(0), &f->chkAnexo, &f->CmdAceptar,
                               &f->fraZona, &f->SSTab1, &f->TxtAntes};
    f->TxtAntes.setText("Texto escrito");
    for (forms::Control* c : kinds) {
        SCOPED_TRACE(c->name());
        c->setForeColor(kBlue);
        c->setBackColor(kYellow);
        QWidget* w = widget(*c);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(pixelsLike(w->grab().toImage(), blue), 0) << "enabled";
        c->setEnabled(false);
        QApplication::processEvents();
        const QImage img = w->grab().toImage();
        EXPECT_EQ(pixelsLike(img, blue), 0) << "disabled";
        EXPECT_GT(pixelsLike(img, grey), 0) << "disabled";
        for (auto role : {QPalette::Window, QPalette::Button}) {
            if (w->backgroundRole() == role) {
                EXPECT_EQ(w->palette().color(QPalette::Disabled, role), QColor(255, 255, 0));
            }
        }
        c->setEnabled(true);
    }
}

// A control inside a disabled frame is disabled too, and looks it.
TEST_F(ClassicLookTest, ControlsOfADisabledFrameLookDisabled) {
    f->OptZona(1).setForeColor(kBlue);
    f->fraZona.setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(pixelsLike(widget(f->OptZona(1))->grab().toImage(), blue), 0);
}

// Dark pixels on the outline of `r` in the widget's picture.
int darkOnOutline(QWidget& w, const QRect& r) {
    const QImage img = w.grab().toImage();
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y : {r.top(), r.bottom()})
            if (img.valid(x, y) && qGray(img.pixel(x, y)) < 80) ++n;
    return n;
}

TEST_F(ClassicLookTest, FocusedChoicesAndButtonsShowTheDottedRectangle) {
    struct Case {
        forms::Control* control;
        QStyle::SubElement focusRect;
    };
    const Case cases[] = {{&f->OptZona(0), QStyle::SE_RadioButtonFocusRect},
                          {&f->chkAnexo, QStyle::SE_CheckBoxFocusRect},
                          {&f->CmdSalir, QStyle::SE_PushButtonFocusRect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        auto* w = widget<QAbstractButton>(*c.control);
        ASSERT_NE(w, nullptr);
        QRect r;
        if (c.focusRect == QStyle::SE_PushButtonFocusRect) {
            r = w->rect().adjusted(4, 4, -4, -4);
        } else {
            QStyleOptionButton opt;
            opt.initFrom(w);
            opt.text = w->text();
            r = w->style()->subElementRect(c.focusRect, &opt, w);
        }
        f->TxtAntes.setFocus();
        QApplication::processEvents();
        const int unfocused = darkOnOutline(*w, r);
        c.control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        const int dotted = darkOnOutline(*w, r);
        // Every other pixel of both long sides.
        EXPECT_GE(dotted - unfocused, r.width() - 4) << unfocused << " then " << dotted;
    }
}

// The button Enter presses has a black border; a focused button takes it.
TEST_F(ClassicLookTest, TheDefaultButtonHasTheHeavierBorderUnlessAnotherButtonHasTheFocus) {
    auto* accept = widget(f->CmdAceptar);
    auto* quit = widget(f->CmdSalir);
    const auto blackTop = [](QWidget& w) {
        const QImage img = w.grab().toImage();
        for (int x = 3; x < img.width() - 3; ++x)
            if (img.pixelColor(x, 0) != Qt::black) return false;
        return true;
    };
    f->TxtAntes.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(blackTop(*accept));
    EXPECT_FALSE(blackTop(*quit));
    f->CmdSalir.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(blackTop(*accept));
    EXPECT_TRUE(blackTop(*quit));
}

// Tab enters the option group at its selected button and leaves it at the
// next stop; the arrows walk the group, choosing as they go.
TEST_F(ClassicLookTest, AnOptionGroupIsOneTabStopWalkedByTheArrows) {
    f->OptZona(1).setValue(true);
    f->log.clear();
    f->TxtAntes.setFocus();
    QApplication::processEvents();
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_TRUE(f->OptZona(1).hasFocus());
    EXPECT_EQ(focused(), widget(f->OptZona(1)));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_TRUE(f->chkAnexo.hasFocus());
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(f->OptZona(1).hasFocus());

    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_TRUE(f->OptZona(2).hasFocus());
    EXPECT_TRUE(f->OptZona(2).value());
    EXPECT_TRUE(widget<QRadioButton>(f->OptZona(2))->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(f->OptZona(1))->isChecked());
    QTest::keyClick(focused(), Qt::Key_Right);  // past the last: the first
    EXPECT_TRUE(f->OptZona(0).hasFocus());
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_TRUE(f->OptZona(2).hasFocus());
    EXPECT_EQ(f->log, (std::vector<std::string>{"Click OptZona(2)", "Click OptZona(0)", "Click OptZona(2)"}));
    EXPECT_EQ(focused(), widget(f->OptZona(2)));
}

// Moving on through boxes (Tab selects each one's text) leaves exactly one
// box with its selection shown, the one with the focus, even where a
// LostFocus selects by code.
TEST_F(ClassicLookTest, OnlyTheFocusedBoxShowsItsSelection) {
    for (int i = 0; i < 3; ++i) {
        f->TxtMonto(i).setText("150" + std::to_string(i));
        f->TxtLinea(i).setText("250" + std::to_string(i));
    }
    f->TxtMonto(0).setFocus();
    f->TxtMonto(0).setSelStart(0);
    f->TxtMonto(0).setSelLength(4);
    QApplication::processEvents();
    const auto shown = [this] {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            if (widget<QPlainTextEdit>(f->TxtMonto(i))->textCursor().hasSelection())
                out.push_back("TxtMonto" + std::to_string(i));
            if (widget<QLineEdit>(f->TxtLinea(i))->hasSelectedText())
                out.push_back("TxtLinea" + std::to_string(i));
        }
        return out;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"TxtMonto0"});
    const char* expected[] = {"TxtMonto1", "TxtMonto2", "TxtLinea0", "TxtLinea1", "TxtLinea2"};
    for (const char* name : expected) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(shown(), std::vector<std::string>{name});
    }
}

// The list drops as wide as the combo, or the width the form set when that
// is more: never as wide as its longest item.
TEST_F(ClassicLookTest, TheListDropsAtTheWidthTheFormGivesIt) {
    auto* combo = widget<QComboBox>(f->cboZona);
    ASSERT_NE(combo, nullptr);
    for (int dropDown : {0, 150}) {
        SCOPED_TRACE(dropDown);
        f->cboZona.setDropDownWidth(dropDown);
        combo->showPopup();
        QApplication::processEvents();
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->width(), std::max(combo->width(), dropDown));
        combo->hidePopup();
    }
}

// A focused drop-down list shows its choice selected, whichever way the
// focus came: the field takes the selection colour and gives it up with
// the focus.
TEST_F(ClassicLookTest, AFocusedListShowsItsChoiceSelected) {
    auto* combo = widget<QComboBox>(f->cboZona);
    ASSERT_NE(combo, nullptr);
    f->cboZona.setListIndex(1);
    const QColor highlight = combo->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor text = combo->palette().color(QPalette::Active, QPalette::HighlightedText);
    const auto count = [&](QColor colour) {
        return pixelsLike(combo->grab().toImage(), [&](QColor c) { return c == colour; });
    };
    f->TxtAntes.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(count(highlight), 0);
    f->cboZona.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(combo->hasFocus());
    // Most of the field, less the choice's letters and the dotted rectangle.
    EXPECT_GT(count(highlight), combo->width() * combo->height() / 3);
    EXPECT_GT(count(text), 10) << "the choice in the selection's text colour";
    f->TxtAntes.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(count(highlight), 0);
}

// The tab control's current header shows the dotted rectangle when the
// focus is given by code (an access key's handler), not only after a Tab.
TEST_F(ClassicLookTest, AFocusedTabControlShowsTheDottedRectangle) {
    QTabBar* bar = widget(f->SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const QRect header = bar->property("headerRects").toList().value(0).toRect();
    ASSERT_FALSE(header.isEmpty());
    const QRect r = header.adjusted(3, 3, -4, -4);
    const auto dark = [&] {
        const QImage img = bar->grab().toImage();
        int n = 0;
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            if (qGray(img.pixel(x, r.top())) < 80) ++n;
        return n;
    };
    f->TxtAntes.setFocus();
    QApplication::processEvents();
    const int unfocused = dark();
    f->SSTab1.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(bar->hasFocus());
    // Every other pixel of its top side.
    EXPECT_GE(dark() - unfocused, (r.width() - 4) / 2 - 1);
}

// The dropped list and the closed field clip a long item at their edge,
// as the classic list does: never "…", not in the middle nor at the end,
// and a field's choice ends where its arrow begins.
TEST_F(ClassicLookTest, ListsClipTheirItemsWithoutShorteningThem) {
    auto* combo = widget<QComboBox>(f->cboZona);
    ASSERT_NE(combo, nullptr);
    f->cboZona.addItem(std::string(75, ' '));
    f->cboZona.addItem("REG. UNICO DE CONTRIBUYENTES" + std::string(40, ' ') + "11 0 1");
    const QString items = qttest::drawnListItems(*combo).join(QLatin1Char('|'));
    EXPECT_FALSE(items.contains(QChar(0x2026))) << items.toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("REG. UNICO DE CONTRIBUYENTES"))) << items.toStdString();

    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
    const auto arrowPixels = [&] { return combo->grab().toImage().copy(arrow); };
    f->cboZona.setListIndex(0);  // Loreto: well inside the field
    QApplication::processEvents();
    const QImage clear = arrowPixels();
    for (const char* item : {"SIERRA CENTRAL DEL SUR Y DEL NORTE", "0152            CHILE"}) {
        f->cboZona.addItem(item);
        f->cboZona.setListIndex(f->cboZona.listCount() - 1);
        for (bool focused : {false, true}) {
            SCOPED_TRACE(std::string(item) + (focused ? ", focused" : ""));
            if (focused) f->cboZona.setFocus();
            else f->TxtAntes.setFocus();
            QApplication::processEvents();
            if (focused) {
                // The same field focused, with the short choice.
                f->cboZona.setListIndex(0);
                QApplication::processEvents();
                const QImage focusedClear = arrowPixels();
                f->cboZona.setListIndex(f->cboZona.listCount() - 1);
                QApplication::processEvents();
                EXPECT_TRUE(arrowPixels() == focusedClear);
            } else {
                EXPECT_TRUE(arrowPixels() == clear);
            }
            const QString drawn = qttest::drawnTexts(*combo).join(QLatin1Char('|'));
            EXPECT_FALSE(drawn.contains(QChar(0x2026))) << drawn.toStdString();
        }
    }
}

// Right-clicks that would open a menu of Qt's own: the scroll bar and the
// edit fields show none.
TEST_F(ClassicLookTest, ScrollBarsAndBoxesOpenNoMenuOfTheirOwn) {
    for (forms::Control* c : std::vector<forms::Control*>{&f->VScroll1, &f->TxtAntes, &f->TxtMonto(0)}) {
        SCOPED_TRACE(c->name());
        QWidget* w = widget(*c);
        ASSERT_NE(w, nullptr);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) w = edit->viewport();
        QStringList shown;
        // A menu would run its own loop: note it and close it.
        QTimer::singleShot(50, [&shown] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions()) shown << a->text();
                menu->close();
            }
        });
        const QPoint at = w->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
        QTest::qWait(100);
        EXPECT_EQ(shown.join("|").toStdString(), "");
    }
}

}  // namespace
