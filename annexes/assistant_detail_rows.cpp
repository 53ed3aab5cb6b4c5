/*
 * Holds the row tables of the box-103 and box-105 assistants as constant arrays, hands them out as
 * spans and builds each row's label text. Each entry gives the box, the page, the lbl117 index,
 * the description and the legal basis. DetailAssistant lays the rows out and saves them by array
 * position (field i is box firstBox + i), so each table stays in ascending box order with its
 * lowest box at index 0.
 */
#include "annexes/assistant_detail_rows.h"

namespace annexes {

namespace {

// Box, page, lbl117 index, description and legal basis (none for "Otros").
const DetailRow kAdditions[] = {
    {520, 1, 0,
     "Mayor depreciación como consecuencia de revaluaciones voluntarias.",
     "Base Legal : Inc. I) del Artículo 44"},
    {521, 1, 2,
     "Depreciaciones de activo fijo en exceso.",
     "Base Legal : Inc f) del Artículo 37, 39 y 40 de la Ley del Imp. a la Renta y Artículo 22 del Reglamento"},
    {522, 1, 4,
     "Mermas y desmedros de existencias no sustentados.",
     "Base Legal : Inc f) del Artículo 37 de la Ley del Imp. a la Renta"},
    {523, 1, 6,
     "Adiciones por arrendamiento financiero.",
     "Base Legal : D.Leg 299 y modificatorias"},
    {524, 1, 8,
     "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros activos intangibles similares.",
     "Base Legal :  Inc. g) del Artículo 44 de la Ley del Imp. a la Renta"},
    {525, 1, 5,
     "Agregados para lo señalado en el Artídulo 63 en empresas de construcción o similares.",
     "Base Legal : Artículo 63 de la Ley del Imp. a la Renta"},
    {526, 1, 3,
     "Gastos Personales y de sustento del contribuyente y sus familiares.",
     "Base Legal : Inc. a) del Artículo 44 de la Ley de Imp. a la Renta"},
    {527, 1, 1,
     "El Impuesto a la Renta.",
     "Base Legal :  Inc. b) del Artículo 44 de la Ley del Imp. a la Renta"},
    {528, 1, 7,
     "Multas, recargos, intereses moratorios y sanciones.",
     "Base Legal :  Inc. c) del Artículo 44 de la Ley del Imp. a la Renta"},
    {529, 1, 11,
     "Donaciones y cualquier acto de liberalidad.",
     "Base Legal :  Inc. d) del Artículo 44 de la Ley del Imp. a la Renta"},
    {530, 1, 12,
     "Sumas Invertidas en adquisición de bienes o mejoras de carácter permanente cargado a gastos.",
     "Base Legal :  Inc. e) del Artículo 44 y Artículo 41 de la Ley del Imp. a la Renta"},
    {531, 1, 13,
     "Las asignaciones destinadas a la constitución de reservas o provisiones cuya deducción no admite la Ley del Imp. a la Renta.",
     "Base Legal :  Inc. f) del Artículo 44 de la Ley del Imp. a la Renta"},
    {532, 1, 21,
     "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el exterior.",
     "Base Legal : Inc. h) del Artículo 44 de la ley del Imp a la Renta."},
    {533, 2, 22,
     "Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. establecidas en el Regl. de Comp. de Pago.",
     "Base Legal : Inc j) del Artículo 44 de la Ley del Imp. a la Renta"},
    {534, 2, 23,
     "El Impuesto General a las Ventas que grava el retiro de bienes.",
     "Base Legal : Inc k) del Artículo 44 de la Ley del Imp. a la Renta"},
    {535, 2, 24,
     "Impuesto a la Renta de Terceros asumido por el contribuyente.",
     "Base Legal : Artículo 47 de la Ley del Imp. a la Renta"},
    {536, 2, 25,
     "La parte de los intereses que no excede el monto de los ingresos por intereses exonerados.",
     "Base Legal :  Inc. a) del Artículo 37 de la Ley del Imp. a la Renta"},
    {537, 2, 18,
     "Castigos por deudas incobrables que incumplen con los requisitos legales.",
     "Base Legal : Inc. i) del Artículo 37 de la Ley del Imp. a la Renta  e Inc. g) del Artículo 21 del Reglamento"},
    {538, 2, 19,
     "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.",
     "Base Legal : Inc. i) del Artículo 37 de la Ley del  Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"},
    {539, 2, 20,
     "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).",
     "Base Legal : Inc. m) del Artículo 37 de la Ley del Imp. a la Renta e Inc. l) del Artículo 21 del Reglamento"},
    {540, 2, 17,
     "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .",
     "Base Legal : Inc. q) del Artículo 37 de la Ley del Imp. a la Renta e Inc. m)  del Artículo 21 del Reglamento"},
    {541, 2, 16,
     "Exceso de viaticos cargados a gastos.",
     "Base Legal : Inc. r) del Artículo 37 de la Ley de Imp. a la Renta  y  Artículo 21 del Reglamento"},
    {542, 2, 15,
     "Exceso de Gastos sustentados con boleta de venta.",
     "Base Legal : Artículo 37 de la Ley de Imp. a la Renta e Inc. ñ) del Artículo 21 del Reglamento"},
    {543, 2, 14,
     "Gastos no devengados cargados a resultados.",
     "Base Legal :  Inc. a) del Artículo 57 de la Ley del Imp. a la Renta"},
    {544, 2, 26,
     "Gastos de ejercicios anteriores.",
     "Base Legal :  Inc. a) del Artículo 57 de la Ley del Imp. a la Renta"},
    {545, 2, 27,
     "Otros",
     nullptr},
};

// The label index only names the lbl117 control; the row's position comes from its place in the
// array. So 552 "Otros" is drawn last even though its label is lbl117(3), and the deductions leave
// indices 1 and 7 unused.
const DetailRow kDeductions[] = {
    {546, 1, 0,
     "Depreciaciones de activo fijo.",
     "Base Legal : Inc. f) del Artículo 37, 39 y 40 de la Ley del Imp. a la Renta y Artículo 22 del Reglamento"},
    {547, 1, 2,
     "Deducciones por arrendamiento financiero.",
     "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"},
    {548, 1, 4,
     "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros activos intangibles similares.",
     "Base Legal :  Inc. g) del Artículo 44 de la Ley del Imp. a la Renta e Inc. a) del Artículo 25 del Reglamento"},
    {549, 1, 6,
     "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares.",
     "Base Legal : Artículo 63 de la Ley del Imp. a la Renta  y Artículo 36 del Reglamento"},
    {550, 1, 8,
     "Dividendos percibidos.",
     "Base Legal :  Inc. a) del Artículo 25 de la Ley del Imp. a la Renta"},
    {551, 1, 5,
     "Ingresos financieros exonerados neto .",
     "Base Legal : Artículo 37 de la Ley del Imp. a la Renta  e Inc. p) del Artículo 21 del Reglamento"},
    {552, 1, 3,
     "Otros",
     nullptr},
};

}  // namespace

// Box 103's table puts its first thirteen rows, boxes 520 to 532, on page 1 and the other thirteen
// on page 2, each page one contiguous run as Design requires. The spans cover static arrays, so
// they stay valid for the whole run and an AssistantDetail can hold one.
std::span<const DetailRow> Annex103Rows() { return kAdditions; }
// Every deduction is on page 1, so only the first frame of FrmAnexo105 receives rows.
std::span<const DetailRow> Annex105Rows() { return kDeductions; }

// Called once per row by DetailAssistant::Design; the result is stored in DetailDesign::labels,
// whose strings the label rows point at.
std::string TextRow(const DetailRow& row) {
    // Every entry has a description; only the legal basis may be null.
    std::string text = row.description;
    // Only "Otros" rows lack a legal basis, so their label is the description alone. Row 545 gives
    // just "Otros", while row 527 gives "El Impuesto a la Renta.", a line feed, then its legal
    // basis.
    if (row.legalBasis) text += std::string("\n") + row.legalBasis;
    return text;
}

}  // namespace annexes
