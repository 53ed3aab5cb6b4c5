/*
 * Checks the Spanish-named body helpers ImporteTexto, PeriodoTexto and Etiqueta against tables of
 * inputs, and that CabeceraConstancia writes the date and time as positioned lines into the output
 * file picked by gArchivoSalida.
 */
#include "receipt/cuerpo.h"

#include <gtest/gtest.h>

#include "receipt/cabecera_constancia.h"
#include "tests/receipt/receipt_fixture.h"

namespace {

// Thousands get commas and fractions round, so "1500.5" becomes 1,501; a single 0 is kept, "00"
// and "0.4" become empty, and text that is no number is left as it is.
TEST(ImporteTexto, AmountTextOfAPaymentColumn) {
    struct Caso {
        db::Value valor;
        const char* texto;
    } casos[] = {
        {"1234567", "1,234,567"},
        {" 1500 ", "1,500"},
        {"999999999999", "999,999,999,999"},
        {"0", "0"},
        {" 0 ", "0"},
        {"00", ""},
        {"0.4", ""},
        {"", ""},
        {" ", ""},
        {"1500.5", "1,501"},
        {"-1500", "-1,500"},
        {"1,500", "1,500"},
        {"S/N", "S/N"},  // a text that is no number is shown as it stands
        {int64_t{2500}, "2,500"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(receipt::ImporteTexto(caso.valor), caso.texto) << caso.valor.text();
}

// Characters after the fourth are the month, zero-padded, so "20001" reads 01/2000; "200000" and
// "2000" show only the year, while "" yields "/".
TEST(PeriodoTexto, YearAloneForMonthZeroElseMonthAndYear) {
    struct Caso {
        const char* periodo;
        const char* texto;
    } casos[] = {
        {"200000", "2000"}, {"200012", "12/2000"}, {"200001", "01/2000"},
        {"2000", "2000"},   {"20001", "01/2000"},  {"", "/"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(receipt::PeriodoTexto(caso.periodo), caso.texto) << caso.periodo;
}

TEST(Etiqueta, PositionedLabelsPadToSixteenPlainOnesToFifteen) {
    using receipt::Destino;
    // Positioned labels pad to sixteen before the colon and plain ones to fifteen: "DOCUMENTO"
    // gets seven or six blanks, "IMPORTE A PAGAR" one or none, and row 14 is just "NC ".
    const receipt::FilaCuerpo& documento = receipt::kFilasCuerpo[0];
    const receipt::FilaCuerpo& importe = receipt::kFilasCuerpo[5];
    const receipt::FilaCuerpo& nc = receipt::kFilasCuerpo[14];
    EXPECT_EQ(receipt::Etiqueta(documento, Destino::Posicionado), "DOCUMENTO       : ");
    EXPECT_EQ(receipt::Etiqueta(documento, Destino::Plano), "DOCUMENTO      : ");
    EXPECT_EQ(receipt::Etiqueta(importe, Destino::Posicionado), "IMPORTE A PAGAR : S/. ");
    EXPECT_EQ(receipt::Etiqueta(importe, Destino::Plano), "IMPORTE A PAGAR: S/. ");
    EXPECT_EQ(receipt::Etiqueta(nc, Destino::Posicionado), "NC ");
    EXPECT_EQ(receipt::Etiqueta(nc, Destino::Plano), "NC ");
}

class Cabecera : public receipt_test::ReceiptFixture {};

TEST_F(Cabecera, DateAndTimeOnTheTwentyFourHourClock) {
    // The clock is fixed at 23:59:58 so that a twelve-hour format would show; file number 1 is
    // closed before LeerBytes reads back what CabeceraConstancia wrote to it.
    platform.setNow({2001, 12, 31, 23, 59, 58});
    state().gArchivoSalida = 1;
    state().archivos.Open(rpt("c.PRN").string(), vb::FileTable::Mode::Output, 1);
    receipt::CabeceraConstancia();
    state().archivos.Close(1);
    std::string texto = receipt_test::LeerBytes(rpt("c.PRN"));
    EXPECT_NE(texto.find("\r\npPos|300|350|31/12/2001|True|10|0|\r\npPos|300|600|23:59:58|True|10|0|\r\n"),
              std::string::npos)
        << texto;
}

}  // namespace
