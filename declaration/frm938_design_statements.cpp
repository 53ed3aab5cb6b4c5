// Tab 1 of SSTab1: the financial statements on SSTab3, the balance sheet in
// four panels that two scroll bars switch, the income statement in two columns.
#include "declaration/frm938_design_builder.h"

namespace declaration::design938 {

namespace {

// Pages on SSTab3 start 60 below the inner tab strip, as on the identification tabs.
constexpr int kPageTop = kInnerHeader + 60;
// The page fills the rest of the inner tab control and leaves 60 at the bottom.
constexpr int kPageHeight = kInnerHeight - kPageTop - 60;
constexpr int kPanelWidth = 7560;
// Panels start 120 inside their page frame and are 180 shorter than it, so 60 is left below them
// as well.
constexpr int kPanelHeight = kPageHeight - 180;
// Balance lines are 270 apart, starting at 450 under the column heads at 180.
constexpr int kLineStep = 270;

// Caption, historical number and box, adjusted number and box.
constexpr BoxColumns kBalance{.caption = 120, .captionWidth = 3195, .number = 3315,
                              .box = 3720, .boxWidth = 1620, .twinNumber = 5400,
                              .twinBox = 5805};

// A panel of balance-sheet lines: the column heads, then each line with its
// adjusted twin (box + 100).
void panel(Builder& b, const char* name, const char* container, int left, bool visible,
           const std::vector<BoxLine>& lines) {
    // Two panels share each page frame. Only the one passed visible = true shows at first, and the
    // page's scroll bar is what switches between them.
    b.add({name, -1, container, -1, left, 120, kPanelWidth, kPanelHeight, -1, "",
           {.visible = visible}});
    // The heads are centred over the historical and adjusted box columns, and use the box width
    // 1620 so they span the value fields exactly.
    b.text(name, -1, kBalance.box, 180, kBalance.boxWidth, 255, "Valor Histórico",
           {.alignment = forms::Alignment::Center});
    b.text(name, -1, kBalance.twinBox, 180, kBalance.boxWidth, 255, "Valor Ajustado",
           {.alignment = forms::Alignment::Center});
    std::vector<BoxLine> withTwins;
    // Each line gets an adjusted twin numbered box + 100. For example, 300 "Caja y bancos" pairs
    // with 400, and 330 pairs with 430. This is why the help-lines table holds c430 as the same
    // sum as c330, shifted by 100.
    for (BoxLine l : lines) withTwins.push_back({l.box, l.caption, l.box + 100});
    // With 450 and a step of 270, Frame26's thirteenth line (box 315) sits at 450 + 12·270 = 3690.
    b.boxLines(name, -1, kBalance, 450, kLineStep, withTwins);
}

void scrollBar(Builder& b, const char* name, const char* container) {
    // The bar starts 375 from the page's right edge and is 255 wide, so it ends 120 short of the
    // edge. Its minimum is 1, and the Load steps set the maximum and both changes to 15.
    b.add({name, -1, container, -1, kPageWidth - 375, 180, 255, kPageHeight - 300, kNext,
           nullptr, {.min = 1}});
}

// Assets use page frame frame1(1) on tab 0, and liabilities and equity use frame1(6) on tab 1.
// Inner controls name their container as "name(index)".
void balanceSheet(Builder& b) {
    b.add({"frame1", 1, "SSTab3", 0, 60, kPageTop, kPageWidth, kPageHeight, -1, ""});
    panel(b, "Frame26", "frame1(1)", 1080, true,
          {{300, "Caja y bancos"},
           {301, "Clientes"},
           {302, "Cuentas por cobrar acc. y pers."},
           {304, "Cuentas por cobrar diversas"},
           {305, "Mercaderias"},
           {306, "Productos terminados"},
           {307, "Subprod., desechos y desperdicios"},
           {308, "Productos en proceso"},
           {310, "Materia prima y auxiliares"},
           {311, "Envases y embalajes"},
           {313, "Suministros diversos"},
           {314, "Existencias por recibir"},
           {315, "Otras cuentas del activo corriente"}});
    // This panel is hidden and placed at left 120, apart from the visible one at 1080.
    panel(b, "Frame34", "frame1(1)", 120, false,
          {{316, "Valores"},
           {318, "Terrenos"},
           {319, "Edificios y otras construcciones"},
           {321, "Maquinarias y equipos"},
           {322, "Unidades de transporte"},
           {323, "Muebles y enseres"},
           {324, "Equipos diversos"},
           {325, "Intangibles"},
           {327, "Cargas diferidas"},
           {328, "Depreciación y amortización acum."},
           {329, "Otras cuentas del activo no corriente"},
           {330, "TOTAL ACTIVO NETO"}});
    scrollBar(b, "VScroll1", "frame1(1)");

    b.add({"frame1", 6, "SSTab3", 1, 60, kPageTop, kPageWidth, kPageHeight, -1, ""});
    panel(b, "Frame35", "frame1(6)", 1080, true,
          {{331, "Sobregiros bancarios"},
           {332, "Tributos por pagar"},
           {333, "Remuneraciones y part. por pagar"},
           {335, "Proveedores"},
           {336, "Dividendos por pagar"},
           {337, "Cuentas por pagar diversas"},
           {338, "Beneficios sociales de los trab."},
           {339, "Provisiones diversas"},
           {340, "Ganancias diferidas"},
           {341, "Otras cuentas del pasivo"},
           {342, "TOTAL PASIVO"}});
    panel(b, "Frame36", "frame1(6)", 600, false,
          {{344, "Capital"},
           {345, "Accionarado Laboral"},
           {346, "Capital Adicional"},
           {347, "Excedente de revaluación"},
           {349, "Reservas"},
           {350, "Otras cuentas del patrimonio"},
           {352, "Resultados Acumulados Positivo"},
           {353, "Resultados Acumulados Negativos"},
           {354, "Utilidad del Ejercicio"},
           {355, "Pérdida del Ejercicio"},
           {356, "TOTAL PATRIMONIO"},
           {358, " TOTAL PASIVO Y PATRIMONIO"}});
    scrollBar(b, "VScroll2", "frame1(6)");
}

// The income statement has two columns on frame1(7). Lines are 232 apart and 225 high, so the
// right column's 17 lines end at 180 + 16·232 + 225 = 4117.
void incomeStatement(Builder& b) {
    b.add({"frame1", 7, "SSTab3", 2, 60, kPageTop, kPageWidth, kPageHeight, -1, ""});
    constexpr BoxColumns left{.caption = 120, .captionWidth = 2745, .number = 2865,
                              .box = 3270, .boxWidth = 1275, .height = 225};
    // The right captions start a little left of the others so that the
    // blank-padded "Perdida" lines show whole at the dialog font.
    constexpr BoxColumns right{.caption = 4620, .captionWidth = 2700, .number = 7320,
                               .box = 7725, .boxWidth = 1275, .height = 225};
    // The step is smaller than the balance sheet's 270, so that 17 lines fit in one column.
    constexpr int step = 232;
    b.boxLines("frame1(7)", -1, left, 180, step,
               {{461, "Ventas Netas o Ing. por Servicios"},
                {462, "Desc., rebajas y bonif. concedidas"},
                {463, "Ventas Netas"},
                {464, "Costo de Ventas"},
                {466, "Resultado bruto                 Utilidad"},
                {467, "                                              Perdida"},
                {468, "Gastos de Ventas"},
                {469, "Gastos de Administración"},
                {470, "Resultado de operación     Utilidad"},
                {471, "                                              Perdida"}});
    b.boxLines("frame1(7)", -1, right, 180, step,
               {{472, "Gastos Financieros"},
                {473, "Ingresos Financieros"},
                {475, "Otros Ingresos gravados"},
                {476, "Otros Ingresos no gravados"},
                {477, "Enajen. de val. y bienes del Act. F."},
                {478, "Costo enajen, de val.y bienes A.F."},
                {480, "Gastos diversos"},
                {481, " REI del Ejercicio Positivo"},
                {483, " REI del Ejercicio Negativo"},
                {484, "Resultado antes de part.    Utilidad"},
                {485, "                                           Perdida"},
                {486, "Distribución legal de la renta"},
                {487, "Resultado antes del imp.    Utilidad"},
                {489, "                                           Perdida"},
                {490, "Impuesto a la Renta"},
                {492, "Resultado del ejercicio       Utilidad"},
                {493, "                                              Perdida"}});
}

}  // namespace

void addFinancialStatements(Builder& b) {
    b.add({"SSTab3", -1, "SSTab1", 1, kInnerLeft, kInnerTop, kInnerWidth, kInnerHeight, kNext,
           nullptr,
           {.tabs = 3, .tabsPerRow = 3,
            .tabCaptions = "Activo|&Pasivo y Patrimonio|Estado de ganancias y perdidas",
            .tabHeight = kInnerHeader}});
    balanceSheet(b);
    incomeStatement(b);
}

}  // namespace declaration::design938
