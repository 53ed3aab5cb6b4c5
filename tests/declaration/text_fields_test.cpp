// The text fields and code lists of the general and complementary data.
#include <gtest/gtest.h>

#include <string>

#include "general_data_fixture.h"

namespace {

using declaration::Frm938Controls;
using frm938test::GeneralDataFixture;

// The keys a, A, á, 5, blank, "-" and Ctrl+V typed into the empty field,
// then Backspace, then Enter.
constexpr const char* kKeys = "aAá5 -\x16";

// The member pointer picks which control of the form a case tests, so one test body serves every
// field.
struct FieldKeys {
    const char* name;
    forms::TextBox Frm938Controls::*field;
    std::string kept;   // what the keys leave in the field
    bool enterMovesOn;
};

class TextFieldKeys : public GeneralDataFixture, public testing::WithParamInterface<FieldKeys> {};

TEST_P(TextFieldKeys, FilterMarkAndMoveOn) {
    const FieldKeys& c = GetParam();
    auto f = fresh();
    // The member pointer is applied to the fresh form to reach this case's field.
    forms::TextBox& fieldName = f.get()->*c.field;
    show(fieldName);
    // Ctrl+V in kKeys would paste "ZZ"; no kept text contains Z.
    platform_.clipboardSetText("ZZ");
    forms::focus(fieldName);
    // The flag is cleared so the next check shows that typing itself marks a change.
    f->AlgunCambio = false;
    forms::type(fieldName, kKeys);
    EXPECT_EQ(fieldName.text(), c.kept);
    EXPECT_TRUE(f->AlgunCambio);
    // The digit is typed, then Backspace removes it, restoring the kept text.
    forms::type(fieldName, "7\b");
    EXPECT_EQ(fieldName.text(), c.kept);
    f->AlgunCambio = false;
    forms::pressKey(fieldName, 13);
    EXPECT_EQ(fieldName.text(), c.kept);
    // Only the two order-number fields keep the focus on Enter.
    EXPECT_EQ(f->activeControl() != &fieldName, c.enterMovesOn);
    EXPECT_TRUE(f->AlgunCambio);   // Enter marks as any key
}

using C = Frm938Controls;

// TxtBaseLegal turns "a" into "A" and drops "á" and the blank. The registry fields keep case and
// the hyphen but drop the blank. The name fields keep the blank and drop the hyphen. Every field
// rejects "á".
INSTANTIATE_TEST_SUITE_P(
    Fields, TextFieldKeys,
    testing::Values(FieldKeys{"TxtTelefono", &C::TxtTelefono, "5", true},
                    FieldKeys{"TxtBaseLegal", &C::TxtBaseLegal, "AA5-", true},
                    FieldKeys{"TxtNumOrdenF2847", &C::TxtNumOrdenF2847, "5", false},
                    FieldKeys{"TxtNumOrdenF2561", &C::TxtNumOrdenF2561, "5", false},
                    FieldKeys{"TxtActFijAmazonia", &C::TxtActFijAmazonia, "5", true},
                    FieldKeys{"TxtOfReg", &C::TxtOfReg, "aA5-", true},
                    FieldKeys{"TxtAsiento", &C::TxtAsiento, "aA5-", true},
                    FieldKeys{"TxtNombreA", &C::TxtNombreA, "aA5 ", true},
                    FieldKeys{"txtNombreRL", &C::txtNombreRL, "aA5 ", true}),
    [](const testing::TestParamInfo<FieldKeys>& i) { return std::string(i.param.name); });

// A right click empties the clipboard, except where a field keeps it.
TEST_F(GeneralDataFixture, RightClicks) {
    // Each field is paired with whether a right click empties the clipboard.
    const std::pair<forms::TextBox Frm938Controls::*, bool> fields[] = {
        {&C::TxtTelefono, true},      {&C::TxtNumRuc, true},   {&C::TxtBaseLegal, false},
        {&C::TxtNumOrdenF2847, true}, {&C::TxtNumOrdenF2561, true},
        {&C::TxtActFijAmazonia, true}, {&C::TxtFicha, true},   {&C::txtApellidoRL, true},
        {&C::TxtNumOrden, false}};
    auto f = fresh();
    for (const auto& [fieldName, emptied] : fields) {
        forms::TextBox& c = f.get()->*fieldName;
        show(c);
        // The clipboard is refilled before each field so every check stands alone.
        platform_.clipboardSetText("texto");
        forms::rightClick(c);
        EXPECT_EQ(platform_.clipboardGetText(), emptied ? "" : "texto") << c.name();
    }
}

TEST_F(GeneralDataFixture, TheOrderNumberOfTheRectifiedDeclarationTakesNoHandler) {
    auto f = fresh();
    EXPECT_FALSE(f->TxtNumOrden.KeyPress);
    EXPECT_FALSE(f->TxtNumOrden.MouseDown);
    EXPECT_FALSE(f->TxtNumRuc.KeyPress);
}

TEST_F(GeneralDataFixture, TheZoneWritesItsLastTwoCharacters) {
    auto f = fresh();
    show(f->CmbZona);
    f->AlgunCambio = false;
    chooseItem(f->CmbZona, "CALLAO");
    // Choosing "CALLAO" writes "07" into box 209.
    EXPECT_EQ(f->TxtValor.text(209), "07");
    EXPECT_TRUE(f->AlgunCambio);
    forms::pressKey(f->CmbZona, 13);
    EXPECT_NE(f->activeControl(), &f->CmbZona);
}

TEST_F(GeneralDataFixture, TheRepresentativesDocumentTypeLimitsItsNumber) {
    auto f = fresh();
    show(f->cboTipDocRepLegal);
    chooseItem(f->cboTipDocRepLegal, "01");
    EXPECT_EQ(f->TxtValor.text(225), "01");
    // Document type "01" limits box 226 to 8 characters. A blank type sets the limit to 0, and the
    // existing ten characters stay.
    EXPECT_EQ(f->TxtValor(226).maxLength(), 8);
    f->TxtValor.setText(226, "1234567890");
    f->AlgunCambio = false;
    chooseItem(f->cboTipDocRepLegal, "  ");
    EXPECT_EQ(f->TxtValor.text(225), "  ");
    EXPECT_EQ(f->TxtValor(226).maxLength(), 0);
    EXPECT_EQ(f->TxtValor.text(226), "1234567890");   // never cut
    EXPECT_TRUE(f->AlgunCambio);
    // No key handler: Enter stays in the list.
    EXPECT_FALSE(f->cboTipDocRepLegal.KeyPress);
}

// The view: locked fields still run their keys and mark its own flag.
TEST_F(GeneralDataFixture, TheViewsTextFields) {
    // The view marks changes in bCambio rather than AlgunCambio.
    auto v = viewForm();
    for (forms::TextBox* c : {&v->TxtOfReg, &v->TxtFicha, &v->TxtNombreA, &v->TxtActFijAmazonia}) {
        show(*c);
        forms::focus(*c);
        v->bCambio = false;
        forms::pressKey(*c, 13);
        EXPECT_NE(v->activeControl(), c) << c->name();
        EXPECT_TRUE(v->bCambio) << c->name();
        platform_.clipboardSetText("texto");
        forms::rightClick(*c);
        EXPECT_EQ(platform_.clipboardGetText(), "") << c->name();
    }
    for (forms::TextBox* c : {&v->TxtTelefono, &v->TxtNumOrdenF2847, &v->TxtNumOrdenF2561,
                              &v->TxtNumOrden}) {
        EXPECT_FALSE(c->KeyPress) << c->name();
        EXPECT_FALSE(c->MouseDown) << c->name();
    }
    v->bCambio = false;
    // Setting the index runs the choice event directly, with no user action.
    v->cboTipDocRepLegal.setListIndex(item(v->cboTipDocRepLegal, "01"));
    EXPECT_EQ(v->TxtValor.text(225), "01");
    EXPECT_EQ(v->TxtValor(226).maxLength(), 8);
    EXPECT_TRUE(v->bCambio);
}

}  // namespace
