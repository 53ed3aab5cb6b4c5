// The rows of page 4, in drawing order.
#include "printout/frm_v_previa.h"
#include "printout/hoja4_filas.h"

namespace printout::hoja4 {

namespace {

using T = Tipo;
using R = Regla;
using F = frmVPrevia;

// A box source: campo stays null, so ValorFuente reads aCasilla(n). Every Importe row must be
// built with this, since CeldaValor passes fuente.casilla to CeldaImporte, and a campo source
// would leave that at 0.
constexpr Fuente caja(int n) { return {.casilla = n}; }
// A field source: casilla stays 0, and ValorFuente takes the field whenever the pointer is set.
// The accountant's names come from fields, while the representative's names (817, 818) are read as
// boxes, so a name row's source decides which copy prints.
constexpr Fuente campo(std::string frmVPrevia::*c) { return {.campo = c}; }

// Shared by the four beneficiary rows, which differ only in their boxes. For example, the first
// agrarian row prints amount box 205 with RUC box 203, and the first Amazonian row prints 234 with
// 231.
constexpr const char* kBeneficiarios = "RUC principales beneficiarios y Monto invertido";

// Section 5. Bold heads at the body size; the title alone at 9.
const Fila kIdentificacion[] = {
    {T::Cabeza, "5.-  IDENTIFICACION", true, 9},
    {T::Cabeza, "DATOS GENERALES", true},
    {T::Respuesta, "Está acogido a la Ley de promoción del sector agrario 26865", false, 0, "",
     campo(&F::sCasilla802), R::SiNo},
    {T::Casilla, "Fecha de Presentación del formulario 4713 ", false, 0, "200", caja(200), R::Fecha},
    {T::Respuesta, "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", false,
     0, "", campo(&F::sCasilla803), R::SiNo},
    {T::Casilla, "Base Legal de la Exoneración", false, 0, "210", caja(210), R::Almacenado},
    {T::Casilla, "Número de Orden del Formulario 2847", false, 0, "220", caja(220), R::Almacenado},
    {T::Respuesta, "Convenio de Estabilidad", false, 0, "", campo(&F::sCasilla804), R::SiNo},
    {T::Casilla, "Número de Orden del Formulario 2561", false, 0, "224", caja(224), R::Almacenado},
    {T::Respuesta, "Condición de domicilio", false, 0, "", campo(&F::sCasilla807), R::Domicilio},
    {T::Respuesta, "La presente declaración rectifica o sustituye a otra", false, 0, "",
     campo(&F::sNOrdenR), R::SiNo},
    {T::Cabeza, "REGIMEN DE LA AMAZONIA", true},
    {T::Respuesta, "Acogimiento a la Ley de la Amazonía", false, 0, "", campo(&F::sCasilla810),
     R::BlancoSiNo},
    {T::Respuesta, "Contribuyente Ubicado en la Amazonía", false, 0, "", campo(&F::sCasilla809),
     R::BlancoSiNo},
    {T::Cabeza, "Domicilio Fiscal", true},
    {T::Respuesta,
     "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad", false, 0,
     "", campo(&F::sCasilla860), R::BlancoSiNo},
    {T::Respuesta, "Zona a la que corresponde la ubicación de su domicilio", false, 0, "",
     campo(&F::sCasilla811), R::Zona},
    {T::Casilla, "Ubicación Geográfica de su Domicilio Fiscal", false, 0, "812", caja(812),
     R::Almacenado},
    {T::Descripcion, "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
    {T::Cabeza, "Registros Públicos", true},
    {T::Casilla, "Oficina Registral", false, 0, "280", caja(280), R::Almacenado},
    {T::Casilla, "Tomo o Ficha", false, 0, "281", caja(281), R::Almacenado},
    {T::Casilla, "Folio", false, 0, "282", caja(282), R::Almacenado},
    {T::Casilla, "Asiento", false, 0, "283", caja(283), R::Almacenado},
    {T::Cabeza, "Activos Fijos", true},
    // An amount, printed as stored.
    {T::Casilla, "Monto de Activos Fijos al 31/12/2000 ubicados en la Amazonía", false, 0, "223",
     caja(223), R::Almacenado},
};

// Section 6. "Datos del Contador" is the one plain head.
const Fila kComplementaria[] = {
    {T::Cabeza, "6.-  INFORMACION COMPLEMENTARIA", true, 9},
    {T::Cabeza, "INFORMACION GENERAL", true},
    {T::Cabeza, "Datos del Contador", false},
    {T::Nombre, "Apellidos", false, 0, "", campo(&F::sCasilla815), R::Almacenado},
    {T::Nombre, "Nombres", false, 0, "", campo(&F::sCasilla816), R::Almacenado},
    {T::Casilla, "Código de zona de la colegiatura o registro", false, 0, "209", caja(209),
     R::CodigoZona},
    {T::Casilla, "RUC", false, 0, "208", caja(208), R::Almacenado},
    {T::Casilla, "C. P. C.  Nro.", false, 0, "211", caja(211), R::Almacenado},
    {T::Casilla, "I. C. P.  Nro.", false, 0, "212", caja(212), R::Almacenado},
    {T::Cabeza, "Datos del Representante Legal", true},
    {T::Casilla, "Tipo de Documento", false, 0, "225", caja(225), R::Almacenado},
    {T::Casilla, "Número de Documento", false, 0, "226", caja(226), R::Almacenado},
    {T::Nombre, "Apellidos", false, 0, "", caja(817), R::Almacenado},
    {T::Nombre, "Nombres", false, 0, "", caja(818), R::Almacenado},
    {T::CabezaDoble, "Inversión en el sector agrario", true},
    {T::Columnas},
    {T::Total, "TOTAL INVERSION", false, 0, "201", caja(201), R::Importe},
    {T::Beneficiario, kBeneficiarios, false, 0, "205", caja(205), R::Importe, "203", 203},
    {T::Beneficiario, kBeneficiarios, false, 0, "206", caja(206), R::Importe, "204", 204},
    {T::CabezaDoble, "Inversión en la Amazonía", true},
    {T::Columnas},
    {T::Total, "TOTAL INVERSION", false, 0, "230", caja(230), R::Importe},
    {T::Beneficiario, kBeneficiarios, false, 0, "234", caja(234), R::Importe, "231", 231},
    {T::Beneficiario, kBeneficiarios, false, 0, "235", caja(235), R::Importe, "232", 232},
    {T::Cabeza, "Ingresos Anuales Atribuidos", true},
    // An income amount, printed as stored.
    {T::Casilla, "Total de ingresos anuales", false, 0, "215", caja(215), R::Almacenado},
};

}  // namespace

// These spans cover static arrays, so they stay valid for the program's whole life. Rows are drawn
// in span order: the title at size 9, the rest at tama 0, that is iTamaLetra. The box-200 row uses
// Regla::Fecha, the one rule whose conversion can end the page run. The Descripcion row has no
// source: its cell comes from CeldaDescripcion on box 812, which the row just before prints as
// stored.
std::span<const Fila> Identificacion() { return kIdentificacion; }
// Section 6 holds two CabezaDoble and Columnas pairs. Each CabezaDoble frame is 540 high and
// encloses the RUC and MONTO heads drawn by the Columnas row after it, so each pair must stay
// adjacent and be followed by its Total and two Beneficiario amount rows.
std::span<const Fila> Complementaria() { return kComplementaria; }

}  // namespace printout::hoja4
