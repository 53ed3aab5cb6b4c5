/*
 * Tests the design layer, which lays out a form from a table of rows. design::apply sets the
 * window's properties, then places each member control named by a row in its container and tab
 * page. It also creates array elements, and creates controls such as labels that have no member,
 * from the row's kind. Override rows merge into the base rows to make a variant of the form.
 * design::problems returns one text per layout fault: a control outside its container or the
 * client area, a caption that doesn't fit, a duplicate TabIndex, a row naming no control or a
 * missing container, and a member no row places. A last test checks the dialog font's text widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw/text_metrics.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/design.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/menu.h"
#include "platform/forms/tab_control.h"
#include "tests/support/user_actions.h"
#include "tests/support/test_platform.h"
#include "platform/forms/textbox.h"

namespace forms {
namespace {

using design::Kind;
using design::Row;

// The window row: caption, size, border style and no control box.
const design::Window kWindow{.caption = "Datos", .width = 6000, .height = 4000,
                             .borderStyle = vbFixedDialog, .controlBox = false};

// Members declared in the opposite of the tab order, so that order can only
// come from the rows.
const Row kRows[] = {
//   name        idx  container  tab  left   top  width height tabIx caption
    {"SSTab1",    -1, "",         -1,   60,   60, 5700, 2800,   0, nullptr,
     {.tabs = 2, .tabsPerRow = 2, .tabCaptions = "Uno|Dos"}},
    {"Frame1",    -1, "SSTab1",    1,  120,  400, 5000, 2000,   1, "Montos"},
    {"Nota",      -1, "Frame1",   -1,  120,  240, 3000,  255,  -1, "Decorativa",
     {.kind = Kind::Label, .foreColor = 0xFF}},
    {"TxtMonto",  10, "Frame1",   -1,  120,  600, 1200,  285,   4, nullptr,
     {.locked = true, .maxLength = 12, .alignment = Alignment::Right}},
    {"TxtMonto",  11, "Frame1",   -1, 1400,  600, 1200,  285,   3},
    {"TxtNombre", -1, "",         -1,  120, 3000, 3000,  285,   2},
    {"CmdSalir",  -1, "",         -1, 4400, 3000, 1200,  375,   5, "&Salir",
     {.isCancel = true}},
};

// Member initializers run before the constructor body, so apply sees every member however they are
// declared. The empty default for overrides means the base rows alone.
class Designed : public Form {
public:
    explicit Designed(Platform& p, std::span<const Row> overrides = {}) : Form(p, "Designed") {
        design::apply(*this, kWindow, kRows, overrides);
    }
    CommandButton CmdSalir{*this, "CmdSalir"};
    TextBox TxtNombre{*this, "TxtNombre"};
    ControlArray<TextBox> TxtMonto{*this, "TxtMonto"};
    Frame Frame1{*this, "Frame1"};
    TabControl SSTab1{*this, "SSTab1", 2};
};

TEST(Design, RowsPlaceMembersCreateArrayElementsAndDecorations) {
    TestPlatform p;
    Designed f(p);
    EXPECT_EQ(f.caption(), "Datos");
    EXPECT_EQ(f.borderStyle(), vbFixedDialog);
    EXPECT_FALSE(f.controlBox());
    EXPECT_EQ(f.width(), 6000);
    EXPECT_EQ(f.Frame1.container(), &f.SSTab1);
    EXPECT_EQ(f.Frame1.containerTab(), 1);
    EXPECT_EQ(f.SSTab1.tabCaption(1), "Dos");
    ASSERT_TRUE(f.TxtMonto.exists(10));
    EXPECT_EQ(f.TxtMonto[10].container(), &f.Frame1);
    EXPECT_TRUE(f.TxtMonto[10].locked());
    EXPECT_EQ(f.TxtMonto[10].maxLength(), 12);
    EXPECT_EQ(f.TxtMonto[10].alignment(), Alignment::Right);
    EXPECT_EQ(f.TxtMonto[11].left(), 1400);
    // Nota has no member: apply created a Label for it from the row's kind, found here by name.
    auto* note = dynamic_cast<Label*>(f.findControl("Nota"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->caption(), "Decorativa");
    EXPECT_EQ(note->container(), &f.Frame1);
    EXPECT_EQ(note->foreColor(), 0xFFu);
    EXPECT_TRUE(f.CmdSalir.isCancel());
    // Stacking follows the rows: the tab control under the frame under its boxes.
    const auto& all = f.controls();
    // pos gives a control's place in the form's control list, which is its stacking order.
    auto pos = [&](const Control* c) { return std::find(all.begin(), all.end(), c) - all.begin(); };
    EXPECT_LT(pos(&f.SSTab1), pos(&f.Frame1));
    EXPECT_LT(pos(&f.Frame1), pos(&f.TxtMonto[10]));
    // gtest evaluates the streamed message only when the check fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(design::problems(f).empty()) << design::problems(f).front();
}

TEST(Design, PicturesAndScrollBarsAreDesignState) {
    // A plain Form with no members, so both controls come only from the rows. The Image and
    // TextBox properties are set from the rows' props.
    const Row rows[] = {
        {"Logo", -1, "", -1, 0, 0, 2000, 1000, -1, nullptr,
         {.kind = Kind::Image, .stretch = true, .picture = ":/logo.svg"}},
        {"Notes", -1, "", -1, 0, 1000, 2000, 1000, 0, nullptr,
         {.kind = Kind::TextBox, .multiLine = true, .scrollBars = 3}},
    };
    TestPlatform p;
    Form f(p, "Plain");
    design::apply(f, rows);
    auto* logo = dynamic_cast<Image*>(f.findControl("Logo"));
    auto* notes = dynamic_cast<TextBox*>(f.findControl("Notes"));
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(logo->picture(), ":/logo.svg");
    EXPECT_TRUE(logo->stretch());
    EXPECT_EQ(notes->scrollBars(), 3);
}

TEST(Design, TabOrderComesFromTheRowsNotFromTheMembers) {
    TestPlatform p;
    Designed f(p);
    // Tab 1 shows Frame1 and its boxes, so they can take focus. From TxtNombre, with TabIndex 2,
    // focus moves to TxtMonto 11 (3), TxtMonto 10 (4) and CmdSalir (5). A non-array control's
    // index prints as -1.
    f.SSTab1.setTab(1);
    f.TxtNombre.setFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        f.focusNext();
        order.push_back(f.activeControl()->name() + std::to_string(f.activeControl()->index()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"TxtMonto11", "TxtMonto10", "CmdSalir-1"}));
    // The decorative label, with -1, comes after every explicit index.
    EXPECT_EQ(f.findControl("Nota")->tabIndex(), 6);
}

TEST(Design, AVariantIsTheBaseRowsPlusItsDifferences) {
    TestPlatform p;
    // A row giving a name, plus an index for an array element, changes only the fields it sets,
    // and its props merge with the base props. A full row with the new index 12 adds an element.
    const Row kView[] = {
        {.name = "TxtMonto", .index = 11, .caption = "0", .props = {.locked = true}},
        {.name = "CmdSalir", .left = 120, .caption = "&Cerrar"},
        {"TxtMonto", 12, "Frame1", -1, 2700, 600, 1200, 285, 6},
    };
    Designed f(p, kView);
    EXPECT_TRUE(f.TxtMonto[11].locked());
    EXPECT_EQ(f.TxtMonto[11].text(), "0");
    EXPECT_EQ(f.TxtMonto[11].left(), 1400);           // kept from the base row
    EXPECT_EQ(f.TxtMonto[11].container(), &f.Frame1);
    EXPECT_EQ(f.CmdSalir.left(), 120);
    EXPECT_EQ(f.CmdSalir.top(), 3000);
    EXPECT_EQ(f.CmdSalir.caption(), "&Cerrar");
    EXPECT_TRUE(f.CmdSalir.isCancel());               // base props stay
    EXPECT_TRUE(f.TxtMonto.exists(12));
    EXPECT_TRUE(design::problems(f).empty());
}

bool mentions(const std::vector<std::string>& list, const std::string& what) {
    // True when any problem text contains what as a substring.
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(what) != std::string::npos; });
}

TEST(Design, ProblemsNameEachFault) {
    TestPlatform p;
    // Each row below is expected to cause exactly one problem, five in all. TabIndex 2 is already
    // TxtNombre's.
    const Row kFaults[] = {
        // Past the frame's right edge.
        {.name = "TxtMonto", .index = 10, .left = 4500},
        // A caption far wider than its button.
        {.name = "CmdSalir", .caption = "&Salir del formulario sin guardar"},
        // A second control with TabIndex 2.
        {.name = "TxtMonto", .index = 11, .tabIndex = 2},
        // Nothing of that name on the form.
        {"TxtFantasma", -1, "", -1, 0, 0, 100, 100, 9},
        // A container that does not exist.
        {"Otra", -1, "Frame9", -1, 0, 0, 100, 100, 10, "x", {.kind = Kind::Label}},
    };
    Designed f(p, kFaults);
    const auto list = design::problems(f);
    EXPECT_TRUE(mentions(list, "TxtMonto(10): outside Frame1")) << list.size();
    EXPECT_TRUE(mentions(list, "CmdSalir: caption \"Salir del formulario sin guardar\""));
    EXPECT_TRUE(mentions(list, "TabIndex 2 also belongs to"));
    EXPECT_TRUE(mentions(list, "TxtFantasma: the row names no control"));
    EXPECT_TRUE(mentions(list, "Otra: its container Frame9"));
    EXPECT_EQ(list.size(), 5u);
}

TEST(Design, EachRowNamesItsOwnControl) {
    TestPlatform p;
    struct Case {
        const char* what;
        // Each case's overrides should yield exactly one problem, whose text is given in problem.
        std::vector<Row> overrides;
        const char* problem;
    };
    const Case cases[] = {
        // A label of the variant's own under the name of the base's label.
        {"own control takes a base name",
         {{"Nota", -1, "", -1, 120, 3400, 1000, 255, -1, "Otra", {.kind = Kind::Label}}},
         "Nota: an override of its own control replaces the row of another"},
        // The same control changed twice in one table.
        {"two overrides of one control",
         {{.name = "CmdSalir", .left = 120}, {.name = "CmdSalir", .left = 240}},
         "CmdSalir: two rows of the overrides name it"},
    };
    for (const Case& c : cases) {
        Designed f(p, c.overrides);
        const auto list = design::problems(f);
        EXPECT_TRUE(mentions(list, c.problem)) << c.what;
        EXPECT_EQ(list.size(), 1u) << c.what;
    }
    // An override that only changes a base row, and one of a new control
    // under a name of its own, are sound.
    const Row sound[] = {
        {.name = "Nota", .caption = "Cambiada"},
        {"NotaPropia", -1, "", -1, 120, 3400, 1000, 255, -1, "Propia", {.kind = Kind::Label}},
    };
    Designed f(p, sound);
    EXPECT_TRUE(design::problems(f).empty()) << design::problems(f).front();
    EXPECT_EQ(static_cast<Label*>(f.findControl("Nota"))->caption(), "Cambiada");
}

TEST(Design, AControlNoRowPlacesIsAProblem) {
    TestPlatform p;
    class Late : public Form {
    public:
        explicit Late(Platform& pl) : Form(pl, "Late") {
            // Only the first row, SSTab1, is applied, so the member named "Olvidada" has no row.
            // Problems use the control's name, not the member's identifier.
            design::apply(*this, kWindow, std::span<const Row>(kRows, 1));
        }
        TabControl SSTab1{*this, "SSTab1", 2};
        TextBox Forgotten{*this, "Olvidada"};
    };
    Late f(p);
    const auto list = design::problems(f);
    EXPECT_TRUE(mentions(list, "Olvidada: no row places it"));
}

TEST(Design, APageInAPictureBoxMayBeLargerThanItsViewButNotMisplaced) {
    TestPlatform p;
    class Pages : public Form {
    public:
        explicit Pages(Platform& pl, int pageLeft) : Form(pl, "Pages") {
            // picHoja is far larger than picFondo, which is allowed while its left edge is at 0; a
            // left of -10 is reported. picSuelta's 9000 width exceeds the 6000 form, so it is
            // reported in both builds.
            const Row rows[] = {
                {"picFondo", -1, "", -1, 0, 0, 3000, 2000, 0},
                {"picHoja", -1, "picFondo", -1, pageLeft, 0, 11175, 15900, 1},
                {"picSuelta", -1, "", -1, 0, 2100, 9000, 500, 2},
            };
            design::apply(*this, kWindow, rows);
        }
        PictureBox picFondo{*this, "picFondo"};
        PictureBox picHoja{picFondo, "picHoja"};
        PictureBox picSuelta{*this, "picSuelta"};
    };
    // problems reads a temporary form, which lives until the end of this statement.
    const auto scrolled = design::problems(Pages(p, 0));
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_TRUE(mentions(scrolled, "picSuelta: outside the form"));
    EXPECT_TRUE(mentions(design::problems(Pages(p, -10)), "picHoja: outside picFondo"));
}

TEST(Design, AMenuBarTakesItsHeightFromTheClientArea) {
    TestPlatform p;
    // 3500 + 375 ends 125 twips above the bottom: inside without a menu bar.
    const Row kLow[] = {{.name = "CmdSalir", .top = 3500}};
    Designed f(p, kLow);
    EXPECT_TRUE(design::problems(f).empty());
    Menu targetFile(f, "mnuArchivo", "&Archivo");
    // Adding a menu gives the form a menu bar, and the client area loses kMenuBarHeight. The
    // button that fit before now ends below it.
    EXPECT_EQ(design::clientArea(f).height, 4000 - design::kMenuBarHeight);
    EXPECT_TRUE(mentions(design::problems(f), "CmdSalir: outside the form"));
}

TEST(Design, LabelCaptionsWrapOverTheirHeight) {
    TestPlatform p;
    const Row kLong[] = {
        {.name = "Nota", .width = 1500, .height = 255,
         .caption = "Un texto largo que ocupa varias lineas"},
    };
    // At 1500 wide the caption wraps to several lines. Those don't fit in 255, but fit in 800.
    Designed cut(p, kLong);
    EXPECT_TRUE(mentions(design::problems(cut), "Nota: caption"));
    const Row kTall[] = {
        {.name = "Nota", .width = 1500, .height = 800,
         .caption = "Un texto largo que ocupa varias lineas"},
    };
    Designed wrapped(p, kTall);
    EXPECT_TRUE(design::problems(wrapped).empty());
}

TEST(DialogFontMetrics, ProportionalWidthsAndAccents) {
    const draw::TextMetrics& m = draw::dialogFontMetrics();
    draw::Font f{"MS Sans Serif", 10};
    // 10 points: 200 twips an em.
    EXPECT_DOUBLE_EQ(m.textWidth(f, "0"), 0.556 * 200);
    EXPECT_LT(m.textWidth(f, "iii"), m.textWidth(f, "WWW"));
    // The accented í takes the same width as a plain i.
    EXPECT_DOUBLE_EQ(m.textWidth(f, "Período"), m.textWidth(f, "Periodo"));
    draw::Font bold = f;
    bold.bold = true;
    EXPECT_GT(m.textWidth(bold, "Balance"), m.textWidth(f, "Balance"));
}

}  // namespace
}  // namespace forms
