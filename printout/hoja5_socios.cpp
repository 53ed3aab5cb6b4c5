// Page 5's two tables of the five principal partners.
#include <string>

#include "core/app_state.h"
#include "core/parametros.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja5_estado.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

// The boxes of one partner; the labels are these numbers as text.
struct Partner {
    int type;            // partner type (list 978's code)
    int documentType;    // identity-document type (list 044's key)
    int documentNumber;  // identity-document number
    int birthDate;       // yyyymmdd
    int country;         // country of residence (list 976's key)
    int share;           // share of the capital
    int since;           // partner since, yyyymmdd
};
constexpr Partner kPartners[] = {
    {240, 245, 250, 255, 260, 265, 270},
    {241, 246, 251, 256, 261, 266, 271},
    {242, 247, 252, 257, 262, 267, 272},
    {243, 248, 253, 258, 263, 268, 273},
    {244, 249, 254, 259, 264, 269, 274},
};

struct PartnerRow {
    frmVPrevia& v;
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

std::string box(PartnerRow& r, int n) { return r.v.aCasilla(n); }
std::string right(PartnerRow& r, const std::string& s, int width) {
    return r.v.estado().gUtil->AlineaDerecha(s, static_cast<int16_t>(width));
}
std::string name(PartnerRow& r) { return vb::Left(r.v.sNombreSocio(r.partner), 34); }
std::string typeCell(PartnerRow& r) { return right(r, box(r, r.boxes.type), 3); }

using K = Cell<PartnerRow>::Kind;

// The page title.
constexpr Stroke kTitle[] = {
    textAt(300, 0, "INFORMACION DE LOS PRINCIPALES SOCIOS", true),
    frameAt(150, 0, 11000, 270),
};

// First table: heads three lines high; the identity document's two
// sub-columns are framed after the pair has moved down.
constexpr Stroke kIdentificationHeads[] = {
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
constexpr Stroke kIdentificationSubHeads[] = {
    textAt(6000, 0, "Tipo"),
    frameAt(5100, 0, 7400, 270),
    textAt(7900, 0, "Número"),
    frameAt(7400, 0, 9350, 270),
};

// The key of list 044: the stored code as a number, written back plain
// ("06" and "6" give "6", "" gives "0").
void lookUpDocumentType(PartnerRow& r) {
    const std::string key = vb::CStr(vb::Val(box(r, r.boxes.documentType)));
    r.lookedUp = core::ParamFuncion("044", key, 12, 32);
}

const Cell<PartnerRow> kIdentificationRow[] = {
    {K::Text, 200, 0, [](PartnerRow& r) { return std::to_string(r.boxes.type); }},
    {K::Frame, 150, 550},
    {K::Text, 600, 0, typeCell},
    {K::Frame, 550, 1350},
    {K::Text, 1400, 0, name},
    {K::Frame, 1350, 5100},
    {K::Lookup, 0, 0, nullptr, lookUpDocumentType},
    {K::Text, 5150, 0, [](PartnerRow& r) { return std::to_string(r.boxes.documentType); }},
    {K::Frame, 5100, 5500},
    // Printed as the list holds it, trailing blanks and all.
    {K::Text, 5550, 0, [](PartnerRow& r) { return r.lookedUp; }},
    {K::Frame, 5500, 7400},
    {K::Text, 7450, 0, [](PartnerRow& r) { return std::to_string(r.boxes.documentNumber); }},
    {K::Frame, 7400, 7800},
    {K::Text, 7900, 0, [](PartnerRow& r) { return right(r, box(r, r.boxes.documentNumber), 12); }},
    {K::Frame, 7800, 9350},
    {K::Text, 9400, 0, [](PartnerRow& r) { return std::to_string(r.boxes.birthDate); }},
    {K::Frame, 9350, 9750},
    {K::Text, 9800, 0,
     [](PartnerRow& r) { return right(r, dateText(box(r, r.boxes.birthDate)), 10); }},
    {K::Frame, 9750, 11000},
};

// Second table: residence, share and the date of becoming a partner.
constexpr Stroke kResidenceHeads[] = {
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
    r.lookedUp = core::ParamFuncion("976", box(r, r.boxes.country), 20, 1);
}

const Cell<PartnerRow> kResidenceRow[] = {
    {K::Text, 200, 0, [](PartnerRow& r) { return std::to_string(r.boxes.type); }},
    {K::Frame, 150, 550},
    {K::Text, 600, 0, typeCell},
    {K::Frame, 550, 1350},
    {K::Text, 1400, 0, name},
    {K::Frame, 1350, 5100},
    {K::Lookup, 0, 0, nullptr, lookUpCountry},
    {K::Text, 5150, 0, [](PartnerRow& r) { return std::to_string(r.boxes.country); }},
    {K::Frame, 5100, 5500},
    {K::Text, 5550, 0,
     [](PartnerRow& r) {
         return r.v.estado().gUtil->AlineaIzquierda(r.lookedUp, static_cast<int16_t>(20));
     }},
    {K::Frame, 5500, 8150},
    {K::Text, 8200, 0, [](PartnerRow& r) { return std::to_string(r.boxes.share); }},
    {K::Frame, 8150, 8550},
    // The share as typed, no number format.
    {K::Text, 8600, 0, [](PartnerRow& r) { return right(r, box(r, r.boxes.share), 3); }},
    {K::Frame, 8550, 9350},
    {K::Text, 9400, 0, [](PartnerRow& r) { return std::to_string(r.boxes.since); }},
    {K::Frame, 9350, 9750},
    {K::Text, 9800, 0, [](PartnerRow& r) { return right(r, dateText(box(r, r.boxes.since)), 10); }},
    {K::Frame, 9750, 11000},
};

constexpr Stroke kLegendTitle[] = {
    textAt(300, 0, "TIPO DE SOCIOS"),
    frameAt(150, 0, 11000, 270),
};

// All five partners, one line apart, whether or not they exist.
void drawPartners(Page5State& s, std::span<const Cell<PartnerRow>> pattern) {
    for (int i = 0; i < 5; ++i) {
        if (i > 0) s.step(270);
        PartnerRow row{s.v, kPartners[i], i + 1, {}};
        drawRow(s, pattern, row);
    }
}

}  // namespace

void partnersIdentification(Page5State& s) {
    drawTable(s, kTitle);
    s.step(270);
    drawTable(s, kIdentificationHeads);
    s.step(540);
    drawTable(s, kIdentificationSubHeads);
    s.step(270);
    drawPartners(s, kIdentificationRow);
}

void partnersResidence(Page5State& s) {
    s.step(270);
    drawTable(s, kResidenceHeads);
    s.step(810);
    drawPartners(s, kResidenceRow);
    s.step(270);
    drawTable(s, kLegendTitle);
    s.step(270);
}

}  // namespace printout
