#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "printout/posicion16.h"

namespace printout {

class frmVPrevia;

// One command of a page's fixed layout, as a table row. A text stands at
// X, `dy` below the text line; a frame runs from x1 to x2 and from `dy`
// below the frame top down `alto` twips. After the step the text line and
// the frame top advance by their own amounts.
struct Paso {
    // What a text shows.
    enum class Contenido {
        Literal,   // `texto`
        Campo,     // a field of the window, right-aligned to `alinear` (0: as it is)
        Importe,   // the amount cell of box `casilla`
        Casilla,   // box `casilla` as stored, right-aligned to `alinear`
        Banco,     // the name of the bank sCodBanco, right-aligned to 16
    };
    bool marco = false;
    int x = 0;       // X, or x1
    int x2 = 0;
    int dy = 0;
    int alto = 0;
    Contenido contenido = Contenido::Literal;
    const char* texto = nullptr;
    std::string frmVPrevia::*campo = nullptr;
    int casilla = 0;
    int16_t alinear = 0;
    bool negrita = false;
    int16_t tamano = 0;  // kCuerpo: the body size iTamaLetra
    int avanceLinea = 0;
    int avanceCuadro = 0;
};

constexpr int16_t kCuerpo = 0;

// Table-row builders.
constexpr Paso Texto(int x, const char* texto, bool negrita = false, int16_t tamano = kCuerpo) {
    Paso p;
    p.x = x;
    p.texto = texto;
    p.negrita = negrita;
    p.tamano = tamano;
    return p;
}
constexpr Paso Campo(int x, std::string frmVPrevia::*campo, bool negrita = false,
                     int16_t alinear = 0) {
    Paso p;
    p.x = x;
    p.contenido = Paso::Contenido::Campo;
    p.campo = campo;
    p.negrita = negrita;
    p.alinear = alinear;
    return p;
}
constexpr Paso Importe(int x, int casilla) {
    Paso p;
    p.x = x;
    p.contenido = Paso::Contenido::Importe;
    p.casilla = casilla;
    return p;
}
constexpr Paso CasillaAlineada(int x, int casilla, int16_t ancho) {
    Paso p;
    p.x = x;
    p.contenido = Paso::Contenido::Casilla;
    p.casilla = casilla;
    p.alinear = ancho;
    return p;
}
constexpr Paso NombreBanco(int x) {
    Paso p;
    p.x = x;
    p.contenido = Paso::Contenido::Banco;
    return p;
}
constexpr Paso Marco(int x1, int x2, int alto) {
    Paso p;
    p.marco = true;
    p.x = x1;
    p.x2 = x2;
    p.alto = alto;
    return p;
}
// Moves a step `dy` twips below the line.
constexpr Paso Abajo(Paso p, int dy) {
    p.dy = dy;
    return p;
}
// A step of a page's fixed top, at absolute positions (run from 0, 0).
constexpr Paso TextoFijo(int x, int y, const char* texto, bool negrita, int16_t tamano) {
    return Abajo(Texto(x, texto, negrita, tamano), y);
}
constexpr Paso CampoFijo(int x, int y, std::string frmVPrevia::*campo, bool negrita) {
    return Abajo(Campo(x, campo, negrita), y);
}
constexpr Paso MarcoFijo(int x1, int y1, int x2, int y2) {
    return Abajo(Marco(x1, x2, y2 - y1), y1);
}
// Advances both positions after a step.
constexpr Paso Avanza(Paso p, int avance) {
    p.avanceLinea = avance;
    p.avanceCuadro = avance;
    return p;
}
constexpr Paso Avanza(Paso p, int linea, int cuadro) {
    p.avanceLinea = linea;
    p.avanceCuadro = cuadro;
    return p;
}

// Sends the steps in order on page iHoja from the running positions,
// which they leave advanced. Each text is built just before its command.
void Pasos(frmVPrevia& v, std::span<const Paso> pasos, Pos16& xLinea, Pos16& xCuadro,
           int16_t iHoja);

}  // namespace printout
