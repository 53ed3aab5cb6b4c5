/*
 * Opens the real declaration form over a fresh, seeded database and drives it as a user would.
 * Each write, choice or answer that lands on a control the form keeps disabled or read-only
 * records a test failure, but the action still goes ahead so the test runs on. open seeds the
 * PARAM lists and one CONT taxpayer, builds the MDI frame and the form, loads it, and caches the
 * validation pointer and the partner-row controls. reopen and openNew tear all of that down first.
 * The helpers are built on fill, set, pick and answer, so the form's Change and Click handlers run
 * in the order the calls are made.
 */
#include "validation_fixture.h"

#include <fstream>
#include <iterator>

#include "core/mdi_frm.h"
#include "platform/forms/combo_box.h"
#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"
#include "suite/utilitarios.h"

namespace valtest {

namespace {

// PARAM list 044: the RUC (type 6, exactly 11 characters) and the DNI (type 1).
const std::string kRucType =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 1";
const std::string kDniType =
    "DOC. NACIONAL DE IDENTIDAD     DNI           08 000110 01 000001000001100111011111"
    "                                           0 5 1";

// The other lists the form fills: partner types (978), countries (976),
// zones (030), banks (004) and the December 2000 index (975).
struct ParamRow {
    // open turns each row into one PARAM insert: list goes to Numero, argument to Argumento and
    // text to Funcion.
    const char* list;
    const char* argument;
    const char* text;
};
const ParamRow kParams[] = {
    {"978", "01", "PERSONA NATURAL"},
    {"978", "02", "PERSONA JURIDICA"},
    {"978", "04", "SOCIO EXTRANJERO"},
    {"976", "9589", "PERU"},
    {"976", "9249", "ESTADOS UNIDOS"},
    {"030", "01", "AREQUIPA"},
    {"030", "02", "LIMA"},
    {"030", "26", "EXTRANJERO"},
    {"004", "00", "NINGUNO"},
    {"004", "01", "BANCO UNO"},
    {"975", "200012", "100"},
};

// A control with a non-negative index is a control-array member and gets it in parentheses, e.g.
// TxtAccion with index 10 gives "TxtAccion(10)"; a plain control gives its bare name.
std::string describe(const forms::Control& c) {
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// Why a control is closed: itself or the first container that is disabled.
std::string closedBy(const forms::Control& c) {
    // Walks from the control up through container() until null, so the closest disabled one is
    // named; if none in the chain is disabled, the form itself is blamed.
    for (const forms::Control* x = &c; x; x = x->container())
        if (!x->enabled()) return describe(*x) + " disabled";
    return "the form disabled";
}

}  // namespace

void ValidationTest::SetUp() {
    AppFixture::SetUp();
    open("suite.db");
}

// The form was built over platform and app, so it is released before the MDI frame and before the
// base fixture tears down.
void ValidationTest::TearDown() {
    form.reset();
    if (state().mdiFrm) state().mdiFrm.reset();
    AppFixture::TearDown();
}

// The pre-increment names the files suite1.db, suite2.db and so on, so each run gets a database
// file of its own instead of suite.db; resetState clears the program's state before open refills
// it.
void ValidationTest::reopen() {
    form.reset();
    state().mdiFrm.reset();
    resetState();
    open("suite" + std::to_string(++runs_) + ".db");
}

void ValidationTest::openNew() {
    form.reset();
    state().mdiFrm.reset();
    resetState();
    // Action 0 makes open skip presetting sRuc and sRazon, so the taxpayer is still to be chosen.
    open("suite" + std::to_string(++runs_) + ".db", 0);
}

void ValidationTest::chooseTaxpayer(const std::string& ruc, bool stored) {
    // The CAB row goes in before pick, so it already exists when CmbRuc's Click runs on the
    // choice.
    if (stored)
        state().gDB->execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, cNumero) "
            "VALUES (?, 6, '2000', '0938', '1')",
            {ruc});
    pick(form->CmbRuc, ruc);
}

void ValidationTest::earn(const char* sales) { set({{461, sales}}); }

// The DET row is keyed by form->sRuc, so a taxpayer must already be set (kRuc after open with
// action 1), and it is stored before box 150 is written so the box finds it.
void ValidationTest::investAssisted(const char* amount) {
    state().gDB->execute(
        "INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor, cNumero) "
        "VALUES (?, 6, '2000', '0938', '553', ?, '0')",
        {form->sRuc, std::string(amount)});
    set({{150, amount}});
}

void ValidationTest::openInvestments() {
    // Sales of 10,000 come first, so the 100 written into box 150 afterwards has income to be
    // measured against.
    earn("10,000");
    investAssisted("100");
}

void ValidationTest::typeTax(const char* amount) {
    // Answer 1 of OptConvEstab and the order number come before box 113, so the box is written
    // after the form has had the chance to open it; if it is still closed, set records a failure.
    answer(form->OptConvEstab, 1);
    fill(form->TxtNumOrdenF2561, "12345678");
    set({{113, amount}});
}

void ValidationTest::chooseUbigeo(const std::string& code) {
    // Only the button is checked, because the ubigeo field itself is closed; the code is written
    // straight into the state and the text box, as the zone's list would write it.
    if (!form->CmdZona1.isEnabledInTree()) ADD_FAILURE() << "CmdZona1 is closed to the user";
    state().gUbigeo = code;
    form->TxtUbigeo.setText(code);
}

void ValidationTest::showLosses() { set({{108, "(300)"}}); }

void ValidationTest::open(const std::string& database, int action) {
    // The clock is fixed at 2001-03-15 10:00 so date checks give the same result on every run.
    platform.setNow({2001, 3, 15, 10, 0, 0});
    core::AppState& app = state();
    db::Database& base = useEmptyDatabase(database);
    app.gUtil = std::make_unique<suite::cUtilitarios>();
    app.gUsuario = "DEMO";
    app.gPeriodo = "2000";
    app.gFormulario = "0938";
    app.gSysPath = sysPath();
    app.mdiFrm = std::make_unique<core::MDIFrm>(platform);
    const auto param = [&](const std::string& list, const std::string& argument,
                           const std::string& text) {
        base.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                     {list, argument, text});
    };
    // The RUC and DNI rows go in first, then kParams in array order, so the form's lists load in
    // that order.
    param("044", "6", kRucType);
    param("044", "1", kDniType);
    for (const ParamRow& p : kParams) param(p.list, p.argument, p.text);
    // The one CONT row ties kRuc to kName under user DEMO, which is the taxpayer the stored
    // declaration belongs to.
    base.execute(
        "INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario) "
        "VALUES (6, ?, '', ?, 'DEMO')",
        {kRuc, kName});

    // Opened as the list's "modify" opens a stored declaration, or as "new".
    form = std::make_unique<declaration::Frm938>(platform, app);
    form->iAccion = static_cast<int16_t>(action);
    // Only action 1 presets the taxpayer, as modifying a stored declaration does; both fields are
    // set before load so load sees them.
    if (action == 1) {
        form->sRuc = kRuc;
        form->sRazon = kName;
    }
    form->load();
    // v points into the form and dangles once form is reset; reopen and openNew get a fresh one by
    // calling open again.
    v = &form->validation;
    declaration::Frm938& f = *form;
    // Indexes 0..4 are the first date of partner rows 0..4, and 5..9 the second date of the same
    // rows, as fillPartner uses them.
    dateMasks = {&f.MaskEdBox1, &f.MaskEdBox2, &f.MaskEdBox3, &f.MaskEdBox4, &f.MaskEdBox5,
             &f.MaskEdBox6, &f.MaskEdBox7, &f.MaskEdBox8, &f.MaskEdBox9, &f.MaskEdBox10};
    partnerTypes = {&f.cboTipoSocio240, &f.cboTipoSocio241, &f.cboTipoSocio242, &f.cboTipoSocio243,
                 &f.cboTipoSocio244};
    documentTypes = {&f.CmbTipDoc245, &f.CmbTipDoc246, &f.CmbTipDoc247, &f.CmbTipDoc248,
               &f.CmbTipDoc249};
    countries = {&f.cboPais260, &f.cboPais261, &f.cboPais262, &f.cboPais263, &f.cboPais264};
}

// A closed field is reported and then written anyway. A locked TextBox is also reported, and any
// other control type is reported and left untouched.
void ValidationTest::fill(forms::Control& field, const std::string& text) {
    if (!field.isEnabledInTree())
        ADD_FAILURE() << describe(field) << " is closed to the user (" << closedBy(field) << "); written anyway";
    if (auto* box = dynamic_cast<forms::TextBox*>(&field)) {
        if (box->locked()) ADD_FAILURE() << describe(field) << " is read-only; written anyway";
        box->setText(text);
    }
    else if (auto* mask = dynamic_cast<forms::MaskedEdit*>(&field))
        mask->setText(text);
    else if (auto* list = dynamic_cast<forms::ComboBox*>(&field))
        list->setText(text);
    else
        ADD_FAILURE() << describe(field) << " takes no text";
}

void ValidationTest::set(std::initializer_list<std::pair<int, const char*>> texts) {
    // Pairs are written in the listed order, so each box's Change has run before the next box is
    // written.
    for (const auto& [n, t] : texts) fill(form->TxtValor(n), t);
}

// Matches on prefix: code "9589" selects the first item whose first four characters are "9589".
// With no match, the list index stays as it was and a failure is recorded; a closed list is still
// chosen from.
void ValidationTest::pick(forms::ComboBox& list, const std::string& code) {
    if (!list.isEnabledInTree()) ADD_FAILURE() << describe(list) << " is closed to the user (" << closedBy(list) << ")";
    for (int i = 0; i < list.listCount(); ++i) {
        if (vb::Left(list.list(i), code.size()) == code) {
            list.setListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << describe(list) << " has no item " << code;
}

void ValidationTest::answer(OptionPair& pair, int index) {
    // Any negative index clears both buttons, not only -1.
    if (index < 0) {
        pair[0].setValue(false);
        pair[1].setValue(false);
        return;
    }
    // Chosen as a click chooses it (its Click runs), without bringing its
    // page in front: only an answer the form keeps closed fails.
    if (!pair[index].isEnabledInTree()) ADD_FAILURE() << describe(pair[index]) << " is closed to the user (" << closedBy(pair[index]) << ")";
    pair[index].setValue(true);
}

void ValidationTest::pay(const std::string& kind, const std::string& bank,
                         const std::string& cheque) {
    // Kind, bank and cheque number are set in that order; bank and cheque default to empty, as for
    // cash or no payment.
    suite::FormaDePagoVXD& payment = form->FormaDePagoVXD1;
    payment.setFormapago(kind);
    payment.setBanco(bank);
    payment.setNumcheque(cheque);
}

void ValidationTest::setValid() {
    declaration::Frm938& f = *form;
    fill(f.TxtTelefono, "4411234");
    // Domicile is answered before the Amazonia questions, because they only show once domicile and
    // the three regimes are answered.
    answer(f.OptDomiciliado, 1);
    answer(f.OptAgraria, 0);
    answer(f.OptRectifica, 0);
    answer(f.OptTipoCont, 0);
    answer(f.OptConvEstab, 0);
    // Domiciled and "No" to the three regimes shows the Amazonia questions.
    answer(f.OptLeyAmazonia, 0);
    answer(f.OptUbicAmazonia, 0);
    // The form adds up the totals (330, 358...) and the tax (113).
    set({{300, "1,000"}, {400, "1,000"}, {301, "5"}, {401, "5"}, {331, "5"}, {431, "5"},
         {344, "1,000"}, {444, "1,000"}, {180, "0"}, {225, "01"}, {226, "12345678"}});
    // Cash needs no bank or cheque, so the empty defaults apply.
    pay("E");
}

void ValidationTest::fillPartner(int row) {
    // Partner type and document type are chosen before the document number, so the number is
    // written after the form has reacted to those choices.
    pick(*partnerTypes[row], "01");
    // TxtAccion is indexed from 10, so row 0 is TxtAccion(10).
    fill(form->TxtAccion[10 + row], "PEREZ JUAN");
    pick(*documentTypes[row], "01");
    set({{250 + row, "12345678"}});
    // A resident natural person: the form keeps the country closed.
    if (countries[row]->isEnabledInTree()) pick(*countries[row], "9589");
    set({{265 + row, "20"}});
    // Row r uses dateMasks[r] for the birth date and dateMasks[r + 5] for the second date.
    fill(*dateMasks[row], "10/05/1975");
    fill(*dateMasks[row + 5], "01/01/1999");
}

void ValidationTest::addLoss(const std::string& ruc, const std::string& year, double amount) {
    // The amount is bound as a double; the row sits under period 2000, form 0938 and cNumero '0',
    // next to the declaration rows the fixture stores.
    state().gDB->execute(
        "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe, cNumero) "
        "VALUES (?, 6, '2000', '0938', ?, ?, '0')",
        {ruc, year, amount});
}

std::string ValidationTest::mensBytes() const {
    // If Mens.txt is missing, the stream reads nothing and the result is an empty string.
    std::ifstream in(mensPath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> ValidationTest::mensLines() const {
    const std::string text = vb::FromWin1252(mensBytes());
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on CRLF: "A\r\nB\r\n" gives {"A", "B"}. A trailing CRLF adds no empty last line, and
    // a last line without CRLF is still kept.
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string ValidationTest::focused() const {
    // An empty string means no control has the focus.
    const forms::Control* c = form->activeControl();
    return c ? describe(*c) : "";
}

}  // namespace valtest
