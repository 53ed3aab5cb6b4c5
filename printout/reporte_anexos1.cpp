// The annex pages of the box-103, 105 and 150 assistants.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/app_state.h"
#include "core/campo_texto.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "printout/anexos_textos.h"
#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/posicion16.h"
#include "printout/reporte_anexos.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr const char* kMascaraFila = "#,###,###,##0";
constexpr const char* kMascaraSuma = "#########0";
constexpr const char* kMascaraImporte = "###,###,###,##0";

// One section: its boxes, title and total label.
struct Seccion {
    int primera;
    int ultima;
    const char* titulo;
    const char* total;
    std::span<const FilaAnexo> (*filas)();
};

const Seccion kAdiciones{520, 545,
                         "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta"
                         " Imponible)",
                         "TOTAL ADICIONES", FilasAdiciones};
const Seccion kDeducciones{546, 552,
                           "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la"
                           " Renta Imponible)",
                           "TOTAL DEDUCCIONES", FilasDeducciones};
const Seccion kInversiones{553, 554,
                           "III.-  ASISTENTE DE LA CASILLA 150 (Inversiones en Sector Agrario y/o"
                           " Amazonía)",
                           "TOTAL CASILLA 150", FilasInversiones};

// Section I breaks its page after this row.
constexpr std::size_t kUltimaFilaPrimeraHoja = 19;

// The working state of one call, fresh each time.
class Anexos1 {
public:
    explicit Anexos1(frmVPrevia& v) : v_(v), g_(v.estado()) {}

    void correr() {
        iPagina_ = Pos16(v_.iUltimaHoja) + 1;
        xLinea_ = 350;
        xCuadro_ = 300;

        dSuma1_ = leer(kAdiciones);
        dibujar(kAdiciones, dSuma1_);
        xLinea_ += 540;
        xCuadro_ += 540;

        dSuma1_ = 0;
        dSuma2_ = leer(kDeducciones);
        dibujar(kDeducciones, dSuma2_);
        xLinea_ += 540;
        xCuadro_ += 540;

        dSuma2_ = leer(kInversiones);
        dibujar(kInversiones, dSuma2_);
    }

private:
    // Reads the section's rows into aMonto (emptied first) and returns
    // their total; the rows are read whole before anything is drawn.
    double leer(const Seccion& s) {
        aMonto_.fill("");
        double suma = 0;
        const auto key =
            core::DeclarationKey::current(g_, v_.sRuc).sendingIf(v_.bGl_recti, g_.gCorrel);
        db::Params valores = key.values();
        valores.emplace_back(s.primera);
        valores.emplace_back(s.ultima);
        g_.gSQL = std::string(v_.bGl_recti ? "SELECT * FROM HDET" : "SELECT * FROM DET") +
                  key.where() + " AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ? ORDER BY Casilla";
        for (db::Recordset rs = g_.gDB->query(g_.gSQL, valores); !rs.eof(); rs.moveNext()) {
            const int slot = vb::CInt(vb::Val(rs["Casilla"].text())) - s.primera;
            if (slot < 0 || slot >= static_cast<int>(aMonto_.size())) throw vb::RuntimeError(9);
            const std::string valor = core::CampoTexto(rs["i_valor"]);
            aMonto_[static_cast<std::size_t>(slot)] = vb::Format(valor, kMascaraFila);
            suma += vb::Val(vb::Format(valor, kMascaraSuma));
        }
        return suma;
    }

    void dibujar(const Seccion& s, double suma) {
        const int16_t letra = v_.iTamaLetra;
        v_.pImpritext(cmd::pPos(300, xLinea_, s.titulo, true, 9, iPagina_));
        v_.pImpritext(cmd::pCuadro(150, xCuadro_, 11000, xCuadro_ + 270, iPagina_));
        xLinea_ += 270;
        xCuadro_ += 270;

        const auto filas = s.filas();
        for (std::size_t r = 0; r < filas.size(); ++r) {
            const FilaAnexo& fila = filas[r];
            int n = 0;
            for (const char* linea : fila.lineas) {
                if (!linea) break;
                v_.pImpritext(cmd::pPos(300, xLinea_ + 270 * n, linea, false, letra, iPagina_));
                ++n;
            }
            const int h = std::max(270 * n, 540);
            v_.pImpritext(cmd::pCuadro(150, xCuadro_, 11000, xCuadro_ + h, iPagina_));
            const std::string& monto = aMonto_[static_cast<std::size_t>(fila.casilla - s.primera)];
            v_.pImpritext(cmd::pPos(9000, xLinea_, importe(monto), false, letra, iPagina_));
            v_.pImpritext(cmd::pCuadro(8900, xCuadro_, 11000, xCuadro_ + h, iPagina_));
            if (&s == &kAdiciones && r + 1 == kUltimaFilaPrimeraHoja) {
                iPagina_ = Pos16(v_.iUltimaHoja) + 2;
                xLinea_ = 350;
                xCuadro_ = 300;
                v_.pImpritext(cmd::pNuevaHoja());
            } else {
                xLinea_ += h;
                xCuadro_ += h;
            }
        }

        v_.pImpritext(cmd::pPos(300, xLinea_, s.total, false, letra, iPagina_));
        v_.pImpritext(cmd::pCuadro(150, xCuadro_, 11000, xCuadro_ + 540, iPagina_));
        v_.pImpritext(cmd::pPos(9000, xLinea_, importe(vb::CStr(suma)), false, letra, iPagina_));
        v_.pImpritext(cmd::pCuadro(8900, xCuadro_, 11000, xCuadro_ + 540, iPagina_));
    }

    std::string importe(const std::string& texto) {
        return g_.gUtil->AlineaDerecha(vb::Format(texto, kMascaraImporte), 16);
    }

    frmVPrevia& v_;
    core::AppState& g_;
    std::array<std::string, 26> aMonto_{};
    double dSuma1_ = 0;
    double dSuma2_ = 0;
    Pos16 iPagina_, xLinea_, xCuadro_;
};

}  // namespace

void ReporteAnexos1(frmVPrevia& v) { Anexos1(v).correr(); }

}  // namespace printout
