#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "core/form_contracts.h"
#include "core/registrar_spool.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/currency.h"
#include "printout/command.h"
#include "printout/page_output.h"
#include "printout/print_job.h"
#include "printout/report_pages.h"

namespace core { struct AppState; }
namespace draw { class Surface; }

namespace printout {

// The report window: one preview or one print of one stored declaration.
// The page run draws every page through pImpritext, into the twelve page
// surfaces picPrevia (preview, "Picprevia") or onto the printer while it
// writes and registers the report spool file (print, "IMPRIMIR"). A print
// (pImprimir without showing) never loads the window.
class frmVPrevia : public forms::Form,
                   public core::FrmVPreviaContract,
                   public PageOutput,
                   public PrintJob {
public:
    frmVPrevia(forms::Platform& platform, core::AppState& state, ReportPages pages);

    // The print job the pages are handed: the window's members of the
    // declaration, the rows read for it and the run (sRuc, aCasilla,
    // iTamaLetra, fCargaPago, pConsulta...) are the job's.
    PrintJob& job() { return *this; }

    // The window's own, from the opener's request.
    int16_t iOpcion = 0;
    std::string sCodReporte;

    // The window's state.
    std::string sDestino;          // "Picprevia" or "IMPRIMIR", compared exactly
    int16_t iTotalHojas = 0;       // pages of the preview, 5 to 12
    int16_t iHojaActual = 0;       // page shown, 1-based
    int16_t iArchivo = 0;          // file number of the open spool file

    // Shows page Nrohoja (1-based) alone, at the container's corner.
    void pMostrar(int16_t Nrohoja);
    // The page run in the current mode; reports its own failures.
    void pCargar();
    // Runs one print-out command; every failure reaches the caller.
    void pImpritext(const Command& sComando) override;
    // The drawing primitives, on picPrevia(iHoja) in preview, else on the printer.
    void pPosVerti(int16_t X, int16_t Y, const std::string& stexto, bool bColo, int16_t iTama,
                   int16_t iHoja);
    void pPos(int16_t X, int16_t Y, const std::string& stexto, bool bColo, int16_t iTama,
              int16_t iHoja);
    void pCuadro(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t iHoja);
    void pNuevaHoja();
    // Fits the scroll ranges to the page shown and centres it.
    void pCuadre();
    // Prints: size 8, mode "IMPRIMIR", then the page run.
    void pImprimir();

    // The opener's request (core::ImprimirDeclaracion) fills the members
    // above, then the window previews or prints.
    void openModal(const core::PreviewRequest& request) override;
    void pImprimir(const core::PreviewRequest& request) override;
    void openModal() { showModal(); }

    forms::PictureBox picFondo{*this, "picFondo"};
    forms::ControlArray<forms::PictureBox> picPrevia{*this, "picPrevia"};
    forms::ScrollBar vsbPic{*this, "vsbPic", forms::Orientation::Vertical};
    forms::ScrollBar hsbPrevia{*this, "hsbPrevia", forms::Orientation::Horizontal};
    forms::ImageList imlPrevio{*this, "imlPrevio"};
    forms::Toolbar tlbPrevia{*this, "tlbPrevia"};
    forms::TextBox txtPag{tlbPrevia, "txtPag"};

private:
    void Form_Load();
    void Form_Resize();
    void Form_Paint();
    void vsbPic_Change();
    void hsbPrevia_Change();
    void tlbPrevia_ButtonClick(int index);

    // The page a primitive draws on: picPrevia(iHoja) in preview (340 for
    // a missing page), the printer otherwise.
    draw::Surface& surface(int16_t iHoja);
    draw::Surface& printer();
    void openSpool(const Command& sComando);
    // Puts the spool file in place and then lands its SPOOL row.
    void closeSpool();
    void writeLine();
    void run(const PageProcedure& page);
    // pCargar's handler: drops the printer document, the spool file and the
    // SPOOL row of the run, then tells the user (naming the file or folder
    // a file's failure is about).
    void runFailed(const std::exception& e);

    core::AppState& state_;
    ReportPages pages_;
    bool spoolOpen_ = false;   // this window's spool file is open under iArchivo
    // The print run's SPOOL row, not landed until its file is in place.
    std::optional<core::SpoolRegistration> registration_;
    bool printerUsed_ = false;   // the run has drawn on the printer's document
    bool documentEnded_ = false;  // the run has ended its printer document
    // What the registration's settling removed of other registered reports,
    // said once the print is over, whichever way it ends.
    std::string settledLosses_;
    std::string line_;           // the spool line being built, reused
    std::string text_;           // a converted text element, reused
};

}  // namespace printout
