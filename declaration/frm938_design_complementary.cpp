// Tab 5 of SSTab1: the complementary information on SSTab4: investments,
// accountant and representative; the partners; the two annex registers.
#include <string>

#include "declaration/frm938_design_builder.h"
#include "platform/forms/combo_box.h"

namespace declaration::design938 {

namespace {

// Page frames start below SSTab4's 720-twip header. The page height is 4800 - 780 - 60 = 3960
// twips.
constexpr int kPageTop = kComplementaryHeader + 60;
constexpr int kPageHeight = kInnerHeight - kPageTop - 60;

void generalInformation(Builder& b) {
    // Children name their container "frame1(5)": element 5 of the frame1 array added next.
    const char* f = "frame1(5)";
    b.add({"frame1", 5, "SSTab4", 0, 60, kPageTop, kPageWidth, kPageHeight, -1, ""});
    // half = (9165 - 180) / 2 = 4492, so the left column spans 60 to 4552 and the right one starts
    // at 4612.
    const int half = (kPageWidth - 180) / 2;   // two columns of frames
    const int right = 120 + half;

    // The accountant.
    b.frame("FraContador", f, -1, 60, 120, half, 2250, "Datos del Contador");
    b.text("FraContador", -1, 120, 300, 900, 255, "Apellidos :");
    b.add({"TxtNombreA", -1, "FraContador", -1, 1080, 255, half - 1200, 285, kNext, nullptr,
           {.maxLength = 15}});
    b.text("FraContador", -1, 120, 630, 900, 255, "Nombres :");
    b.add({"TxtNombreN", -1, "FraContador", -1, 1080, 585, half - 1200, 285, kNext, nullptr,
           {.maxLength = 15}});
    b.text("FraContador", -1, 120, 930, 2280, 435,
           "Código de zona de la colegiatura o registro :");
    b.boxNumber(209, "FraContador", -1, 2340, 960);
    b.add({"CmbZona", -1, "FraContador", -1, 2760, 915, half - 2880, 315, kNext, nullptr,
           {.style = forms::vbComboDropdownList}});
    // Box 209 shares the zone list's place and has no focus stop (-1), so only the list is in the
    // focus order.
    b.box(209, "FraContador", -1, 2760, 915, 600, 285, -1);
    const BoxColumns accountant{.caption = 120, .captionWidth = 1080, .number = 1200, .box = 1620,
                         .boxWidth = 1500};
    // The three boxes stand at 1320, 1620 and 1920, inside the 2250-high frame.
    b.boxLines("FraContador", -1, accountant, 1320, 300,
               {{208, "RUC"}, {211, "C. P. C.  Nro."}, {212, "I. C. P.  Nro."}});

    // The legal representative.
    b.frame("FraRepLegal", f, -1, 60, 2400, half, 1560, "Datos del Representante Legal");
    b.text("FraRepLegal", -1, 120, 300, 780, 255, "Tip. Doc. :");
    b.boxNumber(225, "FraRepLegal", -1, 900, 300);
    b.add({"cboTipDocRepLegal", -1, "FraRepLegal", -1, 1320, 255, half - 1440, 315, kNext,
           nullptr, {.style = forms::vbComboDropdownList}});
    b.box(225, "FraRepLegal", -1, 1320, 255, 600, 285, -1);
    b.text("FraRepLegal", -1, 120, 645, 1800, 255, "Número de Documento :");
    b.boxNumber(226, "FraRepLegal", -1, 1920, 645);
    b.box(226, "FraRepLegal", -1, 2340, 600, 1500, 285);
    b.text("FraRepLegal", -1, 120, 960, 900, 255, "Apellidos :");
    b.add({"txtApellidoRL", -1, "FraRepLegal", -1, 1080, 915, half - 1200, 285, kNext, nullptr,
           {.maxLength = 15}});
    b.text("FraRepLegal", -1, 120, 1275, 900, 255, "Nombres :");
    b.add({"txtNombreRL", -1, "FraRepLegal", -1, 1080, 1230, half - 1200, 285, kNext, nullptr,
           {.maxLength = 15}});

    // Investments: a total, then two beneficiaries (RUC and amount) each.
    const BoxColumns total{.caption = 120, .captionWidth = 2280, .number = 2400,
                           .box = 2820, .boxWidth = half - 2940};
    const BoxColumns pair{.caption = 120, .captionWidth = 0, .number = 120, .box = 540,
                          .boxWidth = 1380, .twinNumber = 2400, .twinBox = 2820};
    // Each investment frame holds a total line, then two pair lines. Pair line one holds ruc1 left
    // and amount1 as its twin, so the agrarian frame puts 203 beside 205 and 204 beside 206.
    struct Investment {
        const char* frame;
        const char* caption;
        int top, total, ruc1, amount1, ruc2, amount2;
    };
    for (const Investment& i :
         {Investment{"FraInvAgraria", "Inversión en el sector agrario", 120, 201, 203, 205, 204,
                     206},
          Investment{"FraInvAmazonia", "Inversión en la Amazonía", 1680, 230, 231, 234, 232,
                     235}}) {
        // The frames run 120 to 1620 and 1680 to 3180. FraIngresos then ends at 3240 + 720 = 3960,
        // exactly the page height.
        b.frame(i.frame, f, -1, right, i.top, half, 1500, i.caption);
        b.boxLines(i.frame, -1, total, 270, 300, {{i.total, "TOTAL INVERSION"}});
        b.text(i.frame, -1, 540, 600, 1380, 255, "RUC", {.alignment = forms::Alignment::Center});
        b.text(i.frame, -1, 2820, 600, half - 2940, 255, "MONTO",
               {.alignment = forms::Alignment::Center});
        // The pair columns have no caption, so only number and box are placed: left at 120/540,
        // twin at 2400/2820, with 1380-wide boxes.
        b.boxLines(i.frame, -1, pair, 870, 330,
                   {{i.ruc1, nullptr, i.amount1}, {i.ruc2, nullptr, i.amount2}});
    }
    b.frame("FraIngresos", f, -1, right, 3240, half, 720, "Ingresos Anuales Atribuidos");
    b.boxLines("FraIngresos", -1, total, 300, 300, {{215, "Total de ingresos anuales"}});
}

void partners(Builder& b) {
    const char* f = "frame1(8)";
    b.add({"frame1", 8, "SSTab4", 1, 60, kPageTop, kPageWidth, 3180, -1, ""});
    b.text(f, -1, 780, 600, 585, 435, "Tipo de Socio", {.alignment = forms::Alignment::Center});
    // Kept 120 twips in from either end of its column: in a full-width label
    // the first line ran into "Tipo de" of the column beside it.
    b.text(f, -1, 1500, 600, 2445, 435, "Apellidos y Nombres, Denominación  o Razón Social",
           {.alignment = forms::Alignment::Center});
    // FraSoc00 is the 4740-wide region that holds the detail columns.
    b.add({"FraSoc00", -1, f, -1, 4080, 360, 4740, 2535, -1, "", {.borderStyle = 0}});

    // The detail columns, page 1 of the scroll bar: document and birth date
    // shown, the others waiting at the left edge.
    struct Column {
        const char* name;
        int left, width;
        bool visible;
        const char* caption;
        int captionWidth = 0;  // 0: the column's width less its margins
    };
    const Column columns[] = {
        {"fraSoc01", 0, 3255, true, nullptr},
        {"fraSoc02", 3120, 1620, true, "Fecha de nacimiento"},
        {"fraSoc03", 0, 3855, false, "País de Residencia"},
        // Paged to 3870 in a region 4740 wide, the column shows its first 870
        // twips: the caption is centred in what is on show.
        {"fraSoc04", 0, 1035, false, "% Particip. sobre el capital", 810},
        {"fraSoc05", 0, 1635, false, "Fecha en que se constituye como socio"},
    };
    for (const Column& c : columns) {
        b.add({c.name, -1, "FraSoc00", -1, c.left, 0, c.width, 2475, -1, "",
               {.visible = c.visible, .borderStyle = 0}});
        if (c.caption)
            b.text(c.name, -1, 60, 120, c.captionWidth ? c.captionWidth : c.width - 120, 630,
                   c.caption, {.alignment = forms::Alignment::Center});
    }
    b.text("fraSoc01", -1, 60, 300, 1560, 435, "Tipo de Documento",
           {.alignment = forms::Alignment::Center});
    b.text("fraSoc01", -1, 1680, 300, 1515, 435, "Numero de Doc.",
           {.alignment = forms::Alignment::Center});

    // Row k of every column stands at the partner's line.
    const auto rowTop = [](int k) { return 1260 + 300 * k; };
    const auto columnRowTop = [&](int k) { return rowTop(k) - 360; };
    // Row order gives the focus order: type list, name, document type, document number, then birth
    // date, for each partner in turn.
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        b.boxNumber(240 + k, f, -1, 405, rowTop(k) + 30);
        b.add({b.keep("cboTipoSocio" + std::to_string(240 + k)), -1, f, -1, 780, rowTop(k),
               585, 315, kNext, nullptr, {.style = forms::vbComboDropdownList}});
        b.box(240 + k, f, -1, 780, rowTop(k), 585, 285, -1);
        b.add({"TxtAccion", 10 + k, f, -1, 1380, rowTop(k), 2685, 285, kNext, nullptr,
               {.backColor = kWhite}});
        // The number box ends where the birth-date column, laid over this one
        // from 3120, begins: an 11-digit number shows whole.
        b.add({b.keep("CmbTipDoc" + std::to_string(245 + k)), -1, "fraSoc01", -1, 60,
               columnRowTop(k), 1500, 315, kNext, nullptr, {.style = forms::vbComboDropdownList}});
        b.box(245 + k, "fraSoc01", -1, 60, columnRowTop(k), 600, 285, -1);
        b.boxNumber(250 + k, "fraSoc01", -1, 1590, columnRowTop(k) + 30);
        // The number box runs from 1995 to 3120, where fraSoc02 begins.
        b.box(250 + k, "fraSoc01", -1, 1995, columnRowTop(k), 1125, 285);
        b.boxNumber(255 + k, "fraSoc02", -1, 0, columnRowTop(k) + 30);
        b.add({b.keep("MaskEdBox" + std::to_string(1 + k)), -1, "fraSoc02", -1, 390,
               columnRowTop(k), 1170, 285, kNext, nullptr, {.maxLength = 10, .mask = "##/##/####"}});
        // The white box left of the row comes after it: SSTab4 hands the
        // focus to the first type list, and no stop may lie between them.
        b.box(k, f, -1, 120, rowTop(k), 285, 285);
    }
    // The bar stands between the rows and the columns it pages in.
    b.add({"HScrollSocios", -1, f, -1, 4020, 2760, 4755, 255, kNext, nullptr,
           {.min = 1, .max = 4, .smallChange = 1, .largeChange = 1}});
    // These are the hidden columns' fields: country list 260 + k, disabled txtPais k,
    // participation box 265 + k, and the date in MaskEdBox6 to MaskEdBox10.
    for (int k = 0; k < 5; ++k) {
        b.boxNumber(260 + k, "fraSoc03", -1, 0, columnRowTop(k) + 30);
        b.add({b.keep("cboPais" + std::to_string(260 + k)), -1, "fraSoc03", -1, 390,
               columnRowTop(k), 1380, 315, kNext, nullptr, {.style = forms::vbComboDropdownList}});
        b.box(260 + k, "fraSoc03", -1, 390, columnRowTop(k), 600, 285, -1);
        b.add({"txtPais", k, "fraSoc03", -1, 1830, columnRowTop(k), 1965, 285, kNext, nullptr,
               {.backColor = forms::kButtonFace, .enabled = false}});
        b.boxNumber(265 + k, "fraSoc04", -1, 0, columnRowTop(k) + 30);
        b.box(265 + k, "fraSoc04", -1, 390, columnRowTop(k), 585, 285);
        b.boxNumber(270 + k, "fraSoc05", -1, 0, columnRowTop(k) + 30);
        b.add({b.keep("MaskEdBox" + std::to_string(6 + k)), -1, "fraSoc05", -1, 390,
               columnRowTop(k), 1170, 285, kNext, nullptr, {.maxLength = 10, .mask = "##/##/####"}});
    }
}

// Each register page holds a hidden data control and a grid with a focus stop. frm938OwnRows
// places its three buttons just after each grid's TabIndex.
void registers(Builder& b) {
    b.add({"Frame2", -1, "SSTab4", 2, 60, kPageTop, kPageWidth, kPageHeight, -1, ""});
    b.add({"dtaPerdidaTributaria", -1, "Frame2", -1, 120, 3480, 1215, 300, -1, nullptr,
           {.visible = false}});
    b.add({"grdPerdidaTributaria", -1, "Frame2", -1, 120, 240, 6600, 3000, kNext});

    b.add({"Frame3", -1, "SSTab4", 3, 60, kPageTop, kPageWidth, kPageHeight, -1, ""});
    b.text("Frame3", -1, 120, 180, 4200, 255, "Ingresar datos de los no domiciliados :");
    b.add({"dtaNoDomiciliados", -1, "Frame3", -1, 120, 3480, 1215, 300, -1, nullptr,
           {.visible = false}});
    // The grid is 9165 - 240 = 8925 wide, leaving a 120-twip margin on each side.
    b.add({"grdGastos", -1, "Frame3", -1, 120, 480, kPageWidth - 240, 2400, kNext});
    b.text("Frame3", -1, 4200, 3030, 2400, 255, "Total sujeto a Retención :",
           {.alignment = forms::Alignment::Right});
    // The totals are locked and outside the focus order (tabStop false, TabIndex -1).
    b.add({"txtTotalSujeto", -1, "Frame3", -1, 6720, 2985, 1800, 285, -1, nullptr,
           {.backColor = kGrey, .locked = true, .tabStop = false,
            .alignment = forms::Alignment::Right}});
    b.text("Frame3", -1, 4200, 3360, 2400, 255, "Total no sujeto a Retención :",
           {.alignment = forms::Alignment::Right});
    b.add({"txtTotalNoSujeto", -1, "Frame3", -1, 6720, 3315, 1800, 285, -1, nullptr,
           {.backColor = kGrey, .locked = true, .tabStop = false,
            .alignment = forms::Alignment::Right}});
}

}  // namespace

// SSTab4 sits on SSTab1's tab 5. The order of the three calls fixes their row order and therefore
// their focus numbers.
void addComplementary(Builder& b) {
    b.add({"SSTab4", -1, "SSTab1", 5, kInnerLeft, kInnerTop, kInnerWidth, kInnerHeight, kNext,
           nullptr,
           {.tabs = 4, .tabsPerRow = 4,
            .tabCaptions = "I&nformación General|Información principales s&ocios|"
                           "Pérdida tributaria compensable de Ejercicios anteriores|"
                           "Gastos realizados con no domiciliados deducibles de la Renta Neta "
                           "Imponib.",
            .tabHeight = kComplementaryHeader}});
    generalInformation(b);
    partners(b);
    registers(b);
}

}  // namespace declaration::design938
