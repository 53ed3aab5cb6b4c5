#include "printout/frm_v_previa.h"

#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "printout/non_domiciled_breaks.h"

namespace printout {

namespace {

using forms::design::Row;

constexpr forms::Color kGrey = 0x00808080;
constexpr forms::Color kPageBack = 0x00FFFFC0;
constexpr forms::Color kSystemColour0B = 0x8000000B;

const forms::design::Window kWindow{
    .caption = "Vista Preliminar del Impuesto a la Renta", .width = 9510, .height = 6345,
    .borderStyle = forms::vbFixedSingle, .minButton = false, .maxButton = false};

const forms::design::Props kPage{.backColor = kPageBack, .autoRedraw = true};

// The pages stand in picFondo, which shows the part of the page shown that
// the scroll bars leave in view. txtPag stays within the toolbar's height.
const Row kFrmVPrevia[] = {
//   name         idx  container   tab  left   top  width  height tabIx caption
    {"picFondo",   -1, "",          -1,    0,    0,  9252,  5760,   0, nullptr,
     {.backColor = kGrey}},
    {"picPrevia",   0, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   1, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   2, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   3, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   4, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   5, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   6, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   7, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   8, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",   9, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",  10, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"picPrevia",  11, "picFondo",  -1,    0,    0, 11175, 15900,  -1, nullptr, kPage},
    {"vsbPic",     -1, "",          -1, 9260,    0,   235,  5772,   1, nullptr,
     {.min = 0, .max = 10000, .smallChange = 500, .largeChange = 500}},
    {"hsbPrevia",  -1, "",          -1,    0, 5760,  9252,   255,   2, nullptr,
     {.min = 0, .max = 2000, .smallChange = 200, .largeChange = 200}},
    {"imlPrevio",  -1, "",          -1,    0,    0,   480,   480,  -1},
    {"tlbPrevia",  -1, "",          -1,    0, 5985,  9510,   360,  -1},
    {"txtPag",     -1, "tlbPrevia", -1, 7200,   50,   615,   255,   3, nullptr,
     {.backColor = kSystemColour0B, .locked = true, .borderStyle = 0,
      .toolTip = "Número de Paginas"}},
};

// The toolbar: a blank whose width the window sets, then four picture buttons.
struct Button {
    const char* image;     // picture of the program's resources; "" for the blank
    const char* tooltip;
};
constexpr Button kButtons[] = {
    {"", ""},
    {"previa_anterior", "Pag Anterior"},
    {"previa_siguiente", "Pag Sgt"},
    {"imprimir", "Imprimir"},
    {"salir", "Salir"},
};

}  // namespace

frmVPrevia::frmVPrevia(forms::Platform& platform, core::AppState& state, ReportPages pages)
    : Form(platform, "frmVPrevia"),
      PrintJob(PrintQueries(state), state),
      state_(state),
      pages_(std::move(pages)) {
    forms::design::apply(*this, kWindow, kFrmVPrevia);
    imlPrevio.setImageSize(16, 16);
    for (const Button& b : kButtons)
        if (*b.image) imlPrevio.add(std::string(":/decl938/") + b.image + ".svg", b.image);
    tlbPrevia.setAlign(forms::Align::Bottom);
    tlbPrevia.setImageList(&imlPrevio);
    for (const Button& b : kButtons) {
        if (*b.image) {
            tlbPrevia.addButton(forms::ToolButton(imlPrevio.indexOf(b.image), b.tooltip, b.image));
        } else {
            forms::ToolButton blank;
            blank.style = forms::tbrPlaceholder;
            tlbPrevia.addButton(blank);
        }
    }
    line_.reserve(256);

    // The window system fires no Resize on a window of fixed size and no
    // Paint of the model: the window lays itself out once loaded, and again
    // whenever its size changes by code.
    Load = [this] {
        Form_Load();
        if (!isLoaded()) return;
        Form_Resize();
        Form_Paint();
    };
    Resize = [this] {
        Form_Resize();
        Form_Paint();
    };
    Paint = [this] { Form_Paint(); };
    vsbPic.Change = [this] { vsbPic_Change(); };
    hsbPrevia.Change = [this] { hsbPrevia_Change(); };
    tlbPrevia.ButtonClick = [this](int index) { tlbPrevia_ButtonClick(index); };
}

void frmVPrevia::Form_Load() {
    move(0, 100);
    iTamaLetra = 8;
    long long nonDomiciled = 0;
    try {
        const auto key = declarationKey(core::RucText::AsHeld);
        const db::Recordset rs =
            query("SELECT count(*) AS NoDomic FROM F938NODOMIC" + key.where() + " AND SEMANA=0",
                  key.values());
        if (!rs.eof()) nonDomiciled = rs["NoDomic"].integer();
    } catch (const vb::RuntimeError& e) {
        // Without the page count there is no preview to show.
        platform().msgBox(vb::DescribeError(e), forms::vbCritical);
        unload();
        return;
    }
    iTotalHojas = static_cast<int16_t>(extraNonDomiciledPages(nonDomiciled) + (bAnexo ? 8 : 5));
    txtPag.setText("1/" + std::to_string(iTotalHojas));
    sDestino = "Picprevia";
    pCargar();
    pMostrar(1);
}

void frmVPrevia::pMostrar(int16_t Nrohoja) {
    for (int i = 1; i <= 12; ++i) {
        forms::PictureBox& page = picPrevia[i - 1];
        if (i == Nrohoja) {
            page.move(0, 0);
            page.setVisible(true);
        } else {
            page.setVisible(false);
        }
    }
    // The page first, so that the scroll bars' Change moves the page just shown.
    iHojaActual = Nrohoja;
    vsbPic.setValue(0);
    hsbPrevia.setValue(0);
}

}  // namespace printout
