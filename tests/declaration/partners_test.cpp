// The partner rows: type, document type and country choices, the names,
// the paging of the detail columns; on the declaration form and the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "general_data_fixture.h"

namespace {

using declaration::Frm938;
using frm938test::GeneralDataFixture;

// One step of the user on partner row k: a type, a document type or a
// country chosen by its code, or a number typed into box 250+k.
struct Step {
    enum Kind { Type, Doc, Country, Number } kind;
    std::string code;
};

// What row k shows afterwards (a row without a type keeps the set-up's
// country list). A country count of 3 is the blank item and
// the two countries.
struct Row {
    std::string box240, box245, box250, box260;
    bool docLocked, docEnabled, numberEnabled;
    int maxLength;
    bool birthEnabled;
    bool countryEnabled;
    int countryCount;
    std::string txtPais;
};

struct PartnerCase {
    const char* name;
    int k;
    std::vector<Step> steps;
    Row row;
};

class PartnerChoices : public GeneralDataFixture, public testing::WithParamInterface<PartnerCase> {};

TEST_P(PartnerChoices, LeaveTheRowConsistent) {
    const PartnerCase& c = GetParam();
    auto f = fresh();
    partnersPage(*f);
    const int k = c.k;
    for (const Step& s : c.steps) {
        switch (s.kind) {
            case Step::Type: chooseItem(f->cboTipoSocio(k), s.code); break;
            case Step::Doc: chooseItem(f->CmbTipDoc(k), s.code); break;
            case Step::Country:
                // The country column is paged away: the selection from code.
                f->cboPais(k).setListIndex(item(f->cboPais(k), s.code));
                break;
            case Step::Number: forms::type(f->TxtValor(250 + k), s.code); break;
        }
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(f->AlgunCambio);
    const Row& r = c.row;
    EXPECT_EQ(f->TxtValor.text(240 + k), r.box240);
    EXPECT_EQ(f->TxtValor.text(245 + k), r.box245);
    EXPECT_EQ(f->TxtValor.text(250 + k), r.box250);
    EXPECT_EQ(f->TxtValor.text(260 + k), r.box260);
    EXPECT_EQ(f->CmbTipDoc(k).locked(), r.docLocked);
    EXPECT_EQ(f->CmbTipDoc(k).enabled(), r.docEnabled);
    EXPECT_EQ(f->TxtValor(250 + k).enabled(), r.numberEnabled);
    EXPECT_EQ(f->TxtValor(250 + k).maxLength(), r.maxLength);
    EXPECT_EQ(f->MaskEdBox(k + 1).enabled(), r.birthEnabled);
    if (!r.birthEnabled) {
        EXPECT_EQ(f->MaskEdBox(k + 1).text(), "__/__/____");
    }
    EXPECT_EQ(f->cboPais(k).enabled(), r.countryEnabled);
    EXPECT_EQ(f->cboPais(k).listCount(), r.countryCount);
    if (r.countryEnabled) {
        // The list shows the country its box holds, none when it holds none.
        EXPECT_EQ(f->cboPais(k).listIndex(), r.box260.empty() ? -1 : item(f->cboPais(k), r.box260));
    }
    EXPECT_EQ(f->txtPais[k].text(), r.txtPais);
}

const std::string kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, PartnerChoices,
    testing::Values(
        // "02": RUC forced and locked, no country; the country chosen before
        // leaves its box too.
        PartnerCase{"Type02",
                    0,
                    {{Step::Type, "03"}, {Step::Country, "9589"}, {Step::Type, "02"}},
                    {"02", "06", "", "", true, true, true, 11, false, false, 0, ""}},
        // "04": the blank document type, locked and disabled; countries offered.
        PartnerCase{"Type04",
                    1,
                    {{Step::Type, "04"}},
                    {"04", "  ", "", "", true, false, false, 0, false, true, 3, ""}},
        // A refill keeps the country's box and shows its country.
        PartnerCase{"Type04KeepsTheCountryBox",
                    1,
                    {{Step::Type, "03"}, {Step::Country, "9249"}, {Step::Type, "04"}},
                    {"04", "  ", "", "9249", true, false, false, 0, false, true, 3,
                     "ESTADOS UNIDOS"}},
        PartnerCase{"Type03",
                    2,
                    {{Step::Doc, "01"}, {Step::Type, "03"}},
                    {"03", "01", "", "", false, true, true, 8, true, true, 3, ""}},
        PartnerCase{"OtherTypeKeepsTheDocument",
                    3,
                    {{Step::Type, "03"}, {Step::Country, "9589"}, {Step::Doc, "01"},
                     {Step::Type, "01"}},
                    {"01", "01", "", "", false, true, true, 8, true, false, 0, ""}},
        PartnerCase{"BlankType",
                    4,
                    {{Step::Type, "03"}, {Step::Type, "  "}},
                    {"  ", "", "", "", false, true, true, 11, true, false, 0, ""}},
        PartnerCase{"Type02Then03LeavesRucUnlocked",
                    0,
                    {{Step::Type, "02"}, {Step::Type, "03"}},
                    {"03", "06", "", "", false, true, true, 11, false, true, 3, ""}},
        // A shorter type limits what comes, it never cuts what is there.
        PartnerCase{"ALongNumberIsKept",
                    0,
                    {{Step::Doc, "06"}, {Step::Number, "20100070970"}, {Step::Doc, "01"}},
                    {"", "01", "20100070970", "", false, true, true, 8, true, true, 3, ""}},
        PartnerCase{"BlankDocumentEmptiesTheNumber",
                    0,
                    {{Step::Doc, "06"}, {Step::Number, "20100070970"}, {Step::Doc, "  "}},
                    {"", "  ", "", "", false, true, false, 0, false, true, 3, ""}},
        PartnerCase{"Doc01EnablesTheBirthDate",
                    2,
                    {{Step::Doc, "01"}},
                    {"", "01", "", "", false, true, true, 8, true, true, 3, ""}}),
    [](const testing::TestParamInfo<PartnerCase>& i) { return std::string(i.param.name); });

TEST_F(GeneralDataFixture, AChosenCountryFillsItsBoxAndName) {
    auto f = fresh();
    partnersPage(*f);
    chooseItem(f->cboTipoSocio(0), "03");
    f->AlgunCambio = false;
    f->cboPais(0).setListIndex(item(f->cboPais(0), "9249"));
    EXPECT_EQ(f->TxtValor.text(260), "9249");
    EXPECT_EQ(f->txtPais[0].text(), "ESTADOS UNIDOS");
    EXPECT_TRUE(f->AlgunCambio);
    // The blank item: four blanks, no name.
    f->cboPais(0).setListIndex(0);
    EXPECT_EQ(f->TxtValor.text(260), "    ");
    EXPECT_EQ(f->txtPais[0].text(), "");
}

TEST_F(GeneralDataFixture, TheSecondCountryListMarksFromItsKeysOnly) {
    auto f = fresh();
    partnersPage(*f);
    chooseItem(f->cboTipoSocio(1), "03");
    // The box already holds the code, so that only the list's own handler
    // could mark.
    f->TxtValor.setText(261, "9589");
    f->AlgunCambio = false;
    f->cboPais(1).setListIndex(item(f->cboPais(1), "9589"));
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_EQ(f->txtPais[1].text(), "PERU");
    chooseItem(f->cboTipoSocio(2), "03");
    f->TxtValor.setText(262, "9589");
    f->AlgunCambio = false;
    f->cboPais(2).setListIndex(item(f->cboPais(2), "9589"));
    EXPECT_TRUE(f->AlgunCambio);
    // Any key marks, Enter included, and Enter moves on.
    f->HScrollSocios.setValue(3);
    forms::pressKey(f->cboPais(1), 13);
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_NE(f->activeControl(), &f->cboPais(1));
}

TEST_F(GeneralDataFixture, EnterInAListMovesOn) {
    auto f = fresh();
    partnersPage(*f);
    forms::focus(f->cboTipoSocio(2));
    forms::pressKey(f->cboTipoSocio(2), 13);
    EXPECT_EQ(f->activeControl(), &f->TxtAccion[12]);
}

TEST_F(GeneralDataFixture, OpeningAStoredDeclarationLeavesNoMark) {
    fakeLoad = [](Frm938& f) {
        f.TxtValor.setText(240, "03");
        f.TxtValor.setText(245, "01");
        f.TxtValor.setText(260, "9589");
    };
    auto f = openForm(1, "20100070970", "EMPRESA UNO S.A.");
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_EQ(f->cboPais(0).listIndex(), item(f->cboPais(0), "9589"));
    EXPECT_EQ(f->txtPais[0].text(), "PERU");
    EXPECT_TRUE(f->MaskEdBox1.enabled());
}

// The view: the same boxes and lists, no lock, no birth date, its own mark.
TEST_F(GeneralDataFixture, TheViewChangesNoLockAndMarksOnlyTheDocumentType) {
    auto v = viewForm();
    v->cboTipoSocio(0).setListIndex(item(v->cboTipoSocio(0), "02"));
    EXPECT_EQ(v->TxtValor.text(245), "06");
    EXPECT_TRUE(v->CmbTipDoc(0).locked());   // as designed, read-only
    EXPECT_EQ(v->cboPais(0).listCount(), 0);
    EXPECT_FALSE(v->cboPais(0).enabled());
    EXPECT_TRUE(v->bCambio);   // from the document type run inside
    EXPECT_FALSE(v->MaskEdBox1.enabled());
    EXPECT_EQ(v->MaskEdBox1.text(), "__/__/____");

    v->bCambio = false;
    v->cboTipoSocio(1).setListIndex(item(v->cboTipoSocio(1), "03"));
    EXPECT_FALSE(v->bCambio);
    EXPECT_EQ(v->cboPais(1).listCount(), 2);   // no blank item
    v->cboPais(1).setListIndex(item(v->cboPais(1), "9589"));
    EXPECT_EQ(v->TxtValor.text(261), "9589");
    EXPECT_EQ(v->txtPais[1].text(), "PERU");
    EXPECT_FALSE(v->bCambio);

    // A DNI leaves the view's birth date as it is.
    v->MaskEdBox3.setText("15/06/1980");
    v->CmbTipDoc(2).setListIndex(item(v->CmbTipDoc(2), "06"));
    EXPECT_EQ(v->MaskEdBox3.text(), "15/06/1980");
    EXPECT_EQ(v->TxtValor(252).maxLength(), 11);
    EXPECT_TRUE(v->bCambio);
    // No key handlers on the view's lists.
    EXPECT_FALSE(v->cboPais(1).KeyPress);
    EXPECT_FALSE(v->CmbTipDoc(0).KeyPress);
}

// Paging: which detail columns each scroll value shows, and where.
TEST_F(GeneralDataFixture, TheScrollBarPagesTheColumns) {
    struct Page {
        int value;
        int left[5];   // -1 hidden
    };
    const Page pages[] = {{2, {-1, 0, 1635, -1, -1}},
                          {3, {-1, -1, 0, 3870, 4870}},
                          {4, {-1, -1, -1, 0, 1000}},
                          {1, {0, 3120, 4740, -1, -1}}};
    auto f = fresh();
    auto v = viewForm();
    for (declaration::Frm938Controls* form : {static_cast<declaration::Frm938Controls*>(f.get()),
                                              static_cast<declaration::Frm938Controls*>(v.get())}) {
        forms::Frame* frames[] = {&form->fraSoc01, &form->fraSoc02, &form->fraSoc03,
                                  &form->fraSoc04, &form->fraSoc05};
        for (const Page& p : pages) {
            form->HScrollSocios.setValue(p.value);
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(form->name() + " value " + std::to_string(p.value) + " frame " +
                             std::to_string(i + 1));
                EXPECT_EQ(frames[i]->visible(), p.left[i] >= 0);
                if (p.left[i] >= 0) {
                    EXPECT_EQ(frames[i]->left(), p.left[i]);
                }
            }
        }
    }
}

// Names: what reaches the field, with every key marking.
struct NameKey {
    const char* name;
    std::string typed;
    std::string text;
};

class PartnerNames : public GeneralDataFixture, public testing::WithParamInterface<NameKey> {};

TEST_P(PartnerNames, OnlyPlainLettersDigitsAndBlanksReachTheField) {
    const NameKey& c = GetParam();
    auto f = fresh();
    partnersPage(*f);
    platform_.clipboardSetText("PEGADO");
    forms::focus(f->TxtAccion[11]);
    forms::type(f->TxtAccion[11], c.typed);
    EXPECT_EQ(f->TxtAccion[11].text(), c.text);
    EXPECT_TRUE(f->AlgunCambio);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PartnerNames,
    testing::Values(NameKey{"Letters", "Ana Paz 2", "Ana Paz 2"},
                    NameKey{"Accents", "José", "Jos"},
                    NameKey{"EnyeAndDash", "Ñuñez-Ruiz", "uezRuiz"},
                    NameKey{"Backspace", "AB\b", "A"},
                    NameKey{"CtrlV", "A\x16", "A"},
                    NameKey{"ThirtyCharacters", std::string(31, 'x'), std::string(30, 'x')}),
    [](const testing::TestParamInfo<NameKey>& i) { return std::string(i.param.name); });

TEST_F(GeneralDataFixture, EnterInANameMovesOnAndIsDropped) {
    auto f = fresh();
    partnersPage(*f);
    forms::focus(f->TxtAccion[10]);
    f->AlgunCambio = false;
    forms::pressKey(f->TxtAccion[10], 13);
    EXPECT_EQ(f->TxtAccion[10].text(), "");
    EXPECT_EQ(f->activeControl(), &f->CmbTipDoc245);
    EXPECT_TRUE(f->AlgunCambio);
}

TEST_F(GeneralDataFixture, ARightClickInANameEmptiesTheClipboard) {
    auto f = fresh();
    auto v = viewForm();
    for (declaration::Frm938Controls* form : {static_cast<declaration::Frm938Controls*>(f.get()),
                                              static_cast<declaration::Frm938Controls*>(v.get())}) {
        partnersPage(*form);
        platform_.clipboardSetText("texto");
        forms::click(form->TxtAccion[13]);
        EXPECT_EQ(platform_.clipboardGetText(), "texto");
        forms::rightClick(form->TxtAccion[13]);
        EXPECT_EQ(platform_.clipboardGetText(), "") << form->name();
    }
}

TEST_F(GeneralDataFixture, TheViewsNamesMarkItsOwnFlagThoughLocked) {
    auto v = viewForm();
    partnersPage(*v);
    forms::focus(v->TxtAccion[10]);
    forms::type(v->TxtAccion[10], "a");
    EXPECT_EQ(v->TxtAccion[10].text(), "");
    EXPECT_TRUE(v->bCambio);
}

}  // namespace
