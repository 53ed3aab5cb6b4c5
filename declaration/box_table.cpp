// The boxes of the declaration, one row per box: its number, kind, how it is
// stored and loaded, its start state and help topic, its place in the box
// array or the control that shows it, and its partner where it has one.
// The save writes the rows in this order.
#include "declaration/box_catalogue.h"

#include "declaration/frm938_controls.h"
#include "declaration/frm938e.h"

namespace declaration {

namespace {

using F = Frm938Controls;
using K = BoxKind;
using S = BoxStart;
using P = PartnerColumn;
using T = BoxTyping;
// The rows use two stored forms, AsTyped and WholeNumber; this name shortens the rows that keep
// their text unchanged.
constexpr StoredForm AsTyped = StoredForm::AsTyped;

// Element n of the box array, stored as box n; the text kinds as typed.
constexpr BoxRow box(int n, BoxKind kind, BoxStart start, int helpTopic = 0) {
    // Registration, IdentityDoc and Code are the only kinds box() stores as typed; every other
    // kind, Ruc and Percentage included, is stored as WholeNumber. So 211 and 250 keep their text,
    // while 203 (Ruc) and 265 (Percentage) are stored as whole numbers.
    const bool asTyped = kind == K::Registration || kind == K::IdentityDoc || kind == K::Code;
    // Number and element are equal, so box 300 is element 300 of the array; a row written without
    // a help topic gets 0, as 331-358 do. Fields not named keep BoxRow's defaults.
    return {.number = static_cast<int16_t>(n),
            .element = static_cast<int16_t>(n),
            .kind = kind,
            .stored = asTyped ? AsTyped : StoredForm::WholeNumber,
            .start = start,
            .helpTopic = static_cast<int16_t>(helpTopic)};
}

// Element n of the partners panel, which is stored as no box.
constexpr BoxRow panel(int n, int helpTopic) {
    // A panel row names no number and no kind, so both keep BoxRow's defaults; its Panel start
    // state marks it. The five rows 0-4 share topic 1092 and are the elements kBoxList leaves out.
    return {.element = static_cast<int16_t>(n), .start = S::Panel,
            .helpTopic = static_cast<int16_t>(helpTopic)};
}

// An element whose loaded value the form also keeps in its own copy.
constexpr BoxRow keptIn(std::string F::*copy, BoxRow row) {
    // Takes the row by value and returns the changed copy, so it can wrap a box() call inside the
    // table, as for 113 with sValor113 and 140 with sValor140; the answer rows set keptIn directly
    // instead.
    row.keptIn = copy;
    return row;
}

// A principal partner's box (partner 1 to 5).
constexpr BoxRow partner(int number, PartnerColumn column, BoxRow row) {
    // Changes a copy, like keptIn; the partner number fits int8_t as 1 to 5. nameHalf() and date()
    // set no partner of their own, so their rows need this wrap for the control accessors below,
    // which index by row.partner.
    row.partner = static_cast<int8_t>(number);
    row.column = column;
    return row;
}

// Partner 1's name is in TxtAccion(10), partner 5's in TxtAccion(14).
forms::TextBox& partnerName(F& f, const BoxRow& row) { return f.TxtAccion[9 + row.partner]; }
// The period ignores the row: box 200 always reads MkePeriodo.
forms::MaskedEdit& period(F& f, const BoxRow&) { return f.MkePeriodo; }
// Birth dates use MaskEdBox(1) to (5), one per partner: partner 3's birth date (257) is
// MaskEdBox(3).
forms::MaskedEdit& birthDate(F& f, const BoxRow& row) { return f.MaskEdBox(row.partner); }
// The partner-since dates take the next five: partner 1's is MaskEdBox(6), partner 5's
// MaskEdBox(10), so the two date groups never share a control.
forms::MaskedEdit& partnerSince(F& f, const BoxRow& row) { return f.MaskEdBox(5 + row.partner); }
// Only ever used with the view.
forms::TextBox& sentOrder(F& f, const BoxRow&) { return static_cast<Frm938E&>(f).TxtNumOrdenE[1]; }

// A half of a partner's name, in the partner's TxtAccion.
constexpr BoxRow nameHalf(int n) {
    // No element, so the row is not in the box array. Both halves of a partner resolve to the same
    // TxtAccion, since partnerName uses only the partner: 518 and 519 of partner 1 both read
    // TxtAccion(10); only their column differs.
    return {.number = static_cast<int16_t>(n), .kind = K::NameHalf, .stored = AsTyped,
            .text = partnerName};
}
// Sets number, kind Date and the control accessor; unlike box 200's row it leaves `stored` at
// BoxRow's default.
constexpr BoxRow date(int n, forms::MaskedEdit& (*control)(F&, const BoxRow&)) {
    return {.number = static_cast<int16_t>(n), .kind = K::Date, .date = control};
}

// Box 2 is the taxpayer's RUC, read from the form's sRuc; its row is marked not loaded.
std::string taxpayer(F& f) { return f.sRuc; }
// Box 599 reads the payment method from FormaDePagoVXD1; unlike its neighbours below, its row
// leaves `loaded` at the default.
std::string paymentMethod(F& f) { return f.FormaDePagoVXD1.formapago(); }
// Box 12 reads the cheque number from the same control and is not loaded.
std::string chequeNumber(F& f) { return f.FormaDePagoVXD1.numcheque(); }
// Box 015 only with a cheque.
std::string bank(F& f) {
    // With any method other than "C" box 15 gets an empty text, whatever banco() holds.
    return f.FormaDePagoVXD1.formapago() == "C" ? f.FormaDePagoVXD1.banco() : std::string();
}
// Box 721 gets this fixed text whatever the form holds, and is not loaded.
std::string version(F&) { return "1.1"; }

// clang-format off
const BoxRow kBoxes[] = {
    // box(number, kind, start state, help topic on the declaration form)
    // The partners panel: elements with no box of their own.
    panel(0, 1092),
    panel(1, 1092),
    panel(2, 1092),
    panel(3, 1092),
    panel(4, 1092),
    // Balance sheet, historical.
    box(300, K::Amount, S::Input, 1039),
    box(301, K::Amount, S::Input, 1039),
    box(302, K::Amount, S::Input, 1039),
    box(304, K::Amount, S::Input, 1039),
    box(305, K::Amount, S::Input, 1039),
    box(306, K::Amount, S::Input, 1039),
    box(307, K::Amount, S::Input, 1039),
    box(308, K::Amount, S::Input, 1039),
    box(310, K::Amount, S::Input, 1039),
    box(311, K::Amount, S::Input, 1039),
    box(313, K::Amount, S::Input, 1039),
    box(314, K::Amount, S::Input, 1039),
    box(315, K::Amount, S::Input, 1039),
    box(316, K::Amount, S::Input, 1039),
    box(318, K::Amount, S::Input, 1039),
    box(319, K::Amount, S::Input, 1039),
    box(321, K::Amount, S::Input, 1039),
    box(322, K::Amount, S::Input, 1039),
    box(323, K::Amount, S::Input, 1039),
    box(324, K::Amount, S::Input, 1039),
    box(325, K::Amount, S::Input, 1039),
    box(327, K::Amount, S::Input, 1039),
    box(328, K::Deduction, S::Input, 1039),
    box(329, K::Amount, S::Input, 1039),
    box(330, K::Amount, S::Computed, 1039),
    box(331, K::Amount, S::Input),
    box(332, K::Amount, S::Input),
    box(333, K::Amount, S::Input),
    box(335, K::Amount, S::Input),
    box(336, K::Amount, S::Input),
    box(337, K::Amount, S::Input),
    box(338, K::Amount, S::Input),
    box(339, K::Amount, S::Input),
    box(340, K::Amount, S::Input),
    box(341, K::Amount, S::Input),
    box(342, K::Signed, S::Computed),
    box(344, K::Amount, S::Input),
    box(345, K::Amount, S::Input),
    box(346, K::Amount, S::Input),
    box(347, K::Amount, S::Input),
    box(349, K::Amount, S::Input),
    box(350, K::Amount, S::Input),
    box(352, K::Amount, S::Input),
    box(353, K::Deduction, S::Input),
    box(354, K::Amount, S::Input),
    box(355, K::Deduction, S::Input),
    box(356, K::Amount, S::Computed),
    box(358, K::Signed, S::Computed),
    // Balance sheet, adjusted.
    box(400, K::Amount, S::Input, 1039),
    box(401, K::Amount, S::Input, 1039),
    box(402, K::Amount, S::Input, 1039),
    box(404, K::Amount, S::Input, 1039),
    box(405, K::Amount, S::Input, 1039),
    box(406, K::Amount, S::Input, 1039),
    box(407, K::Amount, S::Input, 1039),
    box(408, K::Amount, S::Input, 1039),
    box(410, K::Amount, S::Input, 1039),
    box(411, K::Amount, S::Input, 1039),
    box(413, K::Amount, S::Input, 1039),
    box(414, K::Amount, S::Input, 1039),
    box(415, K::Amount, S::Input, 1039),
    box(416, K::Amount, S::Input, 1039),
    box(418, K::Amount, S::Input, 1039),
    box(419, K::Amount, S::Input, 1039),
    box(421, K::Amount, S::Input, 1039),
    box(422, K::Amount, S::Input, 1039),
    box(423, K::Amount, S::Input, 1039),
    box(424, K::Amount, S::Input, 1039),
    box(425, K::Amount, S::Input, 1039),
    box(427, K::Amount, S::Input, 1039),
    box(428, K::Deduction, S::Input, 1039),
    box(429, K::Amount, S::Input, 1039),
    box(430, K::Signed, S::Computed, 1039),
    box(431, K::Amount, S::Input),
    box(432, K::Amount, S::Input),
    box(433, K::Amount, S::Input),
    box(435, K::Amount, S::Input),
    box(436, K::Amount, S::Input),
    box(437, K::Amount, S::Input),
    box(438, K::Amount, S::Input),
    box(439, K::Amount, S::Input),
    box(440, K::Amount, S::Input),
    box(441, K::Amount, S::Input),
    box(442, K::Signed, S::Computed),
    box(444, K::Amount, S::Input),
    box(445, K::Amount, S::Input),
    box(446, K::Amount, S::Input),
    box(447, K::Amount, S::Input),
    box(449, K::Amount, S::Input),
    box(450, K::Amount, S::Input),
    box(452, K::Amount, S::Input),
    box(453, K::Deduction, S::Input),
    box(454, K::Amount, S::Input),
    box(455, K::Deduction, S::Input),
    box(456, K::Amount, S::Computed),
    box(458, K::Signed, S::Computed),
    // Income statement.
    box(461, K::Amount, S::Input),
    box(462, K::Deduction, S::Input),
    box(463, K::Amount, S::Computed),
    box(464, K::Deduction, S::Input),
    box(466, K::Amount, S::Computed),
    box(467, K::Deduction, S::Computed),
    box(468, K::Deduction, S::Input),
    box(469, K::Deduction, S::Input),
    box(470, K::Amount, S::Computed),
    box(471, K::Deduction, S::Computed),
    box(472, K::Deduction, S::Input),
    box(473, K::Amount, S::Input),
    box(475, K::Amount, S::Input),
    box(476, K::Amount, S::Input),
    box(477, K::Amount, S::Input),
    box(478, K::Deduction, S::Input),
    box(480, K::Deduction, S::Input),
    box(481, K::Amount, S::Input),
    box(483, K::Deduction, S::Input),
    box(484, K::Amount, S::Computed),
    box(485, K::Deduction, S::Computed),
    box(486, K::Deduction, S::Input),
    box(487, K::Amount, S::Computed),
    box(489, K::Deduction, S::Computed),
    box(490, K::Deduction, S::Input),
    box(492, K::Amount, S::Computed),
    box(493, K::Deduction, S::Computed),
    // Tax, credits and debt.
    box(100, K::Amount, S::Computed, 1042),
    box(101, K::Deduction, S::Computed, 1042),
    box(103, K::LongAmount, S::Assistant, 1042),
    box(105, K::Deduction, S::Assistant, 1042),
    box(106, K::Amount, S::Computed, 1042),
    box(107, K::Deduction, S::Computed, 1042),
    box(108, K::Deduction, S::Input, 1042),
    box(150, K::Deduction, S::Assistant, 1042),
    box(110, K::Amount, S::Computed, 1042),
    box(111, K::Deduction, S::Computed, 1042),
    keptIn(&F::sValor113, box(113, K::Tax, S::Input, 1042)),
    box(114, K::Deduction, S::Input, 1036),
    box(500, K::Amount, S::ComputedButtonText, 1036),
    box(115, K::Deduction, S::Input, 1036),
    box(116, K::Amount, S::Computed, 1036),
    box(501, K::Amount, S::Computed, 1036),
    box(123, K::Deduction, S::Input, 1036),
    box(124, K::Deduction, S::Input, 1036),
    box(136, K::Deduction, S::Input, 1036),
    box(125, K::Deduction, S::Input, 1036),
    box(504, K::Amount, S::Computed, 1036),
    box(127, K::Deduction, S::Input, 1036),
    box(128, K::Deduction, S::Assistant, 1036),
    box(129, K::Deduction, S::Input, 1036),
    box(137, K::RefundMark, S::RefundMark, 1037),
    box(138, K::Deduction, S::Computed, 1037),
    box(139, K::Amount, S::Computed, 1037),
    keptIn(&F::sValor140, box(140, K::KeptAmount, S::Input, 1037)),
    box(505, K::Signed, S::Computed, 1037),
    box(141, K::Deduction, S::Input, 1037),
    box(144, K::Deduction, S::Input, 1037),
    box(145, K::Amount, S::Input, 1037),
    box(146, K::Balance, S::Computed, 1037),
    box(180, K::Amount, S::Input, 1037),
    // Complementary information and partners.
    box(201, K::Amount, S::Investment, 1043),
    box(203, K::Ruc, S::Investment, 1043),
    box(205, K::Amount, S::Investment, 1043),
    box(204, K::Ruc, S::Investment, 1043),
    box(206, K::Amount, S::Investment, 1043),
    box(208, K::Ruc, S::Input, 1043),
    box(209, K::Code, S::HiddenDisabled, 1043),
    box(211, K::Registration, S::Input, 1043),
    box(212, K::Registration, S::Input, 1043),
    box(225, K::Code, S::Hidden, 1043),
    box(226, K::IdentityDoc, S::Input, 1043),
    box(215, K::Amount, S::Input, 1043),
    box(230, K::Amount, S::Investment, 1043),
    box(231, K::Ruc, S::Investment, 1043),
    box(232, K::Ruc, S::Investment, 1043),
    box(234, K::Amount, S::Investment, 1043),
    box(235, K::Amount, S::Investment, 1043),
    partner(1, P::Type, box(240, K::Code, S::Hidden)),
    partner(2, P::Type, box(241, K::Code, S::Hidden)),
    partner(3, P::Type, box(242, K::Code, S::Hidden)),
    partner(4, P::Type, box(243, K::Code, S::Hidden)),
    partner(5, P::Type, box(244, K::Code, S::Hidden)),
    partner(1, P::DocumentType, box(245, K::Code, S::Hidden)),
    partner(2, P::DocumentType, box(246, K::Code, S::Hidden)),
    partner(3, P::DocumentType, box(247, K::Code, S::Hidden)),
    partner(4, P::DocumentType, box(248, K::Code, S::Hidden)),
    partner(5, P::DocumentType, box(249, K::Code, S::Hidden)),
    partner(1, P::DocumentNumber, box(250, K::IdentityDoc, S::PartnerDocument)),
    partner(2, P::DocumentNumber, box(251, K::IdentityDoc, S::PartnerDocument)),
    partner(3, P::DocumentNumber, box(252, K::IdentityDoc, S::PartnerDocument)),
    partner(4, P::DocumentNumber, box(253, K::IdentityDoc, S::PartnerDocument)),
    partner(5, P::DocumentNumber, box(254, K::IdentityDoc, S::PartnerDocument)),
    partner(1, P::Country, box(260, K::Code, S::Hidden)),
    partner(2, P::Country, box(261, K::Code, S::Hidden)),
    partner(3, P::Country, box(262, K::Code, S::Hidden)),
    partner(4, P::Country, box(263, K::Code, S::Hidden)),
    partner(5, P::Country, box(264, K::Code, S::Hidden)),
    partner(1, P::Share, box(265, K::Percentage, S::Input)),
    partner(2, P::Share, box(266, K::Percentage, S::Input)),
    partner(3, P::Share, box(267, K::Percentage, S::Input)),
    partner(4, P::Share, box(268, K::Percentage, S::Input)),
    partner(5, P::Share, box(269, K::Percentage, S::Input)),
    // Boxes outside the array, in the order the save writes them.
    {.number = 2, .kind = K::Ruc, .loaded = false, .value = taxpayer},
    {.number = 801, .kind = K::Name, .stored = AsTyped, .loaded = false, .textBox = &F::TxtRazon},
    {.number = 805, .kind = K::Answer, .options = &F::OptRectifica, .keptIn = &F::sResp805},
    {.number = 5, .kind = K::Answer, .loaded = false, .options = &F::OptRectifica},
    {.number = 871, .kind = K::Answer, .loaded = false, .options = &F::OptRectifica},
    {.number = 28, .kind = K::Text, .stored = AsTyped, .typing = T::Telephone,
     .textBox = &F::TxtTelefono},
    {.number = 802, .kind = K::Answer, .options = &F::OptAgraria, .keptIn = &F::sResp802},
    {.number = 200, .kind = K::Date, .stored = AsTyped, .date = period},
    {.number = 803, .kind = K::Answer, .options = &F::OptTipoCont, .keptIn = &F::sResp803},
    {.number = 210, .kind = K::Text, .stored = AsTyped, .typing = T::LegalBasis,
     .textBox = &F::TxtBaseLegal},
    {.number = 220, .kind = K::Text, .stored = AsTyped, .typing = T::OrderNumber,
     .textBox = &F::TxtNumOrdenF2847},
    {.number = 804, .kind = K::Answer, .options = &F::OptConvEstab, .keptIn = &F::sResp804},
    {.number = 224, .kind = K::Text, .stored = AsTyped, .typing = T::OrderNumber,
     .textBox = &F::TxtNumOrdenF2561},
    {.number = 807, .kind = K::Answer, .options = &F::OptDomiciliado, .keptIn = &F::sResp807},
    {.number = 809, .kind = K::Answer, .amazonia = true, .options = &F::OptUbicAmazonia,
     .keptIn = &F::sResp809},
    {.number = 810, .kind = K::Answer, .amazonia = true, .options = &F::OptLeyAmazonia,
     .keptIn = &F::sResp810},
    {.number = 860, .kind = K::Answer, .amazonia = true, .options = &F::OptDomFiscal,
     .keptIn = &F::sResp860},
    {.number = 811, .kind = K::Answer, .amazonia = true, .options = &F::OptZona,
     .keptIn = &F::sResp811},
    {.number = 812, .kind = K::Location, .stored = AsTyped, .amazonia = true,
     .textBox = &F::TxtUbigeo},
    {.number = 280, .kind = K::Text, .stored = AsTyped, .amazonia = true, .typing = T::Registry,
     .textBox = &F::TxtOfReg},
    {.number = 281, .kind = K::Text, .stored = AsTyped, .amazonia = true, .typing = T::Registry,
     .textBox = &F::TxtFicha},
    {.number = 282, .kind = K::Text, .stored = AsTyped, .amazonia = true, .typing = T::Registry,
     .textBox = &F::TxtFolio},
    {.number = 283, .kind = K::Text, .stored = AsTyped, .amazonia = true, .typing = T::Registry,
     .textBox = &F::TxtAsiento},
    {.number = 223, .kind = K::WholeNumber, .amazonia = true, .typing = T::Digits,
     .textBox = &F::TxtActFijAmazonia},
    {.number = 599, .kind = K::PaymentMethod, .value = paymentMethod},
    {.number = 12, .kind = K::Text, .stored = AsTyped, .loaded = false, .value = chequeNumber},
    {.number = 15, .kind = K::Code, .stored = AsTyped, .loaded = false, .value = bank},
    {.number = 721, .kind = K::Text, .stored = AsTyped, .loaded = false, .value = version},
    {.number = 815, .kind = K::Name, .stored = AsTyped, .typing = T::PersonName,
     .textBox = &F::TxtNombreA},
    {.number = 816, .kind = K::Name, .stored = AsTyped, .typing = T::PersonName,
     .textBox = &F::TxtNombreN},
    {.number = 817, .kind = K::Name, .stored = AsTyped, .typing = T::PersonName,
     .textBox = &F::txtApellidoRL},
    {.number = 818, .kind = K::Name, .stored = AsTyped, .typing = T::PersonName,
     .textBox = &F::txtNombreRL},
    // Partner 1 first, each name's first half before its second; then the
    // partners' dates.
    partner(1, P::NameFirstHalf, nameHalf(518)), partner(1, P::NameSecondHalf, nameHalf(519)),
    partner(2, P::NameFirstHalf, nameHalf(516)), partner(2, P::NameSecondHalf, nameHalf(517)),
    partner(3, P::NameFirstHalf, nameHalf(514)), partner(3, P::NameSecondHalf, nameHalf(515)),
    partner(4, P::NameFirstHalf, nameHalf(512)), partner(4, P::NameSecondHalf, nameHalf(513)),
    partner(5, P::NameFirstHalf, nameHalf(510)), partner(5, P::NameSecondHalf, nameHalf(511)),
    partner(1, P::BirthDate, date(255, birthDate)), partner(2, P::BirthDate, date(256, birthDate)),
    partner(3, P::BirthDate, date(257, birthDate)), partner(4, P::BirthDate, date(258, birthDate)),
    partner(5, P::BirthDate, date(259, birthDate)),
    partner(1, P::Since, date(270, partnerSince)), partner(2, P::Since, date(271, partnerSince)),
    partner(3, P::Since, date(272, partnerSince)), partner(4, P::Since, date(273, partnerSince)),
    partner(5, P::Since, date(274, partnerSince)),
    // The sent-declaration view's own box.
    {.number = 806, .kind = K::Text, .stored = AsTyped, .viewOnly = true, .text = sentOrder},
};
// clang-format on

}  // namespace

// The span covers the whole static array in its stored order: panel elements 0-4, the box array in
// the order of kBoxList, the boxes outside the array, the partners' name halves and dates, and
// last 806, the view's only box. The array lives for the whole program, so the span stays valid.
std::span<const BoxRow> boxRows() { return kBoxes; }

}  // namespace declaration
