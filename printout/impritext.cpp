// The command interpreter and the report spool file.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/registrar_spool.h"
#include "core/spool_text.h"
#include "platform/forms/platform.h"
#include "platform/vb/file_table.h"
#include "printout/frm_v_previa.h"

namespace printout {

namespace {

enum class Palabra { Otra, Cabecera, pPos, pPosVerti, pCuadro, pNuevaHoja, Fin };

// The command words, compared exactly; told apart by length first, since
// every command of a print is looked up.
Palabra palabraDe(const Elemento& e) {
    const auto* s = std::get_if<std::string>(&e);
    if (!s) return Palabra::Otra;  // a number or a Boolean reads as no word
    const std::string_view w = *s;
    switch (w.size()) {
        case 3: return w == "Fin" ? Palabra::Fin : Palabra::Otra;
        case 4: return w == "pPos" ? Palabra::pPos : Palabra::Otra;
        case 7: return w == "pCuadro" ? Palabra::pCuadro : Palabra::Otra;
        case 8: return w == "Cabecera" ? Palabra::Cabecera : Palabra::Otra;
        case 9: return w == "pPosVerti" ? Palabra::pPosVerti : Palabra::Otra;
        case 10: return w == "pNuevaHoja" ? Palabra::pNuevaHoja : Palabra::Otra;
        default: return Palabra::Otra;
    }
}

constexpr std::string_view kSinExtension = ".PRN";

}  // namespace

void frmVPrevia::pImpritext(const Comando& sComando) {
    const Palabra palabra = palabraDe(ElementoDe(sComando, 0));
    const bool imprimiendo = sDestino == "IMPRIMIR";
    switch (palabra) {
        case Palabra::Otra: return;
        case Palabra::Cabecera:
            if (imprimiendo) abrirSpool(sComando);
            return;
        case Palabra::pPos:
        case Palabra::pPosVerti: {
            // Converted in this order; a failure leaves no drawing and no line.
            const std::string& stexto = ATexto(ElementoDe(sComando, 3), texto_);
            const int16_t iHoja = AEntero16(ElementoDe(sComando, 6));
            const int16_t iTama = AEntero16(ElementoDe(sComando, 5));
            const bool bColo = ABooleano(ElementoDe(sComando, 4));
            const int16_t Y = AEntero16(ElementoDe(sComando, 2));
            const int16_t X = AEntero16(ElementoDe(sComando, 1));
            if (palabra == Palabra::pPos)
                pPos(X, Y, stexto, bColo, iTama, iHoja);
            else
                pPosVerti(X, Y, stexto, bColo, iTama, iHoja);
            if (!imprimiendo) return;
            linea_.clear();
            for (std::size_t i = 0; i <= 6; ++i) {
                if (i == 4)
                    linea_ += palabra == Palabra::pPos ? (bColo ? "TRUE" : "False")
                                                       : (bColo ? "true" : "false");
                else if (i == 3)
                    core::AppendSpoolText(stexto, linea_);
                else
                    AgregarElemento(sComando[i], linea_);
                linea_ += '|';
            }
            escribirLinea();
            return;
        }
        case Palabra::pCuadro: {
            const int16_t iHoja = AEntero16(ElementoDe(sComando, 5));
            const int16_t y2 = AEntero16(ElementoDe(sComando, 4));
            const int16_t x2 = AEntero16(ElementoDe(sComando, 3));
            const int16_t y1 = AEntero16(ElementoDe(sComando, 2));
            const int16_t x1 = AEntero16(ElementoDe(sComando, 1));
            pCuadro(x1, y1, x2, y2, iHoja);
            if (!imprimiendo) return;
            linea_.clear();
            for (std::size_t i = 0; i <= 5; ++i) {
                AgregarElemento(sComando[i], linea_);
                linea_ += '|';
            }
            escribirLinea();
            return;
        }
        case Palabra::pNuevaHoja:
            pNuevaHoja();
            if (!imprimiendo) return;
            linea_.clear();
            AgregarElemento(sComando[0], linea_);
            escribirLinea();
            return;
        case Palabra::Fin:
            if (imprimiendo) cerrarSpool();
            return;
    }
}

void frmVPrevia::abrirSpool(const Comando& sComando) {
    core::AppState& g = state_;
    // What runs that died left half written is of no use to anyone.
    vb::RemoveDeadTemporaries(g.gDirRpt);
    iArchivo = g.archivos.FreeFile();
    registro_.reset();
    registro_.emplace(sCodReporte, 6, sRuc);
    const std::string nombre = registro_->archivo();
    std::string_view trabajo = nombre;
    if (trabajo.ends_with(kSinExtension)) trabajo.remove_suffix(kSinExtension.size());
    platform().setPrintJobName(std::string(trabajo));
    // A long report: its lines are written in blocks, not one by one.
    g.archivos.Open(g.gDirRpt + "/" + nombre, vb::FileTable::Mode::Output, iArchivo,
                    vb::FileTable::Flush::WhenFull);
    spoolAbierto_ = true;
    linea_ = "<!nHojas!>";
    AgregarElemento(ElementoDe(sComando, 1), linea_);
    linea_ += "<!/nHojas!>";
    escribirLinea();
    g.archivos.PrintLine(iArchivo, "<!Color!> &H00FFFFC0&<!/Color!>");
    g.archivos.PrintLine(iArchivo, "<!Orientacion!> V<!/Orientacion!>");
}

void frmVPrevia::cerrarSpool() {
    spoolAbierto_ = false;
    const std::string ruta = state_.archivos.PathOf(iArchivo);
    state_.archivos.Close(iArchivo);
    if (!registro_) return;
    try {
        registro_->keep();
    } catch (const std::exception&) {
        // Without its row the file is no report of the register's.
        std::error_code ec;
        if (!ruta.empty()) std::filesystem::remove(ruta, ec);
        registro_.reset();
        throw;
    }
    registro_.reset();
}

void frmVPrevia::escribirLinea() { state_.archivos.PrintLine(iArchivo, linea_); }

}  // namespace printout
