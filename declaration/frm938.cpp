#include "declaration/frm938.h"

#include "core/ancho_lista_combo.h"
#include "core/app_state.h"
#include "core/combos_param.h"
#include "core/documentos.h"
#include "core/mdi_frm.h"
#include "core/ventana_geometria.h"
#include "declaration/answer_steps.h"
#include "declaration/frm938_design.h"
#include "declaration/frm938_design_builder.h"
#include "declaration/frm938_grids.h"
#include "declaration/carga_declaracion.h"
#include "declaration/grabar_declaracion.h"
#include "declaration/salir_declaracion.h"
#include "declaration/verificaciones_grabar.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// The price-index warning, three texts joined; the address ends it.
constexpr const char* kAvisoIndice1 =
    "Ud. no ha actualizado el parámetro de números indice correspondiente al mes de "
    "diciembre. ";
constexpr const char* kAvisoIndice2 =
    "Las instrucciones para actualizar el parametro de números indice deben haber sido ";
constexpr const char* kAvisoIndice3 =
    "publicadas en diarios de circulación nacional o consulte nuestra pagina web: ";

// Selects the first item whose key part equals the box's trimmed text; an
// empty box or no such item leaves the selection as it is.
template <class KeyPart>
void seleccionarPorClave(forms::ComboBox& combo, const std::string& casilla, KeyPart clave) {
    const std::string buscado = vb::Trim(casilla);
    if (buscado.empty()) return;
    for (int i = 0; i < combo.listCount(); ++i)
        if (clave(combo.list(i)) == buscado) {
            combo.setListIndex(i);
            return;
        }
}

}  // namespace

Frm938::Frm938(forms::Platform& platform, core::AppState& state)
    : Frm938Controls(platform, state, "Frm938", FormVariant::Frm938) {
    forms::design::apply(*this, frm938Window(), frm938SharedRows(), frm938OwnRows());
    ColumnasPerdida(grdPerdidaTributaria);
    ColumnasGastos(grdGastos, FormVariant::Frm938);
    grdPerdidaTributaria.setDataSource(&dtaPerdidaTributaria);
    grdGastos.setDataSource(&dtaNoDomiciliados);
    VScroll1.setValue(1);
    VScroll2.setValue(1);
    HScrollSocios.setValue(1);
    Form_Initialize();

    wireBoxes();
    wireNavigation();
    wirePartners();
    wirePartnerDates();
    wireTextFields();
    registros.setButtons({&CmbRuc, &cmdPerdida, &cmdNoDomic});
    wireAnnexGrids();
    cmdPerdida.Click = [this](int i) { registros.cmdPerdida_Click(i); };
    cmdNoDomic.Click = [this](int i) { registros.cmdNoDomic_Click(i); };
    wireRegimeAndDomicile();
    CmbRuc.Click = [this] { taxpayerChoice.CmbRuc_Click(); };
    CmbRuc.KeyDown = [this](int& code, int shift) { taxpayerChoice.CmbRuc_KeyDown(code, shift); };
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Click = [this] { Form_Click(); };
    GotFocus = [this] { Form_Click(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    CmdValidar.Click = [this] { validacion.CmdValidar_Click(); };
    TxtRazon.Change = [this] { TxtRazon_Change(); };
    CmdGrabar.Click = [this] { CmdGrabar_Click(); };
    CmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

Frm938::~Frm938() = default;

ValidationControls Frm938::controlesValidacion() {
    return ValidationControls{
        .form = *this,
        .TxtValor = TxtValor,
        .calculos = calculos,
        .CmbRuc = CmbRuc,
        .TxtNumRuc = TxtNumRuc,
        .TxtTelefono = TxtTelefono,
        .TxtBaseLegal = TxtBaseLegal,
        .TxtNumOrdenF2847 = TxtNumOrdenF2847,
        .TxtNumOrdenF2561 = TxtNumOrdenF2561,
        .TxtUbigeo = TxtUbigeo,
        .TxtOfReg = TxtOfReg,
        .TxtFicha = TxtFicha,
        .TxtFolio = TxtFolio,
        .TxtAsiento = TxtAsiento,
        .TxtActFijAmazonia = TxtActFijAmazonia,
        .OptAgraria = OptAgraria,
        .OptRectifica = OptRectifica,
        .OptTipoCont = OptTipoCont,
        .OptConvEstab = OptConvEstab,
        .OptDomiciliado = OptDomiciliado,
        .OptLeyAmazonia = OptLeyAmazonia,
        .OptUbicAmazonia = OptUbicAmazonia,
        .OptDomFiscal = OptDomFiscal,
        .OptZona = OptZona,
        .MkePeriodo = MkePeriodo,
        .MaskEdBox = {MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox6,
                      MaskEdBox7, MaskEdBox8, MaskEdBox9, MaskEdBox10},
        .cboTipoSocio = {cboTipoSocio240, cboTipoSocio241, cboTipoSocio242, cboTipoSocio243,
                         cboTipoSocio244},
        .CmbTipDoc = {CmbTipDoc245, CmbTipDoc246, CmbTipDoc247, CmbTipDoc248, CmbTipDoc249},
        .cboPais = {cboPais260, cboPais261, cboPais262, cboPais263, cboPais264},
        .TxtAccion = TxtAccion,
        .cboTipDocRepLegal = cboTipDocRepLegal,
        .HScrollSocios = HScrollSocios,
        .SSTab1 = SSTab1,
        .SSTab2 = SSTab2,
        .SSTab4 = SSTab4,
        // The form names this array frame1.
        .Frame1 = frame1,
        .Frame19 = Frame19,
        .Frame21 = Frame21,
        .dtaPerdidaTributaria = dtaPerdidaTributaria,
        .grdPerdidaTributaria = grdPerdidaTributaria,
        .CmdCancelar = CmdCancelar,
        .CmdZona1 = CmdZona1,
        .iAccion = iAccion,
        .sDeclNueva = sDeclNueva,
        .FormaDePagoVXD1 =
            [this] {
                return PaymentReading{FormaDePagoVXD1.formapago(), FormaDePagoVXD1.banco(),
                                      FormaDePagoVXD1.numcheque()};
            },
    };
}

void Frm938::quitarBotonesPorDefecto() {
    cmdPerdida[0].setDefault(false);
    cmdNoDomic[0].setDefault(false);
}

void Frm938::Form_Initialize() { platform().setMousePointer(forms::vbHourglass); }

void Frm938::Form_Load() {
    core::AppState& s = state();
    // 1. The window is 9615 x 6825 twips; the model keeps its client size.
    core::FijaGeometria(*this, 0, 0, design938::kClientHeight, design938::kClientWidth);
    core::CentrarForm(*this);
    // 2, 3. A location code left by the sent view must not reach this form.
    platform().setMousePointer(forms::vbHourglass);
    s.gAceptaInconsistencias.clear();
    s.gEstadoProceso = 0;
    s.gUbigeo.clear();
    // 4, 5.
    SSTab1.setTab(0);
    iTabActual = 0;
    bCargando = true;
    s.gEnviada = false;
    // aListaCasillas holds the box list since construction.
    // 6. Drop-down widths.
    for (int k = 0; k < 5; ++k) core::AnchoListaCombo(*this, cboTipoSocio(k), 40);
    for (int k = 0; k < 5; ++k) core::AnchoListaCombo(*this, CmbTipDoc(k), 40);
    core::AnchoListaCombo(*this, cboTipDocRepLegal, 15);
    for (int k = 0; k < 5; ++k) core::AnchoListaCombo(*this, cboPais(k), 40);
    // 7, 8. The lists.
    pCargaZonas();
    for (int k = 0; k < 5; ++k) core::LlenaComboParam(cboTipoSocio(k), "978", "*", 30, 1, true);
    for (int k = 0; k < 5; ++k) core::LlenaComboTipoDocLargo(CmbTipDoc(k), 52, true);
    core::LlenaComboTipoDoc(cboTipDocRepLegal, 82, true);
    for (int k = 0; k < 5; ++k) core::LlenaComboParam(cboPais(k), "976", "*", 40, 1, true);
    // 9, 10. The payment control lists the banks of the suite.
    FormaDePagoVXD1.setBaseDatos(*s.gDB);
    FormaDePagoVXD1.setFormapago("X");
    SSTab4.setTabVisible(2, false);
    // 11.
    pCargaIdent(iAccion);
    // 12.
    for (forms::ScrollBar* bar : {&VScroll1, &VScroll2}) {
        bar->setMax(15);
        bar->setLargeChange(15);
        bar->setSmallChange(15);
    }
    // 13, 14.
    bCargando = false;
    s.gIndiceDic2000 = vb::Currency();
    bIndiceDic2000 = true;
    // 15. A missing row, not an index of 0, locks a new declaration.
    s.gSQL = "SELECT argumento, funcion FROM PARAM WHERE numero=? AND ARGUMENTO=?";
    db::Recordset rs = s.gDB->query(s.gSQL, {"975", "200012"});
    if (!rs.empty()) {
        s.gIndiceDic2000 = vb::Currency::fromText(vb::Trim(rs["funcion"].text()));
    } else if (s.gOpcionMenu == 0) {
        bIndiceDic2000 = false;
        SSTab1.setEnabled(false);
        SSTab2.setEnabled(false);
        CmdValidar.setEnabled(false);
        CmdGrabar.setEnabled(false);
        CmdCancelar.setDefault(true);
    }
    // 16, 17.
    Calcular128_131(128);
    AlgunCambio = false;
    platform().setMousePointer(forms::vbDefault);
    platform().doEvents();
}

void Frm938::pCargaIdent(int16_t accion) {
    const core::AppState& s = state();
    if (accion == 0) {
        pCargaContribuyentes();
        CmbRuc.move(900, 310, CmbRuc.width(), CmbRuc.height());
        core::ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
        core::VisibleFrames(*this, false, false, false, false);
        TxtNumRuc.setEnabled(false);
        TxtNumRuc.setVisible(false);
        CmbRuc.setEnabled(true);
        CmbRuc.setVisible(true);
        TxtRazon.setEnabled(false);
        TxtTelefono.setEnabled(true);
        Label1[9].setEnabled(false);
        MkePeriodo.setBackColor(design938::kGrey);
        MkePeriodo.setEnabled(false);
        return;
    }
    if (accion != 1) return;
    core::ActualizaBarraEstado(sRuc, sRazon, s.gPeriodo, s.gFormulario);
    core::VisibleFrames(*this, true, true, true, true);
    CmbRuc.setEnabled(false);
    CmbRuc.setVisible(false);
    TxtNumRuc.setEnabled(false);
    TxtRazon.setEnabled(false);
    TxtTelefono.setEnabled(true);
    TxtNumRuc.setText(sRuc);
    // The name's change loads the declaration; a name equal to what the
    // field holds (an empty one) would not change it, so it runs anyway.
    const bool mismoTexto = TxtRazon.text() == sRazon;
    TxtRazon.setText(sRazon);
    if (mismoTexto && TxtRazon.Change) TxtRazon.Change();

    // 5. Combo selections from the loaded boxes.
    const auto ultimos2 = [](const std::string& item) { return vb::Right(item, 2); };
    const auto primeros = [](std::size_t n) {
        return [n](const std::string& item) { return vb::Left(item, n); };
    };
    seleccionarPorClave(CmbZona, TxtValor.text(209), ultimos2);
    seleccionarPorClave(cboTipDocRepLegal, TxtValor.text(225), primeros(2));
    for (int k = 0; k < 5; ++k)
        seleccionarPorClave(cboTipoSocio(k), TxtValor.text(240 + k), primeros(2));
    for (int k = 0; k < 5; ++k)
        seleccionarPorClave(CmbTipDoc(k), TxtValor.text(245 + k), primeros(2));
    for (int k = 0; k < 5; ++k)
        seleccionarPorClave(cboPais(k), TxtValor.text(260 + k), primeros(4));

    // 6. Answers from the flags.
    struct Respuesta {
        const std::string* flag;
        forms::ControlArray<forms::OptionButton>* opciones;
    };
    const Respuesta respuestas[] = {
        {&sResp803, &OptTipoCont},     {&sResp804, &OptConvEstab}, {&sResp802, &OptAgraria},
        {&sResp807, &OptDomiciliado},  {&sResp810, &OptLeyAmazonia},
        {&sResp809, &OptUbicAmazonia}, {&sResp860, &OptDomFiscal}, {&sResp811, &OptZona},
        {&sResp805, &OptRectifica}};
    for (const Respuesta& r : respuestas) {
        const std::string flag = vb::Trim(*r.flag);
        if (flag != "0" && flag != "1") continue;
        seleccionar(*r.opciones, flag == "1" ? 1 : 0);
        if (r.opciones == &OptZona) CmdZona1.setEnabled(true);
        if (r.opciones == &OptRectifica && flag == "0" && !OptAgraria[1].value() &&
            !OptAgraria[0].value()) {
            Label1[9].setEnabled(false);
            MkePeriodo.setBackColor(design938::kGrey);
            MkePeriodo.setEnabled(false);
        }
    }
    // 7, 8. The stored 113 and 140 win over the recalculation.
    Calcular113();
    Calcular150();
    TxtValor.setText(113, sValor113);
    TxtValor.setText(140, sValor140);
}

void Frm938::seleccionar(forms::ControlArray<forms::OptionButton>& opciones, int index) {
    chooseAndRun(opciones[index]);
}

void Frm938::pCargaContribuyentes() {
    core::AppState& s = state();
    const core::ConsultaSql consulta = core::SqlContribuyentes(s.gFormulario);
    s.gSQL = consulta.sql;
    db::Recordset rs = s.gDB->query(consulta.sql, consulta.params);
    for (; !rs.eof(); rs.moveNext())
        CmbRuc.addItem(vb::Trim(vb::Left(rs[1].text(), 11)) + std::string(7, ' ') + rs[3].text());
}

void Frm938::pCargaZonas() {
    core::AppState& s = state();
    // Ordered by key, so the list does not depend on the table's storage.
    s.gSQL = "SELECT argumento, funcion FROM PARAM WHERE numero=? ORDER BY argumento";
    db::Recordset rs = s.gDB->query(s.gSQL, {"030"});
    for (; !rs.eof(); rs.moveNext())
        CmbZona.addItem(vb::Left(rs["funcion"].text(), 15) + std::string(100, ' ') +
                        rs["argumento"].text());
}

void Frm938::Form_Activate() {
    core::AppState& s = state();
    if (!AlgunCambio) core::ActualizaBarraEstado(sRuc, sRazon, s.gPeriodo, s.gFormulario);
    platform().doEvents();
    if (iAccion == 0) {
        if (CmbRuc.enabled()) CmbRuc.setFocus();
        if (bCargando) SSTab2.setTabVisible(2, false);
        if (!bIndiceDic2000)
            platform().msgBox(std::string(kAvisoIndice1) + kAvisoIndice2 + kAvisoIndice3 +
                                  kDireccionWeb,
                              forms::vbExclamation, caption());
    } else if (iAccion == 1) {
        TxtTelefono.setFocus();
    }
    TxtUbigeo.setText(s.gUbigeo);
}

void Frm938::Form_Click() {
    const core::AppState& s = state();
    if (iAccion == 0) core::ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
    else if (iAccion == 1) core::ActualizaBarraEstado(sRuc, sRazon, s.gPeriodo, s.gFormulario);
}

void Frm938::TxtRazon_Change() {
    if (!pCargaDeclaracion()) blanquearCasillas(*this);
}

bool Frm938::pCargaDeclaracion() { return declaration::pCargaDeclaracion(*this); }

void Frm938::pCargaCasilla(const std::string& casilla, const std::string& valor) {
    declaration::pCargaCasilla(*this, casilla, valor);
}

bool Frm938::grabar() { return verificarAntesDeGrabar(*this) == 0 && grabarDeclaracion(*this); }

void Frm938::CmdCancelar_Click() { salirDeclaracion(*this); }

// The close box leaves as "&Salir" does, offering to save first.
void Frm938::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != forms::vbFormControlMenu) return;
    cancel = 1;
    CmdCancelar_Click();
}

// The list of registered declarations stays enabled under this form, so
// there is nothing to enable again.
void Frm938::Form_Unload(int&) {}

}  // namespace declaration
