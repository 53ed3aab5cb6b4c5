// Tab 0 of SSTab1: the identification, on the three tabs of SSTab2.
#include "declaration/frm938_design_builder.h"

namespace declaration::design938 {

namespace {

// Every page's first frame starts 60 below the inner tab strip (kInnerHeader), so the frames on
// all three SSTab2 tabs line up at the same top.
constexpr int kPageTop = kInnerHeader + 60;

// A yes/no pair: index 0 at `left`, index 1 beside it.
void yesNo(Builder& b, const char* name, const char* container, int left, int top,
           const char* caption0 = "No", const char* caption1 = "Si", int width = 735,
           Props props = {}) {
    // Both buttons share one name and differ only by index, which is how applyLoadedChoices
    // reaches them as buttons[0] and buttons[1]. The second starts width + 120 to the right: with
    // the default 735 at left 6720, "Si" starts at 7575.
    b.add({name, 0, container, -1, left, top, width, 255, kNext, caption0, props});
    b.add({name, 1, container, -1, left + width + 120, top, width, 255, kNext, caption1, props});
}

// Tab 0 of SSTab2 holds two stacked frames. The rectification frame starts 1740 below kPageTop,
// which is the taxpayer frame's 1680 plus a 60 gap.
void generalData(Builder& b) {
    // Basic data of the taxpayer.
    b.add({"Frame11", -1, "SSTab2", 0, 60, kPageTop, kPageWidth, 1680, -1,
           "Datos básicos del Contribuyente"});
    // Inputs are passed kNext, while frames and plain captions are passed -1 in the same position.
    b.text("Frame11", -1, 120, 360, 735, 255, "RUC :");
    b.add({"TxtNumRuc", -1, "Frame11", -1, 900, 310, 1370, 315, kNext, nullptr,
           {.maxLength = 11, .alignment = forms::Alignment::Right}});
    b.text("Frame11", -1, 120, 780, 1080, 255, "Razón Social :");
    b.add({"TxtRazon", -1, "Frame11", -1, 1260, 735, 6360, 315, kNext});
    b.text("Frame11", -1, 120, 1200, 1080, 255, "Teléfono :");
    // Unlike the other box numbers on these tabs, this one passes its caption "028" explicitly.
    b.boxNumber(28, "Frame11", -1, 1260, 1200, "028");
    b.add({"TxtTelefono", -1, "Frame11", -1, 1680, 1155, 1215, 315, kNext, nullptr,
           {.maxLength = 7, .alignment = forms::Alignment::Right}});

    // Rectification.
    b.add({"Frame17", -1, "SSTab2", 0, 60, kPageTop + 1740, kPageWidth, 1320, -1,
           "Rectificatoria"});
    // Label1 is one control array spread over many frames, and its indices in this file are all
    // distinct. applyLoadedChoices relies on this, because it addresses Label1[9] directly.
    b.add({"Label1", 11, "Frame17", -1, 120, 330, 6255, 255, -1,
           "¿La presente declaración rectifica o sustituye a otra?"});
    // The pair starts at 6720, the same left as TxtNumOrden below, so the answers and the order
    // number form one column.
    yesNo(b, "OptRectifica", "Frame17", 6720, 330);
    b.add({"Label1", 10, "Frame17", -1, 120, 720, 6255, 435, -1,
           "Registre el número asignado por ZOLAN a la declaración que desea rectificar o "
           "sustituir :",
           {.wordWrap = true}});
    // Created disabled. The nesting container is a plain name here; the tab index -1 is used for
    // every container that is not SSTab2.
    b.add({"TxtNumOrden", -1, "Frame17", -1, 6720, 750, 1335, 315, kNext, nullptr,
           {.enabled = false, .maxLength = 8, .alignment = forms::Alignment::Right}});
}

// Tab 1 is laid out in two columns. The agrarian and exoneration frames stack on the left, and the
// domicile and stability frames stack on the right.
void exonerations(Builder& b) {
    // The right column starts at 4620, 60 past the left column's edge at 60 + 4500. Its width of
    // kPageWidth - 4560 ends it at kPageWidth + 60, where the full-width frames of the other tabs
    // end. Each left frame below its neighbour starts after that frame's height plus 60. For
    // example, the exoneration frame starts at 1920 + 60 = 1980.
    const int left = 60, right = 4620, leftWidth = 4500, rightWidth = kPageWidth - 4560;

    // Agrarian-sector law.
    b.add({"Frame15", -1, "SSTab2", 1, left, kPageTop, leftWidth, 1920, -1,
           "Ley de Promoción Agraria"});
    b.add({"Label1", 6, "Frame15", -1, 120, 270, 4260, 435, -1,
           "¿Está acogido a la Ley de Promoción al Sector Agrario Ley 26865?",
           {.wordWrap = true}});
    // The answer pair is indented to 600, under the question's wrapped two-line caption.
    yesNo(b, "OptAgraria", "Frame15", 600, 750);
    // Label1[9] and MkePeriodo are greyed by applyLoadedChoices when the stored rectification flag
    // is "0", the variant sets rectifyNoGreysDate, and neither agrarian answer is selected.
    b.add({"Label1", 9, "Frame15", -1, 120, 1080, 4260, 435, -1,
           "Registre la fecha de presentación del formulario 4713 (dd/mm/aaaa) :",
           {.wordWrap = true}});
    b.boxNumber(200, "Frame15", -1, 120, 1560);
    // The mask "##/##/####" is eight digits and two slashes. That is the 10 characters maxLength
    // allows, and it matches the dd/mm/aaaa the caption asks for.
    b.add({"MkePeriodo", -1, "Frame15", -1, 600, 1515, 1215, 315, kNext, nullptr,
           {.backColor = kGrey, .maxLength = 10, .mask = "##/##/####"}});

    // Exoneration.
    b.add({"Frame12", -1, "SSTab2", 1, left, kPageTop + 1980, leftWidth, 2160, -1,
           "Exoneración"});
    b.add({"Label1", 7, "Frame12", -1, 120, 270, 4260, 435, -1,
           "¿Está exonerado totalmente del Impuesto a la Renta por alguna norma legal?",
           {.wordWrap = true}});
    // The stored flag sResp803 selects one of these buttons when a declaration is loaded.
    yesNo(b, "OptTipoCont", "Frame12", 600, 750);
    b.add({"Label1", 28, "Frame12", -1, 120, 1170, 2640, 255, -1, "Base Legal :"});
    b.boxNumber(210, "Frame12", -1, 2700, 1170);
    // Both order-number fields of this frame start grey and disabled. They are right-aligned in
    // the same 3120 column, beside boxes 210 and 220 at 2700.
    b.add({"TxtBaseLegal", -1, "Frame12", -1, 3120, 1125, 1260, 315, kNext, nullptr,
           {.backColor = kGrey, .enabled = false, .maxLength = 12,
            .alignment = forms::Alignment::Right}});
    b.add({"Label1", 15, "Frame12", -1, 120, 1560, 2520, 435, -1,
           "Número de orden del formulario 2847 :", {.wordWrap = true}});
    b.boxNumber(220, "Frame12", -1, 2700, 1620);
    b.add({"TxtNumOrdenF2847", -1, "Frame12", -1, 3120, 1575, 1260, 315, kNext, nullptr,
           {.backColor = kGrey, .enabled = false, .maxLength = 8,
            .alignment = forms::Alignment::Right}});

    // Domicile condition.
    b.add({"Frame8", -1, "SSTab2", 1, right, kPageTop, rightWidth, 720, -1,
           "Condición de domicilio"});
    // Wider captions are passed, so the width is 1695. The "Domiciliado" button then starts at 240
    // + 1695 + 120 = 2055.
    yesNo(b, "OptDomiciliado", "Frame8", 240, 330, "No Domiciliado", "Domiciliado", 1695);

    // Stability agreements.
    b.add({"Frame14", -1, "SSTab2", 1, right, kPageTop + 780, rightWidth, 3360, -1,
           "Convenio de Estabilidad"});
    b.add({"Label1", 4, "Frame14", -1, 120, 300, 4305, 255, -1,
           "¿Posee uno o más de estos convenios?                "});
    b.add({"Label10", -1, "Frame14", -1, 240, 630, 4185, 435, -1,
           "- Contratos de licencia de  exploración y explotación  de hidrocarburos",
           {.wordWrap = true}});
    // The three lblCE captions sit 300 apart (1110, 1410, 1710) under the hydrocarbons caption.
    // The answers follow at 2100.
    b.add({"lblCE", 0, "Frame14", -1, 240, 1110, 4185, 255, -1,
           "- Estabilidad tributaria                  "});
    b.add({"lblCE", 1, "Frame14", -1, 240, 1410, 4185, 255, -1,
           "- Garantías y medidas de  promoción a la inversión", {.wordWrap = true}});
    b.add({"lblCE", 2, "Frame14", -1, 240, 1710, 4185, 255, -1,
           "- Estabilidad jurídica                         "});
    // Loading a declaration selects from this pair by flag sResp804.
    yesNo(b, "OptConvEstab", "Frame14", 600, 2100);
    b.add({"Label1", 5, "Frame14", -1, 120, 2580, 2520, 435, -1,
           "Número de orden del formulario 2561 :", {.wordWrap = true}});
    b.boxNumber(224, "Frame14", -1, 2700, 2640);
    b.add({"TxtNumOrdenF2561", -1, "Frame14", -1, 3120, 2595, 1260, 315, kNext, nullptr,
           {.backColor = kGrey, .enabled = false, .maxLength = 8,
            .alignment = forms::Alignment::Right}});
}

// half = (kPageWidth - 60) / 2. The left frame starts at 60 and the right one at 120 + half, so
// there is a 60 gap and the right edge lands at 120 + 2·half, which is kPageWidth + 60 when
// kPageWidth - 60 is even.
void amazonia(Builder& b) {
    const int half = (kPageWidth - 60) / 2;

    // Amazonia law.
    b.add({"Frame19", -1, "SSTab2", 2, 60, kPageTop, half, 1680, -1,
           "Acogimiento a la Ley de la Amazonia"});
    // Six lines at the dialog font: from just under the frame's caption to the answers.
    b.add({"Label1", 12, "Frame19", -1, 120, 195, half - 240, 1170, -1,
           "¿Realiza principalmente las actividades agropecuaria, acuicultura, pesca, turismo, "
           "o actividades manufactureras vinculadas al procesamiento, transformación y "
           "comercialización de productos primarios provenientes de estas actividades, o a la "
           "transformación o extracción forestal?",
           {.wordWrap = true}});
    // Both Amazonia question pairs sit at top 1365, so the answers line up across the two
    // side-by-side frames.
    yesNo(b, "OptLeyAmazonia", "Frame19", 600, 1365);

    // Located in the Amazonia.
    b.add({"Frame21", -1, "SSTab2", 2, 120 + half, kPageTop, half, 1680, -1,
           "Contribuyentes ubicados en la Amazonia"});
    b.add({"Label1", 17, "Frame21", -1, 120, 210, half - 240, 1140, -1,
           "¿Se dedica a la actividad de comercio y ha reinvertido no menos del 30% de su renta "
           "neta en obras de infraestructura y/o adquisición de bienes de capital orientadas a "
           "incrementar el nivel de producción?",
           {.wordWrap = true}});
    yesNo(b, "OptUbicAmazonia", "Frame21", 600, 1365);

    // The regime: fiscal domicile, registry and fixed assets.
    b.add({"Frame20", -1, "SSTab2", 2, 60, kPageTop + 1740, kPageWidth, 2460, -1,
           "Regimen de Amazonía"});
    // Frame28 and Frame22/Frame23 are nested inside Frame20, so their left and top count from
    // Frame20's corner and not from the tab page.
    b.add({"Frame28", -1, "Frame20", -1, 60, 210, 4020, 2250, -1, "Domicilio Fiscal"});
    b.add({"Label1", 13, "Frame28", -1, 120, 240, 3780, 630, -1,
           "¿Su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar "
           "donde tiene su administración y contabilidad?",
           {.wordWrap = true}});
    yesNo(b, "OptDomFiscal", "Frame28", 600, 900);
    // This captionless inner frame groups the zone choice with the Ubigeo button and field inside
    // the fiscal-domicile frame.
    b.add({"Frame29", -1, "Frame28", -1, 60, 1170, 3900, 1020, -1, ""});
    b.add({"Label1", 14, "Frame29", -1, 120, 150, 3660, 435, -1,
           "Señale la Zona a la que corresponde la ubicación de su domicilio",
           {.wordWrap = true}});
    // With width 855, "Zona 2" starts at 120 + 855 + 120 = 1095. That leaves room for CmdZona1 at
    // 2040.
    yesNo(b, "OptZona", "Frame29", 120, 660, "Zona 1", "Zona 2", 855);
    // Created disabled. applyLoadedChoices enables it when a stored zone flag of "0" or "1" is
    // applied and the variant sets zoneEnablesUbigeo.
    b.add({"CmdZona1", -1, "Frame29", -1, 2040, 600, 780, 315, kNext, "Ubigeo",
           {.enabled = false}});
    b.add({"TxtUbigeo", -1, "Frame29", -1, 2940, 600, 855, 315, kNext, nullptr,
           {.backColor = kGrey, .enabled = false}});

    // The right column starts at 4140, just past Frame28's right edge at 60 + 4020 = 4080. Its
    // width ends it at kPageWidth - 60, inside Frame20, which is kPageWidth wide.
    const int right = 4140, rightWidth = kPageWidth - 4200;
    b.add({"Frame22", -1, "Frame20", -1, right, 210, rightWidth, 870, -1,
           "Registros Publicos"});
    // Each row pairs a Label1 index and caption with the name of its input field and a box number.
    struct Registry {
        int label;
        const char* caption;
        const char* field;
        int box;
    };
    const Registry registry[] = {{20, "Oficina Registral", "TxtOfReg", 280},
                                 {18, "Tomo o Ficha", "TxtFicha", 281},
                                 {19, "Folio", "TxtFolio", 282},
                                 {22, "Asiento", "TxtAsiento", 283}};
    for (int i = 0; i < 4; ++i) {
        const Registry& r = registry[i];
        // The four entries fill a 2×2 grid: i=0 at (120,240), i=1 at (2520,240), i=2 at (120,540),
        // i=3 at (2520,540). Each caption sits 30 lower than its field, and the field starts at x
        // + 1230, just past the 1215-wide caption.
        const int x = i % 2 == 0 ? 120 : 2520, y = i < 2 ? 240 : 540;
        b.add({"Label1", r.label, "Frame22", -1, x, y + 30, 1215, 255, -1, r.caption});
        b.add({r.field, -1, "Frame22", -1, x + 1230, y, 1140, 285, kNext, nullptr,
               {.backColor = kWhite, .maxLength = 15, .alignment = forms::Alignment::Right}});
    }

    // This frame starts at 1110, which is the registry frame's 210 + 870 plus a gap of 30.
    b.add({"Frame23", -1, "Frame20", -1, right, 1110, rightWidth, 1350, -1, "Activos Fijos"});
    b.add({"Label1", 24, "Frame23", -1, 120, 240, 3180, 435, -1,
           "Monto de activos fijos al 31/12/2000 ubicados en la Amazonia :",
           {.wordWrap = true}});
    b.boxNumber(223, "Frame23", -1, 3240, 270);
    b.add({"TxtActFijAmazonia", -1, "Frame23", -1, 3660, 225, 1200, 285, kNext, nullptr,
           {.backColor = kWhite, .maxLength = 12, .alignment = forms::Alignment::Right}});
    // The width rightWidth - 240 keeps a 120 margin on both sides of the frame for the wrapped
    // reminder.
    b.add({"Label1", 23, "Frame23", -1, 120, 690, rightWidth - 240, 600, -1,
           "Recuerde que en la amazonia debe encontrarse como minimo el 70% de sus activos "
           "fijos. Dentro de este porcentaje, debe encontrarse la totalidad de los medios de "
           "producción",
           {.wordWrap = true}});
}

}  // namespace

// SSTab2 is added first, on tab 0 of SSTab1, and then each page fills the SSTab2 tab given in its
// frames' fourth field: 0, 1 and 2 in that order.
void addIdentification(Builder& b) {
    b.add({"SSTab2", -1, "SSTab1", 0, kInnerLeft, kInnerTop, kInnerWidth, kInnerHeight, kNext,
           nullptr,
           {.tabs = 3, .tabsPerRow = 3,
            .tabCaptions = "&Datos Generales|&Exoneración, Convenios, Otros|"
                           "Régimen de la &Amazonía y Frontera",
            .tabHeight = kInnerHeader}});
    generalData(b);
    exonerations(b);
    amazonia(b);
}

}  // namespace declaration::design938
