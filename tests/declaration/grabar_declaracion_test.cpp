// Writing the declaration: the header and box rows exactly, the payment
// branches, what keeps its leading zeros, the Amazonia clearing, the
// notices and closing message, and whole-or-nothing on a failing write.
#include <gtest/gtest.h>

#include "core/numero_control.h"
#include "declaracion_fixture.h"
#include "platform/forms/types.h"
#include "platform/vb/strings.h"

namespace {

using declaration::Frm938;
using frm938test::DeclaracionFixture;
using frm938test::kOtroRuc;
using frm938test::kRazon;
using frm938test::kRuc;

// Selects answer i of an option-button array by setting that button's value to true.
void responder(forms::ControlArray<forms::OptionButton>& a, int i) { a[i].setValue(true); }

class Grabar : public DeclaracionFixture {
protected:
    // A declaration that passes the completeness test.
    void completa(Frm938& f) {
        f.TxtTelefono.setText("4411234");
        responder(f.OptAgraria, 0);
        responder(f.OptRectifica, 0);
        responder(f.OptTipoCont, 0);
        responder(f.OptConvEstab, 0);
        responder(f.OptDomiciliado, 1);
        // Hiding tab 2 of both tab strips leaves their sections out of the completeness test, so
        // no Amazonia answers are needed.
        f.SSTab2.setTabVisible(2, false);
        f.SSTab4.setTabVisible(2, false);
        // Each box and its counterpart (300/400, 330/430, ...) get the same amount; "1,000" is
        // typed with its separator, and a saved amount keeps only the digits, "1000".
        const std::pair<int, const char*> cajas[] = {
            {300, "1,000"}, {400, "1,000"}, {301, "5"},     {401, "5"},     {330, "1,005"},
            {430, "1,005"}, {331, "5"},     {431, "5"},     {344, "1,000"}, {444, "1,000"},
            {358, "1,005"}, {458, "1,005"}, {113, "0"},     {180, "0"},     {225, "01"},
            {226, "12345678"}};
        for (const auto& [n, t] : cajas) f.TxtValor.setText(n, t);
        // Cash ("E") stores no bank or cheque number in the header (see PaymentBranches).
        f.FormaDePagoVXD1.setFormapago("E");
    }
    std::vector<db::Value> cabecera(const std::string& ruc = kRuc) {
        db::Recordset rs = base().query("SELECT * FROM CAB WHERE doc_id_d=?", {ruc});
        // An empty vector means no header row was stored, which the callers check before indexing.
        return rs.empty() ? std::vector<db::Value>{} : rs.row();
    }
    // Every row of CAB and DET, to compare before and after.
    std::vector<std::vector<db::Value>> todo() {
        // Both queries are ordered, so two snapshots with the same rows compare equal whatever
        // order the rows were written in.
        auto a = filas("SELECT * FROM CAB ORDER BY doc_id_d");
        auto b = filas("SELECT * FROM DET ORDER BY doc_id_d, Casilla");
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(Grabar, WritesTheExactHeaderAndBoxRows) {
    auto f = abrirGuardada();
    completa(*f);
    // Showing the Amazonia tab makes the save store its answers and fields (809-812, 280-283,
    // 223).
    f->SSTab2.setTabVisible(2, true);
    f->TxtValor.setText(180, "1,250");
    f->FormaDePagoVXD1.setFormapago("C");
    f->FormaDePagoVXD1.setBanco("02");
    // By cheque, the bank and cheque number go to CAB columns 5 and 6 and the amount of 180 to
    // column 7, with column 8 left " ".
    f->FormaDePagoVXD1.setNumcheque("000123");
    responder(f->OptRectifica, 1);
    responder(f->OptUbicAmazonia, 1);
    responder(f->OptLeyAmazonia, 0);
    responder(f->OptDomFiscal, 1);
    responder(f->OptZona, 0);
    f->TxtUbigeo.setText("010101");
    f->TxtOfReg.setText("LIMA");
    f->TxtFicha.setText("00045");
    f->TxtFolio.setText("0012");
    f->TxtAsiento.setText("7");
    f->TxtActFijAmazonia.setText("1500");
    f->TxtBaseLegal.setText("0001");
    f->TxtNumOrdenF2847.setText("00777");
    f->TxtNumOrdenF2561.setText("0099");
    // The blanks around the number are trimmed: box 028 stores "0123456".
    f->TxtTelefono.setText(" 0123456 ");
    // Names are cut to 15 characters: "QUISPE MAMANI ROBERTO" is stored in 815 as "QUISPE MAMANI
    // R".
    f->TxtNombreA.setText("QUISPE MAMANI ROBERTO");
    f->TxtNombreN.setText("LUIS");
    f->txtApellidoRL.setText("O'BRIEN");
    f->txtNombreRL.setText("ANA");
    // A longer name is split over two boxes: its first 15 characters "JUAN PEREZ HERN" go to 518
    // and the rest "ANDEZ" to 519.
    f->TxtAccion[10].setText("JUAN PEREZ HERNANDEZ");
    f->TxtAccion[14].setText("ROSA");
    // A dd/mm/yyyy date is stored as yyyymmdd: "10/05/1975" becomes "19750510" in 255.
    f->MaskEdBox1.setText("10/05/1975");
    f->MaskEdBox6.setText("01/01/1999");
    // These code boxes keep their leading zeros ("0032", "00412345"), while the amount in 304
    // loses them: "0012" is stored as "12".
    f->TxtValor.setText(260, "0032");
    f->TxtValor.setText(250, "00412345");
    f->TxtValor.setText(303 + 1, "0012");  // an amount typed with zeros: 304

    f->CmdGrabar.userClick();

    const auto c = cabecera();
    // The header has 12 columns. Column 11 holds the control number that core::NumeroControl
    // computes over the row with argument 5.
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].text(), kRuc);
    EXPECT_EQ(c[1].integer(), 6);
    EXPECT_EQ(c[2].text(), "2000");
    EXPECT_EQ(c[3].text(), "0938");
    EXPECT_EQ(c[4].text(), "20/03/2001");
    EXPECT_EQ(c[5].text(), "02");
    EXPECT_EQ(c[6].text(), "000123");
    EXPECT_EQ(c[7].text(), "1250");
    EXPECT_EQ(c[8].text(), " ");
    EXPECT_EQ(c[10].text(), "1");
    EXPECT_EQ(c[11].text(), core::NumeroControl(c, 5));

    const auto det = detGuardado();
    const std::map<std::string, std::string> esperadas = {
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
    for (const auto& [casilla, valor] : esperadas) {
        // ASSERT stops this check before at() is called on a box that has no row.
        ASSERT_TRUE(det.count(casilla)) << casilla;
        EXPECT_EQ(det.at(casilla), valor) << casilla;
    }
    // No row for an empty box, the empty date of 200 or a half never typed.
    for (const char* casilla : {"200", "511", "256", "271", "101", "206"})
        EXPECT_FALSE(det.count(casilla)) << casilla;
    // Every box row carries its own control number; 180 is of kind "05".
    for (const auto& fila : filas("SELECT * FROM DET")) {
        // Column 4 is the box number, printed when a check fails; column 6 is the kind and column
        // 7 the control number.
        EXPECT_EQ(fila[7].text(), core::NumeroControl(fila, 6)) << fila[4].text();
        EXPECT_EQ(fila[6].text(), fila[4].text() == "180" ? "05" : "01");
    }
    // A successful save clears the form's change flag and sets the process state to 1.
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_EQ(estado().gEstadoProceso, 1);
}

// One payment case: the form and the typed box 180, with the expected CAB columns 5 to 8 (bank,
// cheque number, cheque amount, cash amount).
struct CasoPago {
    const char* forma;
    const char* caja180;
    const char* bcolibrad;
    const char* nrocheque;
    const char* cheque;
    const char* efectivo;
};

TEST_F(Grabar, PaymentBranches) {
    // By cheque, the bank and number are always stored and the amount goes to the cheque column.
    // With "E" or "X" those columns hold " " and the amount goes to the cash column. With 180
    // empty, neither amount column is filled.
    const CasoPago casos[] = {
        {"C", "", "02", "77", "", " "},      {"C", "1,250", "02", "77", "1250", " "},
        {"E", "", " ", " ", " ", " "},       {"E", "1,250", " ", " ", " ", "1250"},
        {"X", "", " ", " ", " ", " "},       {"X", "1,250", " ", " ", " ", "1250"},
    };
    for (const CasoPago& c : casos) {
        // Emptying both tables keeps rows of the previous case out of this one.
        base().execute("DELETE FROM CAB");
        base().execute("DELETE FROM DET");
        auto f = abrirGuardada();
        f->TxtValor.setText(180, c.caja180);
        f->FormaDePagoVXD1.setFormapago(c.forma);
        f->FormaDePagoVXD1.setBanco("02");
        f->FormaDePagoVXD1.setNumcheque("77");
        f->CmdGrabar.userClick();
        const auto cab = cabecera();
        ASSERT_FALSE(cab.empty()) << c.forma << c.caja180;
        EXPECT_EQ(cab[5].text(), c.bcolibrad) << c.forma << c.caja180;
        EXPECT_EQ(cab[6].text(), c.nrocheque) << c.forma << c.caja180;
        EXPECT_EQ(cab[7].text(), c.cheque) << c.forma << c.caja180;
        EXPECT_EQ(cab[8].text(), c.efectivo) << c.forma << c.caja180;
        const auto det = detGuardado();
        // Only a cheque stores the bank (015). The cheque number (012) and the form (599) are
        // stored in every case, and 180 only when it was typed.
        EXPECT_EQ(det.count("015"), std::string(c.forma) == "C" ? 1u : 0u);
        EXPECT_EQ(det.at("012"), "77");
        EXPECT_EQ(det.at("599"), c.forma);
        EXPECT_EQ(det.count("180"), std::string(c.caja180).empty() ? 0u : 1u);
    }
}

TEST_F(Grabar, HiddenAmazoniaTabClearsItsPartAndStoresNothingOfIt) {
    auto f = abrirGuardada();
    f->SSTab2.setTabVisible(2, true);
    responder(f->OptUbicAmazonia, 1);
    responder(f->OptLeyAmazonia, 1);
    responder(f->OptDomFiscal, 0);
    responder(f->OptZona, 1);
    for (forms::TextBox* t : {&f->TxtUbigeo, &f->TxtOfReg, &f->TxtFicha, &f->TxtFolio,
                              &f->TxtAsiento, &f->TxtActFijAmazonia})
        t->setText("12");
    // The tab is hidden after typing, so the save has to clear what was typed and not just skip an
    // empty part.
    f->SSTab2.setTabVisible(2, false);
    f->CmdGrabar.userClick();
    const auto det = detGuardado();
    for (const char* c : {"809", "810", "860", "811", "812", "280", "281", "282", "283", "223"})
        EXPECT_FALSE(det.count(c)) << c;
    for (auto* a : {&f->OptUbicAmazonia, &f->OptLeyAmazonia, &f->OptDomFiscal, &f->OptZona})
        EXPECT_FALSE((*a)[0].value() || (*a)[1].value());
    for (forms::TextBox* t : {&f->TxtUbigeo, &f->TxtOfReg, &f->TxtFicha, &f->TxtFolio,
                              &f->TxtAsiento, &f->TxtActFijAmazonia})
        EXPECT_EQ(t->text(), "");
    EXPECT_FALSE(f->AlgunCambio);
}

TEST_F(Grabar, AssistantRowsStayAndEmptiedBoxesLoseTheirRows) {
    // A stored declaration with box 300 and two rows the form never shows (537, 553).
    cab("0");
    det("300", "5000");
    det("537", "900");
    det("553", "40");
    auto f = abrirGuardada();
    // A stored amount is shown with its thousands separator.
    ASSERT_EQ(f->TxtValor.text(300), "5,000");
    f->TxtValor.setText(300, "");
    f->TxtValor.setText(400, "7");
    f->CmdGrabar.userClick();
    const auto det = detGuardado();
    EXPECT_FALSE(det.count("300"));
    EXPECT_EQ(det.at("400"), "7");
    EXPECT_EQ(det.at("537"), "900");
    EXPECT_EQ(det.at("553"), "40");
    // The row of 537 is not rewritten: its cNumero stays as the fixture stored it.
    EXPECT_EQ(filas("SELECT cNumero FROM DET WHERE Casilla='537'")[0][0].text(), "123456");
    // The assistant's header is completed and numbered.
    const auto c = cabecera();
    EXPECT_EQ(c[4].text(), "20/03/2001");
    // The stored header's control number "0" is replaced by the one computed over the completed
    // row.
    EXPECT_NE(c[11].text(), "0");
    EXPECT_EQ(c[11].text(), core::NumeroControl(c, 5));

    // A second save replaces the header rather than adding one.
    f->CmdGrabar.userClick();
    EXPECT_EQ(cuenta("CAB"), 1);
}

TEST_F(Grabar, NoticesOnTheAmountToPay) {
    const char* const kMayor =
        "El importe a pagar es mayor que el saldo definitivo a pagar. Se generará un pago en "
        "exceso.";
    const char* const kMenor =
        "El importe a pagar es menor que el saldo definitivo a pagar.La ZOLAN emitirá una Orden "
        "de Pago.";
    struct Caso {
        const char* c180;
        const char* c146;
        std::vector<std::string> avisos;
    };
    // A parenthesized amount is negative. 100 > 50 and 10 > -10 give the "mayor" notice, and 50 <
    // 100 the "menor" notice. Equal amounts give none, and paying 0 on a balance of -10 gives none
    // either.
    const Caso casos[] = {{"100", "50", {kMayor}},
                          {"0", "(10)", {}},
                          {"10", "(10)", {kMayor}},
                          {"50", "100", {kMenor}},
                          {"70", "70", {}}};
    for (const Caso& c : casos) {
        auto f = abrirGuardada();
        f->TxtValor.setText(146, c.c146);
        f->TxtValor.setText(180, c.c180);
        // Box 146 keeps the parentheses as typed.
        ASSERT_EQ(f->TxtValor.text(146), c.c146);
        // Only this save's messages are compared.
        platform_.clearMessages();
        f->CmdGrabar.userClick();
        auto prompts = platform_.prompts();
        ASSERT_FALSE(prompts.empty());
        prompts.pop_back();  // the closing message
        EXPECT_EQ(prompts, c.avisos) << c.c180 << " / " << c.c146;
        // Each notice is informational; the closing message is not among them.
        for (std::size_t i = 0; i < prompts.size(); ++i)
            EXPECT_EQ(platform_.messages()[i].icon(), forms::vbInformation);
    }
}

TEST_F(Grabar, ClosingMessageFollowsTheStoredState) {
    auto f = abrirGuardada();
    completa(*f);
    f->CmdGrabar.userClick();
    const auto primera = cabecera();
    ASSERT_GT(primera.size(), 9u) << "no header row stored";
    // Column 9 is 0 after a complete declaration and 9 after an incomplete one, which is still
    // stored with state 1.
    EXPECT_EQ(primera[9].integer(), 0);
    EXPECT_EQ(platform_.lastMessage().prompt, "La declaración fue grabada.");
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbInformation);
    EXPECT_EQ(estado().gEstadoProceso, 1);

    // An empty telephone fails the completeness test.
    f->TxtTelefono.setText("");
    f->CmdGrabar.userClick();
    const auto segunda = cabecera();
    ASSERT_GT(segunda.size(), 9u) << "no header row stored";
    EXPECT_EQ(segunda[9].integer(), 9);
    EXPECT_EQ(platform_.lastMessage().prompt, "La declaración fue grabada incompleta.");
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbExclamation);
    EXPECT_EQ(platform_.lastMessage().title, f->caption());
    EXPECT_EQ(estado().gEstadoProceso, 1);
}

TEST_F(Grabar, SavedThenReloadedShowsEveryFieldAsTyped) {
    auto f = abrirGuardada();
    f->SSTab2.setTabVisible(2, true);
    // The answers that open the legal basis and the order numbers.
    responder(f->OptTipoCont, 1);
    responder(f->OptConvEstab, 1);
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
    // The doubled blanks must come back unchanged.
    f->TxtAccion[12].setText("MARIA  DEL  CARMEN  SOTO");
    f->MaskEdBox2.setText("10/05/1975");
    f->MaskEdBox9.setText("01/01/1999");
    f->TxtValor.setText(260, "0032");
    f->TxtValor.setText(251, "00412345");
    f->TxtValor.setText(203, kOtroRuc);
    // A negative amount is reloaded in parentheses as typed.
    f->TxtValor.setText(342, "(2,500)");
    f->TxtValor.setText(300, "1,234");
    f->TxtValor.setText(180, "0");
    f->FormaDePagoVXD1.setFormapago("C");
    f->FormaDePagoVXD1.setBanco("02");
    f->FormaDePagoVXD1.setNumcheque("000123");
    f->CmdGrabar.userClick();
    ASSERT_EQ(estado().gEstadoProceso, 1);

    // A second form opened from the stored rows must show what the first one showed.
    auto g = abrirGuardada();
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
    // All ten date boxes are compared, including those left empty.
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(g->MaskEdBox(m).text(), f->MaskEdBox(m).text()) << m;
    for (int n : {260, 251, 203, 342, 300})
        EXPECT_EQ(g->TxtValor.text(n), f->TxtValor.text(n)) << n;
    EXPECT_EQ(g->FormaDePagoVXD1.formapago(), "C");
    EXPECT_EQ(g->FormaDePagoVXD1.banco(), "02");
    EXPECT_EQ(g->FormaDePagoVXD1.numcheque(), "000123");
    (void)kRazon;
}

TEST_F(Grabar, ARejectedRowLeavesEveryRowAsItWas) {
    cab("0");
    det("300", "5000");
    det("537", "900");
    // The trigger aborts the insert of box 180 partway through the write, after other rows may
    // already be written.
    base().executeScript(
        "CREATE TRIGGER rechazo BEFORE INSERT ON DET WHEN NEW.Casilla = '180' "
        "BEGIN SELECT RAISE(ABORT, 'valor rechazado'); END;");
    auto f = abrirGuardada();
    f->TxtValor.setText(300, "");
    f->TxtValor.setText(180, "10");
    // The snapshot is taken after the form is opened and before the save, so it holds the rows the
    // failed save must leave unchanged.
    const auto antes = todo();
    // Set to 0 so the test can see that a failed save does not set it to 1.
    estado().gEstadoProceso = 0;
    platform_.clearMessages();
    f->CmdGrabar.userClick();
    EXPECT_EQ(todo(), antes);
    ASSERT_EQ(platform_.messages().size(), 1u);
    // rfind with position 0 tests the prefix: the message starts with that line and then carries
    // the database's error text.
    EXPECT_EQ(platform_.lastMessage().prompt.rfind("La declaración no fue grabada.\n", 0), 0u);
    EXPECT_NE(platform_.lastMessage().prompt.find("valor rechazado"), std::string::npos);
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(platform_.lastMessage().title, f->caption());
    // The form keeps its change flag and the typed value, so the user can save again.
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_EQ(estado().gEstadoProceso, 0);
    EXPECT_EQ(f->TxtValor.text(180), "10");
    // The mouse pointer is restored even when the save fails.
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
}

TEST_F(Grabar, AnotherProgramsWriteLockFailsTheSaveUntilReleased) {
    const std::string ruta = base().path();
    estado().gDB.reset();
    estado().gDB = db::Database::open(ruta, 200);
    det("300", "5000");
    auto f = abrirGuardada();
    f->TxtValor.setText(300, "6,000");
    const auto antes = todo();
    auto otro = db::Database::open(ruta);
    // The second connection takes the write lock and holds it until COMMIT, so the save cannot
    // write.
    otro->executeScript("BEGIN IMMEDIATE;");
    platform_.clearMessages();
    f->CmdGrabar.userClick();
    EXPECT_EQ(platform_.lastMessage().prompt.rfind("La declaración no fue grabada.\n", 0), 0u);
    EXPECT_TRUE(f->AlgunCambio);
    otro->executeScript("COMMIT;");
    // The failed save left the rows exactly as they were before it.
    EXPECT_EQ(todo(), antes);

    // Once the lock is released, the same form saves, and "6,000" is stored as "6000".
    f->CmdGrabar.userClick();
    EXPECT_EQ(detGuardado().at("300"), "6000");
    EXPECT_FALSE(f->AlgunCambio);
}

}  // namespace
