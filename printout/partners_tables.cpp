// Page 5's two tables of the five principal partners.
#include <array>
#include <string>

#include "core/param_funcion.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "printout/page5_blocks.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

// The boxes of one partner, by field; the labels are these numbers as text.
enum Field {
    kType,            // partner type (list 978's code)
    kDocumentType,    // identity-document type (list 044's key)
    kDocumentNumber,  // identity-document number
    kBirthDate,       // yyyymmdd
    kCountry,         // country of residence (list 976's key)
    kShare,           // share of the capital
    kSince,           // partner since, yyyymmdd
};
using Partner = std::array<int, 7>;
constexpr Partner kPartners[] = {
    {240, 245, 250, 255, 260, 265, 270},
    {241, 246, 251, 256, 261, 266, 271},
    {242, 247, 252, 257, 262, 267, 272},
    {243, 248, 253, 258, 263, 268, 273},
    {244, 249, 254, 259, 264, 269, 274},
};

struct PartnerRow {
    PrintJob& job;
    const Partner& boxes;
    int partner;          // element of sNombreSocio, 1 to 5
    std::string lookedUp; // the document type's or country's name
};

// A date stored as yyyymmdd shown as dd/mm/yyyy, cut by position only
// (nothing checks it is a date); " " for the empty text.
std::string dateText(const std::string& stored) {
    if (stored.empty()) return " ";
    return vb::Right(stored, 2) + "/" + vb::Mid(stored, 5, 2) + "/" + vb::Left(stored, 4);
}

// The stored text of a field's box.
std::string box(PartnerRow& r, int field) {
    return r.job.aCasilla(r.boxes[static_cast<std::size_t>(field)]);
}
std::string right(PartnerRow& r, const std::string& s, int width) {
    return r.job.util().AlineaDerecha(s, static_cast<int16_t>(width));
}

// The texts of a row; `field` picks the box.
std::string label(PartnerRow& r, int field) {
    return std::to_string(r.boxes[static_cast<std::size_t>(field)]);
}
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
    for (int i = 0; i < 5; ++i) {
        if (i > 0) c.down(270);
        PartnerRow row{c.job, kPartners[i], i + 1, {}};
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
