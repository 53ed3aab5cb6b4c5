#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "core/contratos_formularios.h"
#include "core/registrar_spool.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/currency.h"
#include "printout/comando.h"
#include "printout/paginas_reporte.h"

namespace core { struct AppState; }
namespace draw { class Surface; }

namespace printout {

// The report window: one preview or one print of one stored declaration.
// The page run draws every page through pImpritext, into the twelve page
// surfaces picPrevia (preview, "Picprevia") or onto the printer while it
// writes and registers the report spool file (print, "IMPRIMIR"). A print
// (pImprimir without showing) never loads the window.
class frmVPrevia : public forms::Form, public core::FrmVPreviaContrato {
public:
    frmVPrevia(forms::Platform& platform, core::AppState& state, PaginasReporte paginas);

    // Filled from the opener's request (sNOrdenR by pConsulta).
    std::string sRuc;
    std::string sPeriodo;
    std::string sRaSoc;
    std::string sFormulario;
    bool bAnexo = false;
    std::string sCORREL;
    std::string sNOrdenR;
    std::string sControl;
    int16_t iOpcion = 0;
    std::string sCodReporte;
    bool bGl_recti = false;

    // The window's state.
    std::string sDestino;          // "Picprevia" or "IMPRIMIR", compared exactly
    int16_t iTamaLetra = 0;        // body text size, 8
    int16_t iTotalHojas = 0;       // pages of the preview, 5 to 12
    int16_t iHojaActual = 0;       // page shown, 1-based
    int16_t iUltimaHoja = 0;       // index of the last declaration page (page 5 sets it)
    int16_t iArchivo = 0;          // file number of the open spool file

    // What pConsulta loads; empty texts in a fresh window.
    // Box n's stored text, n 1 to 899 (9 outside).
    const std::string& aCasilla(int n) const;
    std::string& aCasilla(int n);
    std::string sTelefono;
    std::string sCasilla802, sCasilla803, sCasilla804, sCasilla807, sCasilla809, sCasilla810,
        sCasilla811, sCasilla815, sCasilla816, sCasilla860;
    // Partner i's name, i 1 to 5 (9 outside).
    const std::string& sNombreSocio(int i) const;
    std::string& sNombreSocio(int i);
    std::string sNOrden;
    std::string sAnexo;            // "128" or ""
    // The month factors of the box-128 annex page (1 to 15 at 0 to 14),
    // which a month without a row leaves as the last page run had them.
    std::array<vb::Currency, 15> aFactor{};

    // The payment data of page 3, read by fCargaPago and kept for the
    // window's life: a later cash row leaves them as they were.
    std::string sCodBanco;
    std::string sNroCheque;
    // Reads the declaration's header row; true when it holds a bank code.
    bool fCargaPago();
    // The short name of a bank of the bank list; "" for a code it lacks.
    std::string GetBanco(const std::string& pCodBanco);

    // Shows page Nrohoja (1-based) alone, at the container's corner.
    void pMostrar(int16_t Nrohoja);
    // The page run in the current mode; reports its own failures.
    void pCargar();
    // Reads the declaration's box rows and the fields the pages print.
    void pConsulta();
    // Runs one print-out command; every failure reaches the caller.
    void pImpritext(const Comando& sComando);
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

    // The program state the pages read (the utilities, the database).
    core::AppState& estado() { return state_; }

    // The opener's request (core::ImprimirDeclaracion) fills the members
    // above, then the window previews or prints.
    void MostrarModal(const core::PreviewRequest& request) override;
    void pImprimir(const core::PreviewRequest& request) override;
    void MostrarModal() { showModal(); }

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
    draw::Surface& superficie(int16_t iHoja);
    draw::Surface& impresora();
    void abrirSpool(const Comando& sComando);
    // Puts the spool file in place and then lands its SPOOL row.
    void cerrarSpool();
    void escribirLinea();
    void correr(const std::function<void(frmVPrevia&)>& pagina);
    // pCargar's handler: drops the printer document, the spool file and the
    // SPOOL row of the run, then tells the user (naming the file or folder
    // a file's failure is about).
    void falloDeCarga(const std::exception& e);

    core::AppState& state_;
    PaginasReporte paginas_;
    std::array<std::string, 899> aCasilla_{};
    std::array<std::string, 5> sNombreSocio_{};
    bool spoolAbierto_ = false;   // this window's spool file is open under iArchivo
    // The print run's SPOOL row, not landed until its file is in place.
    std::optional<core::SpoolRegistration> registro_;
    bool usoImpresora_ = false;   // the run has drawn on the printer's document
    bool documentoTerminado_ = false;  // the run has ended its printer document
    std::string linea_;           // the spool line being built, reused
    std::string texto_;           // a converted text element, reused
};

}  // namespace printout
