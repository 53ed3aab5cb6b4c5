/*
 * Tests the payment-method control FormaDePagoVXD1 on a test form over a new database whose PARAM
 * rows with Numero '004' hold the banks. SetUp stores three such rows, "00" among them, and loads
 * them into the control. The tests then reach the control in two ways: through its setters and
 * getters, as program code would, and through the user actions of its child controls. The checks
 * cover which rows become bank choices, how each choice is shown, how changes pass between the
 * properties and the child controls, and that a control that is not enabled ignores the user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/vb/strings.h"
#include "tests/support/test_platform.h"
#include "suite/schema.h"
#include "suite/forma_de_pago.h"
#include "tests/support/temp_dir.h"

namespace {

class PaymentMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = db::Database::create(dir.file("suite.db"));
        suite::CreateSchema(*base);
        // The "00" row is stored the same way as the banks so the tests can see banks() leave it
        // out: two of these three rows become choices.
        for (auto [arg, fun] : {std::pair{"00", "NINGUNO"}, {"02", "BANCO UNO"},
                                {"11", "BANCO DOS"}})
            base->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', ?, ?)",
                          {arg, fun});
        // Loads the bank list from the rows above; a test that adds rows must call it again before
        // it sees them.
        paymentData.setBaseDatos(*base);
    }

    // Declared first, so it is destroyed last, after the database whose file lies in it.
    TempDir dir;
    std::unique_ptr<db::Database> base;
    forms::TestPlatform platform;
    // The form takes the platform and the control takes the form, so these three members must keep
    // this declaration order, which is their construction order.
    forms::Form form{platform, "FrmPrueba"};
    suite::FormaDePagoVXD paymentData{form, "FormaDePagoVXD1"};
};

TEST_F(PaymentMethodTest, BanksLeaveOutTheNoBankRow) {
    ASSERT_EQ(paymentData.banks().size(), 2u);
    EXPECT_EQ(paymentData.banks()[0].codigo, "02");
    EXPECT_EQ(paymentData.CboBanco.listCount(), 2);
}

// A bank's text holds its name in characters 1 to 36 and its short name
// from 38: the list shows the code and the name alone.
TEST_F(PaymentMethodTest, BankItemsShowTheCodeAndTheNameWithoutTheShortName) {
    struct Bank {
        const char* code;
        std::string name, shortName;
    } banks[] = {
        {"05", "BANCO DE LA RIBERA", "RIBERA"},
        {"07", "BANCO CONTINENTAL DEL NORTE Y SUR DE", "CONTINENTAL"},  // 36 characters
        {"09", "BANCO ALTOMAR DE CRÉDITO", "ALTOMAR"},
    };
    for (const Bank& b : banks) {
        // A 36-character name gets a single blank, which puts the short name at character 38;
        // counting bytes instead would leave "CRÉDITO" one blank short.
        std::string text = b.name;
        // Padded by characters: "É" is one of them.
        while (vb::Len(text) < 37) text += ' ';
        base->execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', ?, ?)",
                      {b.code, text + b.shortName});
    }
    paymentData.setBaseDatos(*base);
    std::vector<std::string> items;
    for (int i = 0; i < paymentData.CboBanco.listCount(); ++i)
        items.push_back(paymentData.CboBanco.list(i));
    // The list runs in code order, with the fixture's 02 and 11 around the banks added here. Each
    // entry is the code, two blanks and the name, with the padding and the short name dropped.
    EXPECT_EQ(items, (std::vector<std::string>{"02  BANCO UNO", "05  BANCO DE LA RIBERA",
                                                "07  BANCO CONTINENTAL DEL NORTE Y SUR DE",
                                                "09  BANCO ALTOMAR DE CRÉDITO", "11  BANCO DOS"}));
}

TEST_F(PaymentMethodTest, CodeShowsThePropertiesAndFiresNothing) {
    paymentData.setFormapago("C");
    paymentData.setBanco("11");
    paymentData.setNumcheque("12345678");
    paymentData.setImporte("1,500");
    EXPECT_TRUE(paymentData.OptCheque.value());
    // Index 1 because the list holds only 02 and 11.
    EXPECT_EQ(paymentData.CboBanco.listIndex(), 1);
    EXPECT_EQ(paymentData.TxtNumCheque.text(), "12345678");
    EXPECT_EQ(paymentData.TxtImporte.text(), "1,500");
    // The properties stay as code set them.
    EXPECT_EQ(paymentData.formapago(), "C");
    EXPECT_EQ(paymentData.banco(), "11");
    EXPECT_EQ(paymentData.numcheque(), "12345678");
    // A code that is neither cheque nor cash clears both options and disables the bank list, but
    // leaves the bank property as it was.
    paymentData.setFormapago("X");
    EXPECT_FALSE(paymentData.OptCheque.value());
    EXPECT_FALSE(paymentData.OptEfectivo.value());
    EXPECT_FALSE(paymentData.CboBanco.enabled());
    EXPECT_EQ(paymentData.banco(), "11");  // kept for a later cheque
}

TEST_F(PaymentMethodTest, UserChoicesSetTheProperties) {
    paymentData.OptCheque.userClick();
    EXPECT_EQ(paymentData.formapago(), "C");
    EXPECT_TRUE(paymentData.CboBanco.enabled());
    paymentData.CboBanco.userChoose(0);
    EXPECT_EQ(paymentData.banco(), "02");
    paymentData.OptEfectivo.userClick();
    EXPECT_EQ(paymentData.formapago(), "E");
    // Choosing cash by hand empties the bank property, unlike an unknown code set from code.
    EXPECT_EQ(paymentData.banco(), "");
    EXPECT_FALSE(paymentData.TxtNumCheque.enabled());
}

TEST_F(PaymentMethodTest, NotEnabledShowsAndTakesNoChange) {
    paymentData.setFormapago("C");
    paymentData.setBanco("02");
    // "0" shuts the user out: the click and the choice below must change neither the properties
    // nor the shown selection.
    paymentData.setHabilitado("0");
    paymentData.OptEfectivo.userClick();
    paymentData.CboBanco.userChoose(1);
    EXPECT_EQ(paymentData.formapago(), "C");
    EXPECT_EQ(paymentData.banco(), "02");
    EXPECT_EQ(paymentData.CboBanco.listIndex(), 0);
    EXPECT_TRUE(paymentData.TxtNumCheque.locked());
}

}  // namespace
