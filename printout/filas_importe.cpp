#include "printout/filas_importe.h"

#include <span>
#include <string>

#include "printout/celda_importe.h"
#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/pasos.h"

namespace printout {

namespace {

constexpr int kAltoFila = 270;

// What a cell of the row shows.
enum class Contenido { Etiqueta, Numero, Importe, Numero2, Importe2 };

// One cell: its text at X, then its frame from x1 to x2.
struct Celda {
    Contenido contenido;
    int x;
    int x1, x2;
};

const Celda kDosColumnas[] = {
    {Contenido::Etiqueta, 300, 150, 6000},  {Contenido::Numero, 6050, 6000, 6400},
    {Contenido::Importe, 6500, 6400, 8500}, {Contenido::Numero2, 8550, 8500, 8900},
    {Contenido::Importe2, 9000, 8900, 11000},
};
const Celda kUnaColumnaAngosta[] = {
    {Contenido::Etiqueta, 300, 150, 6000},
    {Contenido::Numero, 6050, 6000, 6400},
    {Contenido::Importe, 6500, 6400, 8500},
};
// The box and amount frames are drawn over the right end of the label's.
const Celda kUnaColumnaAncha[] = {
    {Contenido::Etiqueta, 300, 150, 11000},
    {Contenido::Numero, 8550, 8500, 8900},
    {Contenido::Importe, 9000, 8900, 11000},
};

std::span<const Celda> celdasDe(FormaFila forma) {
    switch (forma) {
        case FormaFila::DosColumnas: return kDosColumnas;
        case FormaFila::UnaColumnaAngosta: return kUnaColumnaAngosta;
        case FormaFila::UnaColumnaAncha: break;
    }
    return kUnaColumnaAncha;
}

// The head of a balance block after its title: the three cells from
// xCuadro down two lines, the dates a line lower.
const Paso kCabeceraBalance[] = {
    Marco(150, 6000, 2 * kAltoFila),
    Texto(6400, "Valor Histórico"),
    Marco(6000, 8500, 2 * kAltoFila),
    Texto(9000, "Valor Ajustado"),
    Avanza(Marco(8500, 11000, 2 * kAltoFila), kAltoFila),
    Texto(6250, "Al 31 Dic. de 2000"),
    Avanza(Texto(8750, "Al 31 Dic. de 2000"), kAltoFila),
};

}  // namespace

std::string NumeroCasilla(int casilla) {
    std::string s = std::to_string(casilla);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

void FilaImporte(frmVPrevia& v, FormaFila forma, std::string_view etiqueta, int casilla,
                 int casilla2, Pos16 xLinea, Pos16 xCuadro, int16_t iHoja,
                 const EstiloFila& estilo) {
    for (const Celda& c : celdasDe(forma)) {
        const bool esEtiqueta = c.contenido == Contenido::Etiqueta;
        // Each amount is built just before its text, so a failing cell
        // leaves the row's earlier commands sent.
        std::string texto;
        switch (c.contenido) {
            case Contenido::Etiqueta: texto = etiqueta; break;
            case Contenido::Numero: texto = NumeroCasilla(casilla); break;
            case Contenido::Importe: texto = CeldaImporte(v, casilla); break;
            case Contenido::Numero2: texto = NumeroCasilla(casilla2); break;
            case Contenido::Importe2: texto = CeldaImporte(v, casilla2); break;
        }
        const int x = esEtiqueta && estilo.xEtiqueta ? estilo.xEtiqueta : c.x;
        const bool negrita = esEtiqueta && estilo.etiquetaNegrita;
        v.pImpritext(cmd::pPos(x, xLinea, std::move(texto), negrita, v.iTamaLetra, iHoja));
        v.pImpritext(cmd::pCuadro(c.x1, xCuadro, c.x2, xCuadro + kAltoFila, iHoja));
        if (esEtiqueta && !estilo.trasEtiqueta.empty()) {
            Pos16 linea = xLinea, cuadro = xCuadro;
            Pasos(v, estilo.trasEtiqueta, linea, cuadro, iHoja);
        }
    }
}

void CabeceraBalance(frmVPrevia& v, std::string_view titulo, Pos16& xLinea, Pos16& xCuadro,
                     int16_t iHoja) {
    v.pImpritext(cmd::pPos(2600, xLinea, std::string(titulo), false, v.iTamaLetra, iHoja));
    Pasos(v, kCabeceraBalance, xLinea, xCuadro, iHoja);
}

}  // namespace printout
