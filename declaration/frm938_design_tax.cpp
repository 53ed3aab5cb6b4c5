// Tabs 2 to 4 of SSTab1: the tax determination, the credits against the
// tax and the tax debt with its payment, one line per box.
#include "declaration/frm938_design_builder.h"
#include "suite/forma_de_pago.h"

namespace declaration::design938 {

namespace {

// Tax frames sit directly on SSTab1, so their height comes from the main height less kInnerTop and
// a 60 margin, not from an inner tab control.
constexpr int kFrameHeight = kMainHeight - kInnerTop - 60;
// kLine is one box per line with a long caption. kPair shortens the caption to 3000 so that two
// boxes fit.
constexpr BoxColumns kLine{.caption = 240, .captionWidth = 5520, .number = 5880, .box = 6360,
                           .boxWidth = 1815};
// Two boxes on a line (the second where the debt's second column stands).
constexpr BoxColumns kPair{.caption = 240, .captionWidth = 3000, .number = 3360,
                           .box = 3840, .boxWidth = 1815, .twinNumber = 5880,
                           .twinBox = 6360};

// The frame index and the SSTab1 tab happen to match in every call here: frame1(2) to frame1(4) on
// tabs 2 to 4.
void contentFrame(Builder& b, int index, int tab) {
    b.add({"frame1", index, "SSTab1", tab, kInnerLeft, kInnerTop, kInnerWidth, kFrameHeight,
           -1, ""});
}

void heading(Builder& b, const char* container, int top, const char* caption) {
    // Headings are drawn 30 below the given top, in bold, across the caption column's 5520 width.
    b.text(container, -1, 240, top + 30, 5520, 255, caption, {.fontBold = true});
}

}  // namespace

void addTaxAndCredits(Builder& b) {
    // Tab 2: the tax determination.
    contentFrame(b, 2, 2);
    heading(b, "frame1(2)", 180, "DETERMINACION DEL IMPUESTO A LA RENTA");
    b.boxLines("frame1(2)", -1, kLine, 540, 360,
               {{100, "Utilidad antes del impuesto"},
                {101, "Pérdida del ejercicio"},
                {103, "(+) Adiciones para determinar la renta imponible"},
                {105, "(-) Deducciones para determinar la renta imponible"},
                {106, "Renta neta del ejercicio"},
                {107, "Pérdida del ejercicio"},
                {108, "(-) Pérdida tributaria compensable de ejercicios anteriores"},
                {150, "Inversión en Sector agrario y/o en Zona de la Amazonía"},
                {110, "Renta Neta Imponible"},
                {111, "Pérdida tributaria del ejercicio"},
                {113, "Impuesto a la Renta"}});

    // Tab 3: credits against the tax.
    contentFrame(b, 3, 3);
    heading(b, "frame1(3)", 120, "CREDITOS CONTRA EL IMPUESTO A LA RENTA");
    // boxLines returns a top that the following heading or group starts from. This chains the
    // sections of tab 3 without fixed positions.
    int top = b.boxLines("frame1(3)", -1, kLine, 420, 300,
                         {{114, "(-) Saldo del IEAN pagado durante 1998"},
                          {500, "SUBTOTAL (Cas. 113 - 114)"},
                          {115, "(-) Saldo del IEAN pagado durante 1999"}});
    // Box 116 takes the pair's first box at 3840. Its twin 501 lands at 6360, the single-box
    // column of the lines above and below.
    top = b.boxLines("frame1(3)", -1, kPair, top, 300,
                     {{116, "SUBTOTAL (Cas. 500 - 115)", 501}});
    // Each heading is placed at the returned top, and its lines start 300 below it.
    heading(b, "frame1(3)", top, "Créditos sin devolución");
    top = b.boxLines("frame1(3)", -1, kLine, top + 300, 300,
                     {{123, "(-) Crédito por impuesto a la Renta de fuente extranjera"},
                      {124, "(-) Crédito por donaciones"},
                      {136, "(-) Crédito por reinversiones"},
                      {125, "(-) Otros créditos sin derecho a devolución"},
                      {504, "SUBTOTAL (Cas. 501 - (123+124+136+125))"}});
    heading(b, "frame1(3)", top, "Créditos con devolución");
    b.boxLines("frame1(3)", -1, kLine, top + 300, 300,
               {{127, "(-) Saldo a favor del ejercicio anterior"},
                {128, "(-) Pagos a cuenta mensuales del ejercicio"},
                {129, "(-) Otros créditos con derecho a devolución"}});

    // Tab 4: the tax debt and its payment.
    contentFrame(b, 4, 4);
    heading(b, "frame1(4)", 120, "DEUDA TRIBUTARIA");
    top = b.boxLines("frame1(4)", -1, kLine, 420, 330,
                     {{137, "Saldo a favor:  1.- Devolución   2.- Aplicación contra futuros pagos"},
                      {138, "SALDO POR REGULARIZAR A FAVOR DEL CONTRIBUYENTE"},
                      {139, "SALDO POR REGULARIZAR A FAVOR DEL FISCO"},
                      {140, "(+) Actualización del saldo"},
                      {505, "Total Deuda Tributaria (Cas. 139 + 140)"},
                      {141, "(-) Saldo a favor del exportador"},
                      {144, "(-) Pagos realizados antes de presentar este formulario"},
                      {145, "(+) Interés moratorio"},
                      {146, "SALDO DE LA DEUDA TRIBUTARIA (Cas. 505 - 141 - 144 + 145)"},
                      {180, "IMPORTE A PAGAR"}});
    // The payment control goes 60 below the last debt line, at its own fixed size. The loop that
    // follows adds its inner parts with no container and kSame geometry. Names starting with 'L'
    // (the three labels) get -1, and the others get kNext.
    b.add({"FormaDePagoVXD1", -1, "frame1(4)", -1, 240, top + 60,
           suite::FormaDePagoVXD::kWidth, suite::FormaDePagoVXD::kHeight, -1});
    // The payment control's own parts, in their order.
    for (const char* part : {"OptEfectivo", "OptCheque", "LblBanco", "CboBanco", "LblNumCheque",
                             "TxtNumCheque", "LblImporte", "TxtImporte"})
        b.add({part, -1, nullptr, -1, kSame, kSame, kSame, kSame,
               part[0] == 'L' ? -1 : kNext});
}

}  // namespace declaration::design938
