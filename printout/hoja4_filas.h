#pragma once
#include <span>
#include <string>

namespace printout {

class frmVPrevia;

namespace hoja4 {

// How a row of page 4 is drawn; every row is one band 270 twips high.
enum class Tipo {
    Cabeza,        // head at 300, frame 150-11000
    CabezaDoble,   // head whose frame is 540 high, enclosing the column heads
    Columnas,      // "RUC" at 7000 (frame 6000-8500), "MONTO" at 9500 (8500-11000)
    Respuesta,     // label, value at 9000 in 8900-11000
    Casilla,       // label, box number at 8550 in 8500-8900, value at 9000
    Nombre,        // label, value at 8950 in 8900-11000, no box number
    Descripcion,   // label, the location description at 6700, no value frame
    Total,         // label framed to 6000, box number, amount cell
    Beneficiario,  // label to 6000, RUC box and value, amount box and cell
};

// The value text of a row and how it becomes its cell.
enum class Regla {
    Ninguna,
    SiNo,        // "SI" for exactly "1", else "NO"
    Domicilio,   // "DOMICILIADO" for exactly "1", else "NO DOMICILIADO"
    BlancoSiNo,  // " " for "", "SI" for "1", else "NO"
    Zona,        // " " for "", "ZONA 1" for "0", else "ZONA 2"
    Fecha,       // "yyyymmdd" as "dd/mm/yyyy"
    Almacenado,  // the stored text, unformatted
    CodigoZona,  // at least two digits ("07")
    Importe,     // the amount cell of the box
};

// Where a value comes from: box `casilla` of aCasilla, or a copy the
// declaration query keeps in a field of its own.
struct Fuente {
    int casilla = 0;
    std::string frmVPrevia::*campo = nullptr;
};

struct Fila {
    Tipo tipo;
    const char* texto = "";     // label or head
    bool negrita = false;
    int tama = 0;               // points; 0 is the body size iTamaLetra
    const char* numero = "";    // box number at 8550
    Fuente fuente{};            // value at 9000 (8950 on name rows)
    Regla regla = Regla::Ninguna;
    const char* numeroRuc = ""; // beneficiary rows: RUC box number at 6050
    int casillaRuc = 0;         // and its stored value at 6500
};

// Section 5, its title first, and section 6, its title first.
std::span<const Fila> Identificacion();
std::span<const Fila> Complementaria();

// The stored text a row's value is made of.
const std::string& ValorFuente(const frmVPrevia& v, const Fuente& f);
// Box n's stored text right-aligned in 16 characters.
std::string CeldaAlmacenada(frmVPrevia& v, int n);
// The cell a row draws at 9000 (or 8950): its value text right-aligned in
// 16 characters, or the amount cell.
std::string CeldaValor(frmVPrevia& v, const Fila& f);
// The cell of the description row: the names of box 812's location code,
// right-aligned in 40 characters; 40 blanks for a blank code.
std::string CeldaDescripcion(frmVPrevia& v);

}  // namespace hoja4
}  // namespace printout
