// Page 5's two tables of the five principal partners.
#include <string>

#include "core/param_funcion.h"
#include "declaration/box_catalogue.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "printout/page5_blocks.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

using Column = declaration::PartnerColumn;

// A column as the int a row step passes on.
constexpr int kType = static_cast<int>(Column::Type);
constexpr int kDocumentType = static_cast<int>(Column::DocumentType);
constexpr int kDocumentNumber = static_cast<int>(Column::DocumentNumber);
constexpr int kBirthDate = static_cast<int>(Column::BirthDate);
constexpr int kCountry = static_cast<int>(Column::Country);
constexpr int kShare = static_cast<int>(Column::Share);
constexpr int kSince = static_cast<int>(Column::Since);

struct PartnerRow {
    PrintJob& job;
    int partner;          // 1 to 5, also the element of sNombreSocio
    std::string lookedUp; // the document type's or country's name
};

// A date stored as yyyymmdd shown as dd/mm/yyyy, cut by position only
// (nothing checks it is a date); " " for the empty text.
std::string dateText(const std::string& stored) {
    if (stored.empty()) return " ";
    return vb::Right(stored, 2) + "/" + vb::Mid(stored, 5, 2) + "/" + vb::Left(stored, 4);
}

// The partner's box of a column; the labels are these numbers as text.
int boxOf(const PartnerRow& r, int column) {
    return declaration::partnerBox(r.partner, static_cast<Column>(column));
}
// The stored text of a column's box.
std::string box(PartnerRow& r, int column) { return r.job.aCasilla(boxOf(r, column)); }
std::string right(PartnerRow& r, const std::string& s, int width) {
    return r.job.util().AlineaDerecha(s, static_cast<int16_t>(width));
}

// The texts of a row; `field` picks the box's column.
std::string label(PartnerRow& r, int field) { return std::to_string(boxOf(r, field)); }
std::string name(PartnerRow& r, int) { return vb::Left(r.job.sNombreSocio(r.partner), 34); }
// The type and the share as typed, no number format.
std::string shortCell(PartnerRow& r, int field) { return right(r, box(r, field), 3); }
std::string numberCell(PartnerRow& r, int field) { return right(r, box(r, field), 12); }
std::string dateCell(PartnerRow& r, int field) { return right(r, dateText(box(r, field)), 10); }
// Printed as the list holds it, trailing blanks and all.
std::string lookedUpCell(PartnerRow& r, int) { return r.lookedUp; }
std::string countryCell(PartnerRow& r, int) {
    return r.job.util().AlineaIzquierda(r.lookedUp, static_cast<int16_t>(20));
}

using Pattern = RowStep<PartnerRow>;

// The page title.
constexpr Step kTitle[] = {
    textAt(300, 0, "INFORMACION DE LOS PRINCIPALES SOCIOS", true),
    frameAt(150, 0, 11000, 270),
};

// First table: heads three lines high; the identity document's two
// sub-columns are framed after the pair has moved down.
constexpr Step kIdentificationHeads[] = {
    textAt(200, 0, "Tipo de"),
    textAt(200, 270, "Socio"),
    frameAt(150, 0, 1350, 810),
    textAt(2000, 0, "Apellidos y Nombres,"),
    textAt(1700, 270, "denominación o razón social"),
    textAt(6100, 0, "Documento de Identidad"),
    textAt(9700, 0, "Fecha de"),
    textAt(9600, 270, "Nacimiento"),
    frameAt(1350, 0, 5100, 810),
    frameAt(5100, 0, 9350, 540),
    frameAt(9350, 0, 11000, 810),
};
constexpr Step kIdentificationSubHeads[] = {
    textAt(6000, 0, "Tipo"),
    frameAt(5100, 0, 7400, 270),
    textAt(7900, 0, "Número"),
    frameAt(7400, 0, 9350, 270),
};

// The key of list 044: the stored code as a number, written back plain
// ("06" and "6" give "6", "" gives "0").
void lookUpDocumentType(PartnerRow& r) {
    const std::string key = vb::CStr(vb::Val(box(r, kDocumentType)));
    r.lookedUp = core::ParamFuncion("044", key, 12, 32);
}

const Pattern kIdentificationRow[] = {
    valueAt(200, 0, label, kType),
    frameAt(150, 0, 550, 270),
    valueAt(600, 0, shortCell, kType),
    frameAt(550, 0, 1350, 270),
    valueAt(1400, 0, name),
    frameAt(1350, 0, 5100, 270),
    lookUp(lookUpDocumentType),
    valueAt(5150, 0, label, kDocumentType),
    frameAt(5100, 0, 5500, 270),
    valueAt(5550, 0, lookedUpCell),
    frameAt(5500, 0, 7400, 270),
    valueAt(7450, 0, label, kDocumentNumber),
    frameAt(7400, 0, 7800, 270),
    valueAt(7900, 0, numberCell, kDocumentNumber),
    frameAt(7800, 0, 9350, 270),
    valueAt(9400, 0, label, kBirthDate),
    frameAt(9350, 0, 9750, 270),
    valueAt(9800, 0, dateCell, kBirthDate),
    frameAt(9750, 0, 11000, 270),
};

// Second table: residence, share and the date of becoming a partner.
constexpr Step kResidenceHeads[] = {
    textAt(200, 0, "Tipo de"),
    textAt(200, 270, "Socio"),
    frameAt(150, 0, 1350, 810),
    textAt(2000, 0, "Apellidos y Nombres,"),
    textAt(1700, 270, "denominación o razón social"),
    textAt(5550, 0, "Pais de Residencia"),
    frameAt(5100, 0, 8150, 810),
    textAt(8350, 0, "% Partic."),
    textAt(8350, 270, "sobre"),
    textAt(8350, 540, "capital"),
    textAt(9550, 0, "Fecha en que"),
    textAt(9450, 270, "se constituye"),
    textAt(9650, 540, "como socio"),
    frameAt(1350, 0, 5100, 810),
    frameAt(8150, 0, 9350, 810),
    frameAt(9350, 0, 11000, 810),
};

void lookUpCountry(PartnerRow& r) {
    r.lookedUp = core::ParamFuncion("976", box(r, kCountry), 20, 1);
}

const Pattern kResidenceRow[] = {
    valueAt(200, 0, label, kType),
    frameAt(150, 0, 550, 270),
    valueAt(600, 0, shortCell, kType),
    frameAt(550, 0, 1350, 270),
    valueAt(1400, 0, name),
    frameAt(1350, 0, 5100, 270),
    lookUp(lookUpCountry),
    valueAt(5150, 0, label, kCountry),
    frameAt(5100, 0, 5500, 270),
    valueAt(5550, 0, countryCell),
    frameAt(5500, 0, 8150, 270),
    valueAt(8200, 0, label, kShare),
    frameAt(8150, 0, 8550, 270),
    valueAt(8600, 0, shortCell, kShare),
    frameAt(8550, 0, 9350, 270),
    valueAt(9400, 0, label, kSince),
    frameAt(9350, 0, 9750, 270),
    valueAt(9800, 0, dateCell, kSince),
    frameAt(9750, 0, 11000, 270),
};

constexpr Step kLegendTitle[] = {
    textAt(300, 0, "TIPO DE SOCIOS"),
    frameAt(150, 0, 11000, 270),
};

// All five partners, one line apart, whether or not they exist.
void drawPartners(PageCursor& c, std::span<const Pattern> pattern) {
    for (int partner = 1; partner <= declaration::kPartnerCount; ++partner) {
        if (partner > 1) c.down(270);
        PartnerRow row{c.job, partner, {}};
        c.draw(pattern, row);
    }
}

}  // namespace

void partnersIdentification(PageCursor& c) {
    c.draw(kTitle);
    c.down(270);
    c.draw(kIdentificationHeads);
    c.down(540);
    c.draw(kIdentificationSubHeads);
    c.down(270);
    drawPartners(c, kIdentificationRow);
}

void partnersResidence(PageCursor& c) {
    c.down(270);
    c.draw(kResidenceHeads);
    c.down(810);
    drawPartners(c, kResidenceRow);
    c.down(270);
    c.draw(kLegendTitle);
    c.down(270);
}

}  // namespace printout
