#include "receipt/argumento.h"

#include <gtest/gtest.h>

namespace {

using receipt::ArgumentoRecibo;
using receipt::CortarArgumento;

struct CasoCorte {
    const char* argumento;
    ArgumentoRecibo campos;  // tipo, documento, formulario, periodo, carácter, constancia
};

TEST(CortarArgumento, CutsTheFixedColumns) {
    const CasoCorte casos[] = {
        {"0620100066603    0938200000X12345678", {"06", "20100066603    ", "0938", "200000", "X", "12345678"}},
        // Characters after column 36 are ignored.
        {"0620100066603    0938200000X12345678EXTRA", {"06", "20100066603    ", "0938", "200000", "X", "12345678"}},
        // Thirty characters: the receipt number keeps the two that are there.
        {"0620100066603    0938200000X12", {"06", "20100066603    ", "0938", "200000", "X", "12"}},
        // Cut inside the period; later fields start beyond the end.
        {"0620100066603    093820", {"06", "20100066603    ", "0938", "20", "", ""}},
        {"0", {"0", "", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
        // Blanks at the ends of fields stay in them.
        {" 6 2010006660    0938200000 1234567 ", {" 6", " 2010006660    ", "0938", "200000", " ", "1234567 "}},
        // Columns count characters, not bytes.
        {"06ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ0938200000X12345678", {"06", "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ", "0938", "200000", "X", "12345678"}},
    };
    for (const CasoCorte& caso : casos) {
        ArgumentoRecibo c = CortarArgumento(caso.argumento);
        EXPECT_EQ(c.pTipoDoc, caso.campos.pTipoDoc) << caso.argumento;
        EXPECT_EQ(c.pNumDoc, caso.campos.pNumDoc) << caso.argumento;
        EXPECT_EQ(c.pFormulario, caso.campos.pFormulario) << caso.argumento;
        EXPECT_EQ(c.pPeriodo, caso.campos.pPeriodo) << caso.argumento;
        EXPECT_EQ(c.pCaracter, caso.campos.pCaracter) << caso.argumento;
        EXPECT_EQ(c.pNroConstancia, caso.campos.pNroConstancia) << caso.argumento;
    }
}

TEST(RevisarArgumento, FileNameFieldsTakeOnlyLettersDigitsAndBlanks) {
    struct Caso {
        const char* argumento;
        bool aceptado;
    } casos[] = {
        {"0620100066603    0938200000X12345678", true},
        {"", true},
        {"0620100066603    0938200012 1234    ", true},
        // The document fields never name a file.
        {"0620100066603/..'0938200000X12345678", true},
        {"0620100066603    0938200000/12345678", false},
        {"0620100066603    0938200000X../../x", false},
        {"0620100066603    09..200000X12345678", false},
        {"0620100066603    0938200000.12345678", false},
        {"0620100066603    0938200000X1234-678", false},
        {"0620100066603    0938200000Ñ12345678", false},
        {"0620100066603    0938\t00000X12345678", false},
    };
    for (const Caso& caso : casos) {
        std::string mensaje = receipt::RevisarArgumento(CortarArgumento(caso.argumento));
        EXPECT_EQ(mensaje.empty(), caso.aceptado) << caso.argumento << " -> " << mensaje;
    }
    EXPECT_EQ(receipt::RevisarArgumento(CortarArgumento("0620100066603    0938200000/12345678")),
              "Argumento no válido: el carácter de la columna 28 solo admite letras, dígitos y blancos.");
}

}  // namespace
