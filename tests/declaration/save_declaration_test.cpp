// Writing the declaration: the header and box rows exactly, the payment
// branches, what keeps its leading zeros, the Amazonia clearing, the
// notices and closing message, and whole-or-nothing on a failing write.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/numero_control.h"
#include "declaration_fixture.h"
#include "platform/forms/types.h"
#include "platform/vb/strings.h"

namespace {

using declaration::Frm938;
using frm938test::DeclarationFixture;
using frm938test::kOtherRuc;
using frm938test::kRazon;
using frm938test::kRuc;

// Switches on option i of an option-button array.
void answer(forms::ControlArray<forms::OptionButton>& a, int i) { a[i].setValue(true); }

class Save : public DeclarationFixture {
protected:
    // A declaration that passes the completeness test.
    void complete(Frm938& f) {
        f.TxtTelefono.setText("4411234");
        answer(f.OptAgraria, 0);
        answer(f.OptRectifica, 0);
        answer(f.OptTipoCont, 0);
        answer(f.OptConvEstab, 0);
        answer(f.OptDomiciliado, 1);
        // Hiding these pages keeps their parts out of the test. HiddenAmazoniaTab shows that a
        // hidden page stores nothing of its part.
        f.SSTab2.setTabVisible(2, false);
        f.SSTab4.setTabVisible(2, false);
        // Amounts are typed with thousands separators, for example "1,000"; WritesTheExactHeader
        // shows they are stored without them ("1,250" becomes "1250").
        const std::pair<int, const char*> boxes[] = {
            {300, "1,000"}, {400, "1,000"}, {301, "5"},     {401, "5"},     {330, "1,005"},
            {430, "1,005"}, {331, "5"},     {431, "5"},     {344, "1,000"}, {444, "1,000"},
            {358, "1,005"}, {458, "1,005"}, {113, "0"},     {180, "0"},     {225, "01"},
            {226, "12345678"}};
        for (const auto& [n, t] : boxes) f.TxtValor.setText(n, t);
        f.FormaDePagoVXD1.setFormapago("E");
    }
    std::vector<db::Value> header(const std::string& ruc = kRuc) {
        db::Recordset rs = base().query("SELECT * FROM CAB WHERE doc_id_d=?", {ruc});
        // An empty vector when the RUC has no header, so the size assertions catch a missing row.
        return rs.empty() ? std::vector<db::Value>{} : rs.row();
    }
    // Every row of CAB and DET, to compare before and after.
    std::vector<std::vector<db::Value>> everything() {
        // Ordered by key and box so that the before and after lists compare independently of
        // storage order.
        auto a = rowList("SELECT * FROM CAB ORDER BY doc_id_d");
        auto b = rowList("SELECT * FROM DET ORDER BY doc_id_d, Casilla");
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(Save, WritesTheExactHeaderAndBoxRows) {
    auto f = openSaved();
    complete(*f);
    f->SSTab2.setTabVisible(2, true);
    f->TxtValor.setText(180, "1,250");
    f->FormaDePagoVXD1.setFormapago("C");
    f->FormaDePagoVXD1.setBanco("02");
    f->FormaDePagoVXD1.setNumcheque("000123");
    answer(f->OptRectifica, 1);
    answer(f->OptUbicAmazonia, 1);
    answer(f->OptLeyAmazonia, 0);
    answer(f->OptDomFiscal, 1);
    answer(f->OptZona, 0);
    f->TxtUbigeo.setText("010101");
    f->TxtOfReg.setText("LIMA");
    f->TxtFicha.setText("00045");
    f->TxtFolio.setText("0012");
    f->TxtAsiento.setText("7");
    f->TxtActFijAmazonia.setText("1500");
    f->TxtBaseLegal.setText("0001");
    f->TxtNumOrdenF2847.setText("00777");
    f->TxtNumOrdenF2561.setText("0099");
    f->TxtTelefono.setText(" 0123456 ");
    f->TxtNombreA.setText("QUISPE MAMANI ROBERTO");
    f->TxtNombreN.setText("LUIS");
    f->txtApellidoRL.setText("O'BRIEN");
    f->txtNombreRL.setText("ANA");
    f->TxtAccion[10].setText("JUAN PEREZ HERNANDEZ");
    f->TxtAccion[14].setText("ROSA");
    f->MaskEdBox1.setText("10/05/1975");
    f->MaskEdBox6.setText("01/01/1999");
    f->TxtValor.setText(260, "0032");
    f->TxtValor.setText(250, "00412345");
    f->TxtValor.setText(303 + 1, "0012");  // an amount typed with zeros: 304

    f->CmdGrabar.userClick();

    const auto c = header();
    // Twelve columns. Column 9 is not checked here; ClosingMessageFollowsTheStoredState shows it
    // holds 0 or 9.
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].text(), kRuc);
    EXPECT_EQ(c[1].integer(), 6);
    EXPECT_EQ(c[2].text(), "2000");
    EXPECT_EQ(c[3].text(), "0938");
    EXPECT_EQ(c[4].text(), "20/03/2001");
    EXPECT_EQ(c[5].text(), "02");
    EXPECT_EQ(c[6].text(), "000123");
    // The payment is a cheque, so box 180's "1,250" goes to column 7 as "1250" and the cash column
    // stays " ".
    EXPECT_EQ(c[7].text(), "1250");
    EXPECT_EQ(c[8].text(), " ");
    EXPECT_EQ(c[10].text(), "1");
    // The stored control number must equal core::NumeroControl over the stored row with argument
    // 5. Box rows are checked with argument 6.
    EXPECT_EQ(c[11].text(), core::NumeroControl(c, 5));

    const auto detail = savedDetail();
    // Worked cases: the phone " 0123456 " is trimmed but keeps its zero. Names stop at 15
    // characters ("QUISPE MAMANI R"). TxtAccion[10] is split into 518, its first 15 characters,
    // and 519, the rest. 10/05/1975 becomes 19750510. Box 304's "0012" loses its zeros while 260
    // and 250 keep theirs.
    const std::map<std::string, std::string> expected = {
        {"002", kRuc}, {"801", "EMPRESA UNO S.A"}, {"805", "1"}, {"005", "1"}, {"871", "1"},
        {"028", "0123456"}, {"802", "0"}, {"803", "0"}, {"210", "0001"}, {"220", "00777"},
        {"804", "0"}, {"224", "0099"}, {"807", "1"}, {"809", "1"}, {"810", "0"}, {"860", "1"},
        {"811", "0"}, {"812", "010101"}, {"280", "LIMA"}, {"281", "00045"}, {"282", "0012"},
        {"283", "7"}, {"223", "1500"}, {"599", "C"}, {"012", "000123"}, {"015", "02"},
        {"721", "1.1"}, {"815", "QUISPE MAMANI R"}, {"816", "LUIS"}, {"817", "O'BRIEN"},
        {"818", "ANA"}, {"518", "JUAN PEREZ HERN"}, {"519", "ANDEZ"}, {"510", "ROSA"},
        {"255", "19750510"}, {"270", "19990101"}, {"180", "1250"}, {"260", "0032"},
        {"250", "00412345"}, {"304", "12"}, {"300", "1000"}, {"226", "12345678"},
        {"225", "01"}};
    for (const auto& [boxNumber, valueText] : expected) {
        ASSERT_TRUE(detail.count(boxNumber)) << boxNumber;
        EXPECT_EQ(detail.at(boxNumber), valueText) << boxNumber;
    }
    // No row for an empty box, the empty date of 200 or a half never typed.
    for (const char* boxNumber : {"200", "511", "256", "271", "101", "206"})
        EXPECT_FALSE(detail.count(boxNumber)) << boxNumber;
    // Every box row carries its own control number; 180 is of kind "05".
    for (const auto& gridRow : rowList("SELECT * FROM DET")) {
        EXPECT_EQ(gridRow[7].text(), core::NumeroControl(gridRow, 6)) << gridRow[4].text();
        // Column 4 is the box number and column 6 its kind; column 7 is the row's control number.
        EXPECT_EQ(gridRow[6].text(), gridRow[4].text() == "180" ? "05" : "01");
    }
    // A successful save clears the change flag and sets gEstadoProceso to 1.
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_EQ(state().gEstadoProceso, 1);
}

// A suite whose header table carries a NOT NULL column of its own, with a
// default, saves a new declaration: the column takes its default and the
// control number still reads the columns up to cNumero.
TEST_F(Save, ANewHeaderTakesTheDefaultOfASuitesOwnColumn) {
    // The added column becomes column 12, the thirteenth, after cNumero.
    base().execute("ALTER TABLE CAB ADD COLUMN Extra2 TEXT NOT NULL DEFAULT 'N'");
    auto f = openSaved();
    complete(*f);
    platform_.clearMessages();
    f->CmdGrabar.userClick();
    for (const auto& m : platform_.messages())
        EXPECT_EQ(m.prompt.find("no fue grabada"), std::string::npos) << m.prompt;
    const auto c = header();
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[12], db::Value("N"));
    // The control number is recomputed over the first twelve columns only, so the extra column
    // never enters it.
    EXPECT_EQ(c[11].text(), core::NumeroControl(std::vector<db::Value>(c.begin(), c.begin() + 12), 5));
    EXPECT_FALSE(f->AlgunCambio);
}

// Holds the header's payment columns 5 to 8 expected for a payment form and a box 180 text.
struct PaymentCase {
    const char* form;
    const char* box180;
    const char* bcolibrad;
    const char* nrocheque;
    const char* cheque;
    const char* efectivo;
};

TEST_F(Save, PaymentBranches) {
    // A cheque stores the bank and cheque number; its amount is 180 without separators, or "" when
    // 180 is empty. E and X put " " in the cheque columns and the amount in the cash column, or "
    // " when 180 is empty.
    const PaymentCase testCases[] = {
        {"C", "", "02", "77", "", " "},      {"C", "1,250", "02", "77", "1250", " "},
        {"E", "", " ", " ", " ", " "},       {"E", "1,250", " ", " ", " ", "1250"},
        {"X", "", " ", " ", " ", " "},       {"X", "1,250", " ", " ", " ", "1250"},
    };
    for (const PaymentCase& c : testCases) {
        // Both tables are emptied before each case, so header() reads this case's row alone.
        base().execute("DELETE FROM CAB");
        base().execute("DELETE FROM DET");
        auto f = openSaved();
        f->TxtValor.setText(180, c.box180);
        f->FormaDePagoVXD1.setFormapago(c.form);
        f->FormaDePagoVXD1.setBanco("02");
        f->FormaDePagoVXD1.setNumcheque("77");
        f->CmdGrabar.userClick();
        const auto cab = header();
        ASSERT_FALSE(cab.empty()) << c.form << c.box180;
        EXPECT_EQ(cab[5].text(), c.bcolibrad) << c.form << c.box180;
        EXPECT_EQ(cab[6].text(), c.nrocheque) << c.form << c.box180;
        EXPECT_EQ(cab[7].text(), c.cheque) << c.form << c.box180;
        EXPECT_EQ(cab[8].text(), c.efectivo) << c.form << c.box180;
        const auto detail = savedDetail();
        // Box 015, the bank, is stored only for a cheque, while 012 and 599 are always stored.
        EXPECT_EQ(detail.count("015"), std::string(c.form) == "C" ? 1u : 0u);
        EXPECT_EQ(detail.at("012"), "77");
        EXPECT_EQ(detail.at("599"), c.form);
        EXPECT_EQ(detail.count("180"), std::string(c.box180).empty() ? 0u : 1u);
    }
}

// The Amazonia options and texts are filled, then the page is hidden before saving. None of its
// ten boxes are stored, its options and texts are cleared, and the save still clears the change
// flag.
TEST_F(Save, HiddenAmazoniaTabClearsItsPartAndStoresNothingOfIt) {
    auto f = openSaved();
    f->SSTab2.setTabVisible(2, true);
    answer(f->OptUbicAmazonia, 1);
    answer(f->OptLeyAmazonia, 1);
    answer(f->OptDomFiscal, 0);
    answer(f->OptZona, 1);
    for (forms::TextBox* t : {&f->TxtUbigeo, &f->TxtOfReg, &f->TxtFicha, &f->TxtFolio,
                              &f->TxtAsiento, &f->TxtActFijAmazonia})
        t->setText("12");
    f->SSTab2.setTabVisible(2, false);
    f->CmdGrabar.userClick();
    const auto detail = savedDetail();
    for (const char* c : {"809", "810", "860", "811", "812", "280", "281", "282", "283", "223"})
        EXPECT_FALSE(detail.count(c)) << c;
    for (auto* a : {&f->OptUbicAmazonia, &f->OptLeyAmazonia, &f->OptDomFiscal, &f->OptZona})
        EXPECT_FALSE((*a)[0].value() || (*a)[1].value());
    for (forms::TextBox* t : {&f->TxtUbigeo, &f->TxtOfReg, &f->TxtFicha, &f->TxtFolio,
                              &f->TxtAsiento, &f->TxtActFijAmazonia})
        EXPECT_EQ(t->text(), "");
    EXPECT_FALSE(f->AlgunCambio);
}

TEST_F(Save, AssistantRowsStayAndEmptiedBoxesLoseTheirRows) {
    cab("0");
    detail("300", "5000");
    // The assistants' rows, the first and the last among them.
    const std::map<std::string, std::string> assistants = {
        {"520", "800"}, {"537", "900"}, {"553", "40"}, {"554", "60"}};
    // Writes the assistants' rows, each with its own box number and value, next to the box-300
    // row.
    for (const auto& [boxNumber, value] : assistants) detail(boxNumber, value);
    auto f = openSaved();
    // 5000 from the database is shown with a thousands separator.
    ASSERT_EQ(f->TxtValor.text(300), "5,000");
    f->TxtValor.setText(300, "");
    f->TxtValor.setText(400, "7");
    f->CmdGrabar.userClick();
    const auto detail = savedDetail();
    // The emptied box loses its row, while the box just typed gains one.
    EXPECT_FALSE(detail.count("300"));
    EXPECT_EQ(detail.at("400"), "7");
    for (const auto& [boxNumber, value] : assistants) {
        ASSERT_TRUE(detail.count(boxNumber)) << boxNumber;
        EXPECT_EQ(detail.at(boxNumber), value) << boxNumber;
    }
    // The 537 row still carries control number "123456", so a save keeps assistant rows as they
    // stand.
    EXPECT_EQ(rowList("SELECT cNumero FROM DET WHERE Casilla='537'")[0][0].text(), "123456");
    // The assistant's header is completed and numbered.
    const auto c = header();
    EXPECT_EQ(c[4].text(), "20/03/2001");
    // The assistant's "0" header is given the date and a real control number.
    EXPECT_NE(c[11].text(), "0");
    EXPECT_EQ(c[11].text(), core::NumeroControl(c, 5));

    f->CmdGrabar.userClick();
    // A second save updates the header rather than adding another.
    EXPECT_EQ(countOf("CAB"), 1);
}

TEST_F(Save, NoticesOnTheAmountToPay) {
    const char* const kTooLarge =
        "El importe a pagar es mayor que el saldo definitivo a pagar. Se generará un pago en "
        "exceso.";
    const char* const kSmaller =
        "El importe a pagar es menor que el saldo definitivo a pagar.La ZOLAN emitirá una Orden "
        "de Pago.";
    struct TestCase {
        const char* c180;
        const char* c146;
        std::vector<std::string> notices;
    };
    // Box 180 is compared with 146, where a negative is typed in parentheses. 100 against 50 and
    // 10 against -10 both warn of an overpayment. A zero payment against -10 gives no notice. 50
    // against 100 warns of a shortfall, and equal amounts give no notice.
    const TestCase testCases[] = {{"100", "50", {kTooLarge}},
                          {"0", "(10)", {}},
                          {"10", "(10)", {kTooLarge}},
                          {"50", "100", {kSmaller}},
                          {"70", "70", {}}};
    for (const TestCase& c : testCases) {
        auto f = openSaved();
        f->TxtValor.setText(146, c.c146);
        f->TxtValor.setText(180, c.c180);
        ASSERT_EQ(f->TxtValor.text(146), c.c146);
        platform_.clearMessages();
        f->CmdGrabar.userClick();
        auto prompts = platform_.prompts();
        ASSERT_FALSE(prompts.empty());
        prompts.pop_back();  // the closing message
        EXPECT_EQ(prompts, c.notices) << c.c180 << " / " << c.c146;
        // Each notice before the closing message is informational.
        for (std::size_t i = 0; i < prompts.size(); ++i)
            EXPECT_EQ(platform_.messages()[i].icon(), forms::vbInformation);
    }
}

TEST_F(Save, ClosingMessageFollowsTheStoredState) {
    auto f = openSaved();
    // After complete() the header's column 9 is 0 and the message says it was saved. With the
    // phone emptied the same save stores 9 and warns that it was saved incomplete.
    complete(*f);
    f->CmdGrabar.userClick();
    const auto firstOne = header();
    ASSERT_GT(firstOne.size(), 9u) << "no header row stored";
    EXPECT_EQ(firstOne[9].integer(), 0);
    EXPECT_EQ(platform_.lastMessage().prompt, "La declaración fue grabada.");
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbInformation);
    EXPECT_EQ(state().gEstadoProceso, 1);

    f->TxtTelefono.setText("");
    f->CmdGrabar.userClick();
    const auto second = header();
    ASSERT_GT(second.size(), 9u) << "no header row stored";
    EXPECT_EQ(second[9].integer(), 9);
    EXPECT_EQ(platform_.lastMessage().prompt, "La declaración fue grabada incompleta.");
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbExclamation);
    EXPECT_EQ(platform_.lastMessage().title, f->caption());
    EXPECT_EQ(state().gEstadoProceso, 1);
}

// Every field typed, saved and read back by a second form through openSaved must show the same
// text.
TEST_F(Save, SavedThenReloadedShowsEveryFieldAsTyped) {
    auto f = openSaved();
    f->SSTab2.setTabVisible(2, true);
    // The answers that open the legal basis and the order numbers.
    answer(f->OptTipoCont, 1);
    answer(f->OptConvEstab, 1);
    f->TxtTelefono.setText("0123456");
    f->TxtBaseLegal.setText("0001");
    f->TxtNumOrdenF2847.setText("00777");
    f->TxtNumOrdenF2561.setText("0099");
    f->TxtUbigeo.setText("010101");
    f->TxtOfReg.setText("LIMA");
    f->TxtFicha.setText("00045");
    f->TxtFolio.setText("0012");
    f->TxtAsiento.setText("7");
    f->TxtActFijAmazonia.setText("1500");
    f->TxtNombreA.setText("D'ANGELO");
    f->TxtNombreN.setText("LUIS");
    f->txtApellidoRL.setText("PEREZ");
    f->txtNombreRL.setText("ANA");
    f->TxtAccion[10].setText("JUAN PEREZ HERNANDEZ");
    // The doubled spaces must survive the round trip.
    f->TxtAccion[12].setText("MARIA  DEL  CARMEN  SOTO");
    f->MaskEdBox2.setText("10/05/1975");
    f->MaskEdBox9.setText("01/01/1999");
    f->TxtValor.setText(260, "0032");
    f->TxtValor.setText(251, "00412345");
    f->TxtValor.setText(203, kOtherRuc);
    // A negative amount with a separator must come back exactly as typed.
    f->TxtValor.setText(342, "(2,500)");
    f->TxtValor.setText(300, "1,234");
    f->TxtValor.setText(180, "0");
    f->FormaDePagoVXD1.setFormapago("C");
    f->FormaDePagoVXD1.setBanco("02");
    f->FormaDePagoVXD1.setNumcheque("000123");
    f->CmdGrabar.userClick();
    ASSERT_EQ(state().gEstadoProceso, 1);

    auto g = openSaved();
    for (auto [a, b] : std::initializer_list<std::pair<forms::TextBox*, forms::TextBox*>>{
             {&f->TxtTelefono, &g->TxtTelefono}, {&f->TxtBaseLegal, &g->TxtBaseLegal},
             {&f->TxtNumOrdenF2847, &g->TxtNumOrdenF2847},
             {&f->TxtNumOrdenF2561, &g->TxtNumOrdenF2561}, {&f->TxtUbigeo, &g->TxtUbigeo},
             {&f->TxtOfReg, &g->TxtOfReg}, {&f->TxtFicha, &g->TxtFicha},
             {&f->TxtFolio, &g->TxtFolio}, {&f->TxtAsiento, &g->TxtAsiento},
             {&f->TxtActFijAmazonia, &g->TxtActFijAmazonia}, {&f->TxtNombreA, &g->TxtNombreA},
             {&f->TxtNombreN, &g->TxtNombreN}, {&f->txtApellidoRL, &g->txtApellidoRL},
             {&f->txtNombreRL, &g->txtNombreRL}})
        EXPECT_EQ(b->text(), a->text()) << a->name();
    for (int k = 10; k <= 14; ++k) EXPECT_EQ(g->TxtAccion[k].text(), f->TxtAccion[k].text()) << k;
    // All ten masks are compared, the untouched ones included, so an empty mask must also reload
    // empty.
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(g->MaskEdBox(m).text(), f->MaskEdBox(m).text()) << m;
    for (int n : {260, 251, 203, 342, 300})
        EXPECT_EQ(g->TxtValor.text(n), f->TxtValor.text(n)) << n;
    EXPECT_EQ(g->FormaDePagoVXD1.formapago(), "C");
    EXPECT_EQ(g->FormaDePagoVXD1.banco(), "02");
    EXPECT_EQ(g->FormaDePagoVXD1.numcheque(), "000123");
    (void)kRazon;
}

TEST_F(Save, ARejectedRowLeavesEveryRowAsItWas) {
    cab("0");
    detail("300", "5000");
    detail("537", "900");
    // The trigger refuses only the box 180 insert, which comes after the write that removes 300's
    // emptied row.
    base().executeScript(
        "CREATE TRIGGER rechazo BEFORE INSERT ON DET WHEN NEW.Casilla = '180' "
        "BEGIN SELECT RAISE(ABORT, 'valor rechazado'); END;");
    auto f = openSaved();
    f->TxtValor.setText(300, "");
    f->TxtValor.setText(180, "10");
    const auto before = everything();
    state().gEstadoProceso = 0;
    platform_.clearMessages();
    f->CmdGrabar.userClick();
    // Every row is exactly as before, so the whole save was undone together. One critical message
    // carries the prefix and the database's error text.
    EXPECT_EQ(everything(), before);
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_EQ(platform_.lastMessage().prompt.rfind("La declaración no fue grabada.\n", 0), 0u);
    EXPECT_NE(platform_.lastMessage().prompt.find("valor rechazado"), std::string::npos);
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform_.lastMessage().title, f->caption());
    // The typed value, the change flag, the state and the pointer are kept, so the user can retry.
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_EQ(state().gEstadoProceso, 0);
    EXPECT_EQ(f->TxtValor.text(180), "10");
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
}

TEST_F(Save, AnotherProgramsWriteLockFailsTheSaveUntilReleased) {
    const std::string filePath = base().path();
    state().gDB.reset();
    // The connection is reopened on the same file with a second argument of 200, so the failing
    // and retried saves go through it.
    state().gDB = db::Database::open(filePath, 200);
    detail("300", "5000");
    auto f = openSaved();
    f->TxtValor.setText(300, "6,000");
    const auto before = everything();
    auto other = db::Database::open(filePath);
    // The second connection holds SQLite's write lock, so the save cannot write and reports that
    // the declaration was not saved.
    other->executeScript("BEGIN IMMEDIATE;");
    platform_.clearMessages();
    f->CmdGrabar.userClick();
    EXPECT_EQ(platform_.lastMessage().prompt.rfind("La declaración no fue grabada.\n", 0), 0u);
    EXPECT_TRUE(f->AlgunCambio);
    other->executeScript("COMMIT;");
    // After the lock is released, the stored rows are still the ones from before the failed save.
    EXPECT_EQ(everything(), before);

    // The same form saves once the lock is gone, storing 6000 and clearing the flag.
    f->CmdGrabar.userClick();
    EXPECT_EQ(savedDetail().at("300"), "6000");
    EXPECT_FALSE(f->AlgunCambio);
}

}  // namespace
