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
class frmVPrevia : public forms::Form, public core::FrmVPreviaContract, public PageOutput {
    // First, so that the members below can name its fields.
    PrintJob job_;

public:
    frmVPrevia(forms::Platform& platform, core::AppState& state, ReportPages pages);

    // The print job the pages are handed: the members below are its fields.
    PrintJob& job() { return job_; }

    // Filled from the opener's request (sNOrdenR by pConsulta).
    std::string& sRuc = job_.sRuc;
    std::string& sPeriodo = job_.sPeriodo;
    std::string& sRaSoc = job_.sRaSoc;
    std::string& sFormulario = job_.sFormulario;
    bool& bAnexo = job_.bAnexo;
    std::string& sCORREL = job_.sCORREL;
    std::string& sNOrdenR = job_.sNOrdenR;
    std::string& sControl = job_.sControl;
    int16_t iOpcion = 0;
    std::string sCodReporte;
    bool& bGl_recti = job_.bGl_recti;

    // The window's state.
    std::string sDestino;          // "Picprevia" or "IMPRIMIR", compared exactly
    int16_t& iTamaLetra = job_.iTamaLetra;  // body text size, 8
    int16_t iTotalHojas = 0;       // pages of the preview, 5 to 12
    int16_t iHojaActual = 0;       // page shown, 1-based
    int16_t& iUltimaHoja = job_.iUltimaHoja;  // index of the last declaration page (page 5 sets it)
    int16_t iArchivo = 0;          // file number of the open spool file

    // What pConsulta loads; empty texts in a fresh window.
    // Box n's stored text, n 1 to 899 (9 outside).
    const std::string& aCasilla(int n) const { return job_.aCasilla(n); }
    std::string& aCasilla(int n) { return job_.aCasilla(n); }
    std::string& sTelefono = job_.sTelefono;
    std::string& sCasilla802 = job_.sCasilla802;
    std::string& sCasilla803 = job_.sCasilla803;
    std::string& sCasilla804 = job_.sCasilla804;
    std::string& sCasilla807 = job_.sCasilla807;
    std::string& sCasilla809 = job_.sCasilla809;
    std::string& sCasilla810 = job_.sCasilla810;
    std::string& sCasilla811 = job_.sCasilla811;
    std::string& sCasilla815 = job_.sCasilla815;
    std::string& sCasilla816 = job_.sCasilla816;
    std::string& sCasilla860 = job_.sCasilla860;
    // Partner i's name, i 1 to 5 (9 outside).
    const std::string& sNombreSocio(int i) const { return job_.sNombreSocio(i); }
    std::string& sNombreSocio(int i) { return job_.sNombreSocio(i); }
    std::string& sNOrden = job_.sNOrden;
    std::string& sAnexo = job_.sAnexo;  // "128" or ""
    // The month factors of the box-128 annex page.
    std::array<vb::Currency, 15>& aFactor = job_.aFactor;

    // The payment data of page 3, read by fCargaPago.
    std::string& sCodBanco = job_.sCodBanco;
    std::string& sNroCheque = job_.sNroCheque;
    // Reads the declaration's header row; true when it holds a bank code.
    bool fCargaPago() { return job_.fCargaPago(); }
    // The short name of a bank of the bank list; "" for a code it lacks.
    std::string GetBanco(const std::string& pCodBanco) { return job_.GetBanco(pCodBanco); }

    // Shows page Nrohoja (1-based) alone, at the container's corner.
    void pMostrar(int16_t Nrohoja);
    // The page run in the current mode; reports its own failures.
    void pCargar();
    // Reads the declaration's box rows and the fields the pages print.
    void pConsulta() { job_.pConsulta(); }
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
    std::string line_;           // the spool line being built, reused
    std::string text_;           // a converted text element, reused
};

}  // namespace printout
