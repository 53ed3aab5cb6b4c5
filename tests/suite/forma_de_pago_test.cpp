#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "tests/support/test_platform.h"
#include "suite/esquema.h"
#include "suite/forma_de_pago.h"
#include "tests/support/temp_dir.h"

namespace {

class FormaDePagoTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = db::Database::create(dir.file("suite.db"));
        suite::CrearEsquema(*base);
        for (auto [arg, fun] : {std::pair{"00", "NINGUNO"}, {"02", "BANCO UNO"},
                                {"11", "BANCO DOS"}})
            base->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', ?, ?)",
                          {arg, fun});
        pago.setBaseDatos(*base);
    }

    TempDir dir;
    std::unique_ptr<db::Database> base;
    forms::TestPlatform platform;
    forms::Form form{platform, "FrmPrueba"};
    suite::FormaDePagoVXD pago{form, "FormaDePagoVXD1"};
};

TEST_F(FormaDePagoTest, BanksLeaveOutTheNoBankRow) {
    ASSERT_EQ(pago.bancos().size(), 2u);
    EXPECT_EQ(pago.bancos()[0].codigo, "02");
    EXPECT_EQ(pago.CboBanco.listCount(), 2);
}

TEST_F(FormaDePagoTest, CodeShowsThePropertiesAndFiresNothing) {
    pago.setFormapago("C");
    pago.setBanco("11");
    pago.setNumcheque("12345678");
    pago.setImporte("1,500");
    EXPECT_TRUE(pago.OptCheque.value());
    EXPECT_EQ(pago.CboBanco.listIndex(), 1);
    EXPECT_EQ(pago.TxtNumCheque.text(), "12345678");
    EXPECT_EQ(pago.TxtImporte.text(), "1,500");
    // The properties stay as code set them.
    EXPECT_EQ(pago.formapago(), "C");
    EXPECT_EQ(pago.banco(), "11");
    EXPECT_EQ(pago.numcheque(), "12345678");
    pago.setFormapago("X");
    EXPECT_FALSE(pago.OptCheque.value());
    EXPECT_FALSE(pago.OptEfectivo.value());
    EXPECT_FALSE(pago.CboBanco.enabled());
    EXPECT_EQ(pago.banco(), "11");  // kept for a later cheque
}

TEST_F(FormaDePagoTest, UserChoicesSetTheProperties) {
    pago.OptCheque.userClick();
    EXPECT_EQ(pago.formapago(), "C");
    EXPECT_TRUE(pago.CboBanco.enabled());
    pago.CboBanco.userChoose(0);
    EXPECT_EQ(pago.banco(), "02");
    pago.OptEfectivo.userClick();
    EXPECT_EQ(pago.formapago(), "E");
    EXPECT_EQ(pago.banco(), "");
    EXPECT_FALSE(pago.TxtNumCheque.enabled());
}

TEST_F(FormaDePagoTest, NotEnabledShowsAndTakesNoChange) {
    pago.setFormapago("C");
    pago.setBanco("02");
    pago.setHabilitado("0");
    pago.OptEfectivo.userClick();
    pago.CboBanco.userChoose(1);
    EXPECT_EQ(pago.formapago(), "C");
    EXPECT_EQ(pago.banco(), "02");
    EXPECT_EQ(pago.CboBanco.listIndex(), 0);
    EXPECT_TRUE(pago.TxtNumCheque.locked());
}

}  // namespace
