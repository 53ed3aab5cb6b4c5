/*
 * Lays out a headless form in the declaration form's shape on the box harness, installs an
 * AppState over the harness database, and builds the validation over those controls. The
 * constructor fixes the clock, moves the harness database into app, seeds the two PARAM 044 rows,
 * and places frames, option pairs, masks, partner rows and boxes in their containers. It creates
 * the validation last, once every control it reads is in place. The destructor undoes this in
 * reverse. The helpers write control texts directly, with no check that a user could reach the
 * control.
 */
#include "validation_harness.h"

#include <fstream>
#include <iterator>

#include "declaration/box_catalogue.h"
#include "declaration/validation_controls_of.h"
#include "platform/vb/win1252.h"
#include "suite/utilitarios.h"

namespace valtest {

namespace {

// PARAM list 044: the RUC (type 6, exactly 11 characters) and the DNI (type 1).
const std::string kFuncionRuc =
    "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111"
    "                                           0 5 1";
const std::string kFuncionDni =
    "DOC. NACIONAL DE IDENTIDAD     DNI           08 000110 01 000001000001100111011111"
    "                                           0 5 1";

}  // namespace

ValidationHarness::ValidationHarness() : boxtest::Harness(declaration::FormVariant::Frm938) {
    platform.setNow({2001, 3, 15, 10, 0, 0});
    form.setCaption("938 Declaración Pago Anual Impuesto a la Renta");

    // The program's state: the harness database is the one open gDB.
    app.gDB = std::move(state.gDB);
    app.gUtil = std::make_unique<suite::cUtilitarios>();
    app.gPeriodo = "2000";
    app.gFormulario = "0938";
    // The trailing slash makes gSysPath name the same directory in which mensBytes looks for
    // Mens.txt.
    app.gSysPath = dir.string() + "/";
    app.platform = &platform;
    core::install(&app);
    app.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '6', ?)",
                     {kFuncionRuc});
    app.gDB->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('044', '1', ?)",
                     {kFuncionDni});

    // Frame1(4) goes on SSTab1's tab 4 and Frame1(5) on SSTab4's tab 0.
    frame1.add(4, SSTab1, 4);
    frame1.add(5, SSTab4, 0);
    // Both buttons of a pair share one frame, which makes each pair a group of its own.
    auto pair = [](ControlArray<OptionButton>& a, forms::Control& container) {
        a.add(0, container);
        a.add(1, container);
    };
    pair(OptAgraria, fraAgraria);
    pair(OptRectifica, fraRectifica);
    pair(OptTipoCont, fraTipoCont);
    pair(OptConvEstab, fraConvEstab);
    pair(OptDomiciliado, fraDomiciliado);
    pair(OptLeyAmazonia, Frame19);
    pair(OptUbicAmazonia, Frame21);
    pair(OptDomFiscal, fraDomFiscal);
    pair(OptZona, fraZona);

    MkePeriodo.setMask("##/##/####");
    for (forms::MaskedEdit* mask : masks) mask->setMask("##/##/####");
    // Indexes 10..14 match the TxtAccion[10 + row] that fillPartner writes.
    for (int i = 0; i < 5; ++i) TxtAccion.add(10 + i, SSTab4, 1);
    cboTipDocRepLegal.setContainer(&frame1[5]);
    HScrollSocios.setMin(1);
    HScrollSocios.setMax(4);
    HScrollSocios.setValue(1);
    grdPerdidaTributaria.setDataSource(&dtaPerdidaTributaria);

    // The boxes of the complementary tab sit in their frames and are open.
    for (int n : declaration::boxIndexes()) {
        if (n >= 201 && n <= 235) boxes(n).setContainer(&frame1[5]);
        if ((n >= 250 && n <= 254) || (n >= 265 && n <= 269)) boxes(n).setContainer(SSTab4, 1);
        boxes(n).setEnabled(true);
        boxes(n).setVisible(true);
    }

    // pago is read through the lambda, so the validation sees whatever setValid or a test puts in
    // pago later.
    v = std::make_unique<declaration::DeclarationValidation>(
        declaration::validationControlsOf(*this, form, boxes, calc, [this] { return pago; }), vctx);
}

ValidationHarness::~ValidationHarness() {
    // The validation goes first because it reads the controls and the context; files are closed
    // before the database is dropped and app is uninstalled.
    v.reset();
    app.archivos.CloseAll();
    app.gDB.reset();
    core::install(nullptr);
}

void ValidationHarness::answer(ControlArray<OptionButton>& pair, int index) {
    // Any index other than 0 or 1, such as -1, clears both buttons.
    pair[0].setValue(index == 0);
    pair[1].setValue(index == 1);
}

void ValidationHarness::setValid() {
    iAccion = 1;
    TxtNumRuc.setText(kRuc);
    TxtTelefono.setText("4411234");
    answer(OptAgraria, 0);
    answer(OptRectifica, 0);
    answer(OptTipoCont, 0);
    answer(OptConvEstab, 0);
    answer(OptDomiciliado, 1);
    SSTab2.setTabVisible(2, false);
    SSTab4.setTabVisible(2, false);
    set({{300, "1,000"}, {400, "1,000"}, {301, "5"}, {401, "5"}, {330, "1,005"}, {430, "1,005"},
         {331, "5"}, {431, "5"}, {344, "1,000"}, {444, "1,000"}, {358, "1,005"}, {458, "1,005"},
         {113, "0"}, {180, "0"}, {225, "01"}, {226, "12345678"}});
    pago = {"E", "", ""};
}

void ValidationHarness::fillPartner(int row) {
    // The full item text, code and description, is written into each list instead of choosing an
    // item.
    tipoSocio[row]->setText("01 PERSONA NATURAL");
    TxtAccion[10 + row].setText("PEREZ JUAN");
    tipoDoc[row]->setText("01 DNI");
    boxes.setText(250 + row, "12345678");
    pais[row]->setText("9589 PERU");
    boxes.setText(265 + row, "20");
    masks[row]->setText("10/05/1975");
    masks[row + 5]->setText("01/01/1999");
}

void ValidationHarness::addLoss(const std::string& ruc, const std::string& anho, double importe) {
    app.gDB->execute(
        "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe, cNumero) "
        "VALUES (?, 6, '2000', '0938', ?, ?, '0')",
        {ruc, anho, importe});
}

std::string ValidationHarness::mensBytes() const {
    std::ifstream in(dir / "Mens.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> ValidationHarness::mensLines() const {
    const std::string text = vb::FromWin1252(mensBytes());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string ValidationHarness::focused() const {
    const forms::Control* c = form.activeControl();
    if (!c) return "";
    return c->index() >= 0 ? c->name() + "(" + std::to_string(c->index()) + ")" : c->name();
}

}  // namespace valtest
