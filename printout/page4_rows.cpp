// The rows of page 4, in drawing order.
#include "printout/page4_rows.h"
#include "printout/print_job.h"

namespace printout::page4 {

namespace {

using T = RowKind;
using R = Rule;
using F = PrintJob;

// Sets only the box, so field stays nullptr and sourceText reads aCasilla(n). A row whose rule is
// Amount must use this form, since valueCell passes source.box to amountCell.
constexpr Source box(int n) { return {.box = n}; }
// Sets only the member pointer; box stays 0 and is never read while field is non-null. The
// declaration query copies boxes into these fields under the same number (sNOrdenR from box 5,
// sCasilla802 from box 802), so a field row shows that box's text as the query last stored it.
constexpr Source field(std::string PrintJob::*f) { return {.field = f}; }

// Shared label of the four beneficiary rows. Row initializers are positional (kind, text, bold,
// size, number, source, rule, rucNumber, rucBox). So {T::Beneficiary, kBeneficiaries, false, 0,
// "205", box(205), R::Amount, "203", 203} takes its amount cell from box 205 and its RUC from box
// 203, each with its printed box number. Size 0 draws at the body size; only the two section
// titles give 9.
constexpr const char* kBeneficiaries = "RUC principales beneficiarios y Monto invertido";

// Section 5. Bold heads at the body size; the title alone at 9.
const Row kIdentification[] = {
    {T::Head, "5.-  IDENTIFICACION", true, 9},
    {T::Head, "DATOS GENERALES", true},
    {T::Answer, "Está acogido a la Ley de promoción del sector agrario 26865", false, 0, "",
     field(&F::sCasilla802), R::YesNo},
    {T::Box, "Fecha de Presentación del formulario 4713 ", false, 0, "200", box(200), R::Date},
    {T::Answer, "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", false,
     0, "", field(&F::sCasilla803), R::YesNo},
    {T::Box, "Base Legal de la Exoneración", false, 0, "210", box(210), R::Stored},
    {T::Box, "Número de Orden del Formulario 2847", false, 0, "220", box(220), R::Stored},
    {T::Answer, "Convenio de Estabilidad", false, 0, "", field(&F::sCasilla804), R::YesNo},
    {T::Box, "Número de Orden del Formulario 2561", false, 0, "224", box(224), R::Stored},
    {T::Answer, "Condición de domicilio", false, 0, "", field(&F::sCasilla807), R::Domicile},
    {T::Answer, "La presente declaración rectifica o sustituye a otra", false, 0, "",
     field(&F::sNOrdenR), R::YesNo},
    {T::Head, "REGIMEN DE LA AMAZONIA", true},
    {T::Answer, "Acogimiento a la Ley de la Amazonía", false, 0, "", field(&F::sCasilla810),
     R::BlankYesNo},
    {T::Answer, "Contribuyente Ubicado en la Amazonía", false, 0, "", field(&F::sCasilla809),
     R::BlankYesNo},
    {T::Head, "Domicilio Fiscal", true},
    {T::Answer,
     "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad", false, 0,
     "", field(&F::sCasilla860), R::BlankYesNo},
    {T::Answer, "Zona a la que corresponde la ubicación de su domicilio", false, 0, "",
     field(&F::sCasilla811), R::Zone},
    {T::Box, "Ubicación Geográfica de su Domicilio Fiscal", false, 0, "812", box(812),
     R::Stored},
    {T::Description, "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
    {T::Head, "Registros Públicos", true},
    {T::Box, "Oficina Registral", false, 0, "280", box(280), R::Stored},
    {T::Box, "Tomo o Ficha", false, 0, "281", box(281), R::Stored},
    {T::Box, "Folio", false, 0, "282", box(282), R::Stored},
    {T::Box, "Asiento", false, 0, "283", box(283), R::Stored},
    {T::Head, "Activos Fijos", true},
    // An amount, printed as stored.
    {T::Box, "Monto de Activos Fijos al 31/12/2000 ubicados en la Amazonía", false, 0, "223",
     box(223), R::Stored},
};

// Section 6. "Datos del Contador" is the one plain head.
const Row kComplementary[] = {
    {T::Head, "6.-  INFORMACION COMPLEMENTARIA", true, 9},
    {T::Head, "INFORMACION GENERAL", true},
    {T::Head, "Datos del Contador", false},
    {T::Name, "Apellidos", false, 0, "", field(&F::sCasilla815), R::Stored},
    {T::Name, "Nombres", false, 0, "", field(&F::sCasilla816), R::Stored},
    {T::Box, "Código de zona de la colegiatura o registro", false, 0, "209", box(209),
     R::ZoneCode},
    {T::Box, "RUC", false, 0, "208", box(208), R::Stored},
    {T::Box, "C. P. C.  Nro.", false, 0, "211", box(211), R::Stored},
    {T::Box, "I. C. P.  Nro.", false, 0, "212", box(212), R::Stored},
    {T::Head, "Datos del Representante Legal", true},
    {T::Box, "Tipo de Documento", false, 0, "225", box(225), R::Stored},
    {T::Box, "Número de Documento", false, 0, "226", box(226), R::Stored},
    {T::Name, "Apellidos", false, 0, "", box(817), R::Stored},
    {T::Name, "Nombres", false, 0, "", box(818), R::Stored},
    {T::DoubleHead, "Inversión en el sector agrario", true},
    {T::ColumnHeads},
    {T::Total, "TOTAL INVERSION", false, 0, "201", box(201), R::Amount},
    {T::Beneficiary, kBeneficiaries, false, 0, "205", box(205), R::Amount, "203", 203},
    {T::Beneficiary, kBeneficiaries, false, 0, "206", box(206), R::Amount, "204", 204},
    {T::DoubleHead, "Inversión en la Amazonía", true},
    {T::ColumnHeads},
    {T::Total, "TOTAL INVERSION", false, 0, "230", box(230), R::Amount},
    {T::Beneficiary, kBeneficiaries, false, 0, "234", box(234), R::Amount, "231", 231},
    {T::Beneficiary, kBeneficiaries, false, 0, "235", box(235), R::Amount, "232", 232},
    {T::Head, "Ingresos Anuales Atribuidos", true},
    // An income amount, printed as stored.
    {T::Box, "Total de ingresos anuales", false, 0, "215", box(215), R::Stored},
};

}  // namespace

// The span views a static array that lives for the whole program, so it never dangles. The array
// order is the drawing order, the section title first.
std::span<const Row> identification() { return kIdentification; }
// Section 6 works the same way. Each pair of Beneficiary rows follows its DoubleHead, ColumnHeads
// and Total rows, so the RUC and MONTO heads stand above them.
std::span<const Row> complementary() { return kComplementary; }

}  // namespace printout::page4
