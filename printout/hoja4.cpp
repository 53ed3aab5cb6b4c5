// Page 4: identification and complementary information, drawn row by row
// from the tables of hoja4_filas.cpp.
#include "printout/hoja4.h"

#include <cstdint>
#include <string>

#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja4_filas.h"
#include "printout/posicion16.h"

namespace printout {

namespace {

using hoja4::Fila;
using hoja4::Tipo;

// Every row is one band: texts at the text line, frames from the frame
// top, 50 twips above it, to 270 below the frame top.
class Pagina4 {
public:
    explicit Pagina4(frmVPrevia& v) : v_(v) {}

    void abrir() { v_.pImpritext(cmd::pNuevaHoja()); }

    void fila(const Fila& f) {
        switch (f.tipo) {
            case Tipo::Cabeza: cabeza(f, 270); break;
            case Tipo::CabezaDoble: cabeza(f, 540); break;
            case Tipo::Columnas: columnas(); break;
            case Tipo::Respuesta: valor(f, 9000); break;
            case Tipo::Nombre: valor(f, 8950); break;
            case Tipo::Casilla: casilla(f, 11000); break;
            case Tipo::Total: casilla(f, 6000); break;
            case Tipo::Descripcion: descripcion(f); break;
            case Tipo::Beneficiario: beneficiario(f); break;
        }
    }

    void avanzar() {
        linea_ += 270;
        cuadro_ += 270;
    }

private:
    void texto(int16_t x, std::string s, bool negrita = false, int tama = 0) {
        v_.pImpritext(
            cmd::pPos(x, linea_, std::move(s), negrita, tama ? tama : v_.iTamaLetra, kHoja));
    }
    void marco(int16_t x1, int16_t x2, int alto = 270) {
        v_.pImpritext(cmd::pCuadro(x1, cuadro_, x2, cuadro_ + alto, kHoja));
    }
    void etiqueta(const Fila& f, int16_t hasta = 11000) {
        texto(300, f.texto, f.negrita, f.tama);
        marco(150, hasta);
    }

    // A head; the two-row head's frame also holds the column heads below.
    void cabeza(const Fila& f, int alto) {
        texto(300, f.texto, f.negrita, f.tama);
        marco(150, 11000, alto);
    }
    void columnas() {
        texto(7000, "RUC");
        marco(6000, 8500);
        texto(9500, "MONTO");
        marco(8500, 11000);
    }
    // Label and value; the value cell is made only once the label is drawn.
    void valor(const Fila& f, int16_t x) {
        etiqueta(f);
        texto(x, hoja4::CeldaValor(v_, f));
        marco(8900, 11000);
    }
    void casilla(const Fila& f, int16_t finEtiqueta) {
        etiqueta(f, finEtiqueta);
        numero(f.numero);
        texto(9000, hoja4::CeldaValor(v_, f));
        marco(8900, 11000);
    }
    void numero(const char* n) {
        texto(8550, n);
        marco(8500, 8900);
    }
    void descripcion(const Fila& f) {
        // The lookups come before the row's first command.
        std::string celda = hoja4::CeldaDescripcion(v_);
        etiqueta(f);
        texto(6700, std::move(celda));
    }
    void beneficiario(const Fila& f) {
        etiqueta(f, 6000);
        texto(6050, f.numeroRuc);
        marco(6000, 6400);
        texto(6500, hoja4::CeldaAlmacenada(v_, f.casillaRuc));
        marco(6400, 8500);
        numero(f.numero);
        texto(9000, hoja4::CeldaValor(v_, f));
        marco(8900, 11000);
    }

    static constexpr int16_t kHoja = 3;
    frmVPrevia& v_;
    Pos16 linea_{350};
    Pos16 cuadro_{300};
};

}  // namespace

void pHoja4(frmVPrevia& v) {
    Pagina4 p(v);
    p.abrir();
    for (const Fila& f : hoja4::Identificacion()) {
        p.fila(f);
        p.avanzar();
    }
    // Section 6 goes on below on the same page; nothing follows its last row.
    const auto filas = hoja4::Complementaria();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        p.fila(filas[i]);
        if (i + 1 < filas.size()) p.avanzar();
    }
}

}  // namespace printout
