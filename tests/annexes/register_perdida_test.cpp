/*
 * Drives the dialog for previous years' tax loss, which takes a masked four-digit year and an
 * amount and writes rows to F938PTCEA. abrir runs the user lambda while the dialog is modal.
 * guardada seeds rows and modificar puts the shared pedido in modify mode, so both must run before
 * abrir. Afterwards abierto says whether the dialog stayed open. Tests that loop over cases empty
 * the table and the messages each round.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/ventana_geometria.h"
#include "tests/support/user_actions.h"
#include "register_fixture.h"

namespace {

using annexes::FrmPerdidaEjercAnt;
using db::Value;

constexpr const char* kTitulo = "Pérdida tributaria compensable de Ejercicios anteriores";
// Shown both when the fourth digit is typed and when Aceptar checks the year.
constexpr const char* kAnhoNoValido = "El año no es válido.";

class PerdidaTest : public RegisterFixture {
protected:
    void abrir(std::function<void(FrmPerdidaEjercAnt&)> usuario) {
        RegisterFixture::abrir<FrmPerdidaEjercAnt>(core::Registro::PerdidaEjercAnt,
                                                   "frmPerdidaEjercAnt", usuario);
    }
    void guardada(const std::string& anho, double importe) {
        base().execute(
            "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe,"
            " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '000000')",
            {kRuc, anho, importe});
    }
    void modificar(const std::string& anho, const std::string& importe) {
        pedido.mode = "1";
        pedido.field1 = anho;
        pedido.field2 = importe;
    }
};

TEST_F(PerdidaTest, TheYearIsCheckedAtItsFourthDigitAndAgainByAceptar) {
    struct Caso {
        const char* anho;
        bool avisoAlTeclear;
        bool aceptado;
    };
    // Only 1950 through 1999 are accepted. 1949 and 2001 warn on the fourth digit. 2000 passes the
    // typing check but Aceptar refuses it. "19" and "" never reach a fourth digit, so only Aceptar
    // complains.
    const Caso casos[] = {
        {"1949", true, false}, {"1950", false, true}, {"1999", false, true},
        {"2000", false, false}, {"2001", true, false}, {"19", false, false},
        {"", false, false},
    };
    for (const Caso& c : casos) {
        base().execute("DELETE FROM F938PTCEA");
        platform.clearMessages();
        abrir([&](FrmPerdidaEjercAnt& f) {
            EXPECT_EQ(f.activeControl(), &f.MkeAnho);
            EXPECT_EQ(f.MkeAnho.text(), "____");
            forms::type(f.MkeAnho, c.anho);
            EXPECT_EQ(platform.messages().size(), c.avisoAlTeclear ? 1u : 0u) << c.anho;
            if (c.avisoAlTeclear) {
                esperarMensaje(kAnhoNoValido, kTitulo);
                EXPECT_EQ(f.activeControl(), &f.MkeAnho);
                EXPECT_EQ(f.MkeAnho.text(), c.anho);  // kept as typed
            }
            forms::type(f.txtImporte, "100");
            // Cleared so that Aceptar's own warning is checked alone.
            platform.clearMessages();
            forms::click(f.cmdAccion[0]);
            if (!c.aceptado) {
                esperarMensaje(kAnhoNoValido, kTitulo);
                EXPECT_EQ(f.activeControl(), &f.MkeAnho) << c.anho;
            }
        });
        EXPECT_EQ(abierto, !c.aceptado) << c.anho;
        ASSERT_EQ(contar("F938PTCEA"), c.aceptado ? 1 : 0) << c.anho;
        if (c.aceptado) {
            EXPECT_EQ(filas("F938PTCEA")[0][4], Value(c.anho));
        }
    }
}

TEST_F(PerdidaTest, AnEmptyAmountIsRefusedAndATypedOneIsStoredAsItsPlainValue) {
    // The stored doc_id_d must equal kRuc, so the trailing blanks are trimmed.
    pedido.ruc = std::string(kRuc) + "  ";  // the declaration form's field, untrimmed
    abrir([&](FrmPerdidaEjercAnt& f) {
        forms::type(f.MkeAnho, "1998");
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.txtImporte);
    });
    EXPECT_TRUE(abierto);
    esperarMensaje("Ingrese el Importe de la pérdida consignada en la DDJJ Anual", kTitulo);
    EXPECT_EQ(contar("F938PTCEA"), 0);

    struct Caso {
        const char* teclas;
        const char* mostrado;  // after leaving the field
        double guardado;
    };
    // Leading zeros are dropped: "00012" shows "12" and stores 12. "1234" gains a separator on
    // leaving.
    const Caso casos[] = {{"0", "0", 0.0}, {"1234", "1,234", 1234.0}, {"00012", "12", 12.0}};
    for (const Caso& c : casos) {
        base().execute("DELETE FROM F938PTCEA");
        platform.clearMessages();
        abrir([&](FrmPerdidaEjercAnt& f) {
            forms::type(f.MkeAnho, "1998");
            forms::type(f.txtImporte, c.teclas);
            forms::focus(f.cmdAccion[0]);
            EXPECT_EQ(f.txtImporte.text(), c.mostrado);
            forms::click(f.cmdAccion[0]);
        });
        EXPECT_FALSE(abierto) << c.teclas;
        EXPECT_TRUE(platform.messages().empty());
        const auto rows = filas("F938PTCEA");
        ASSERT_EQ(rows.size(), 1u);
        // The amount is stored as a number. The last column must match the fixture's control() of
        // this row at index 5.
        const std::vector<Value> esperado{Value(kRuc),  Value(6),          Value("2000"),
                                          Value("0938"), Value("1998"),    Value(c.guardado),
                                          Value(control(rows[0], 5))};
        EXPECT_EQ(rows[0], esperado) << c.teclas;
    }
    EXPECT_EQ(state().gSQL.rfind("SELECT * FROM F938PTCEA WHERE DOC_ID_D=?", 0), 0u);
}

// Typing stops at twelve digits. After leaving and returning, five more go in, up to fifteen:
// "123456789012345". A zero survives a revisit here, unlike in the expenses dialog.
TEST_F(PerdidaTest, TheAmountTakesDigitsOnlyTwelveThenFifteenAndShowsZeroOnReturning) {
    abrir([](FrmPerdidaEjercAnt& f) {
        forms::type(f.txtImporte, "1a-2.3,4 ");
        EXPECT_EQ(f.txtImporte.text(), "1234");
        f.txtImporte.setText("");
        forms::type(f.txtImporte, "1234567890123456");
        EXPECT_EQ(f.txtImporte.text(), "123456789012");
        forms::focus(f.MkeAnho);
        EXPECT_EQ(f.txtImporte.text(), "123,456,789,012");
        forms::focus(f.txtImporte);
        EXPECT_EQ(f.txtImporte.text(), "123456789012");
        forms::keyDown(f.txtImporte, forms::vbKeyEnd);
        forms::type(f.txtImporte, "34567");
        EXPECT_EQ(f.txtImporte.text(), "123456789012345");
        f.txtImporte.setText("0");
        forms::focus(f.MkeAnho);
        forms::focus(f.txtImporte);
        EXPECT_EQ(f.txtImporte.text(), "0");
    });
}

TEST_F(PerdidaTest, EnterMovesFromTheYearToTheAmountToAceptar) {
    abrir([](FrmPerdidaEjercAnt& f) {
        forms::pressKey(f.MkeAnho, 13);
        EXPECT_EQ(f.activeControl(), &f.txtImporte);
        forms::pressKey(f.txtImporte, 13);
        EXPECT_EQ(f.activeControl(), &f.cmdAccion[0]);
        EXPECT_TRUE(f.isLoaded());
        // Enter only moved focus; it typed nothing and did not press Aceptar.
        EXPECT_EQ(f.MkeAnho.text(), "____");
        EXPECT_EQ(f.txtImporte.text(), "");
    });
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PerdidaTest, ASecondLossForAYearIsRefused) {
    guardada("1998", 500);
    abrir([](FrmPerdidaEjercAnt& f) {
        forms::type(f.MkeAnho, "1998");
        forms::type(f.txtImporte, "700");
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.MkeAnho);
    });
    EXPECT_TRUE(abierto);
    // The year already stored for this RUC blocks a second amount, and focus returns to the year.
    esperarMensaje("Ya se registro importe para el año 1998", kTitulo);
    ASSERT_EQ(contar("F938PTCEA"), 1);
    EXPECT_EQ(filas("F938PTCEA")[0][5], Value(500.0));
}

TEST_F(PerdidaTest, ModifyRewritesOnlyTheAmountAndTheControlNumber) {
    guardada("1998", 1500);
    guardada("1997", 800);
    // The amount is handed over as the grid shows it, with a separator.
    modificar("1998", "1,500");
    abrir([](FrmPerdidaEjercAnt& f) {
        EXPECT_FALSE(f.MkeAnho.enabled());
        EXPECT_EQ(f.MkeAnho.text(), "1998");
        EXPECT_EQ(f.activeControl(), &f.txtImporte);
        EXPECT_EQ(f.txtImporte.text(), "1,500");  // as handed over until left
        f.txtImporte.setText("");
        forms::type(f.txtImporte, "2500");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(platform.messages().empty());
    const auto rows = filas("F938PTCEA");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<Value> esperado{Value(kRuc),  Value(6),       Value("2000"), Value("0938"),
                                      Value("1998"), Value(2500.0), Value(control(rows[0], 5))};
    EXPECT_EQ(rows[0], esperado);
    // The modify rewrote cNumero; the 1997 row keeps its seeded one.
    EXPECT_NE(rows[0][6], Value("000000"));
    EXPECT_EQ(rows[1][5], Value(800.0));
    EXPECT_EQ(rows[1][6], Value("000000"));

    // Accepted untouched, the grid's text is stored as its value.
    abrir([](FrmPerdidaEjercAnt& f) { forms::click(f.cmdAccion[0]); });
    // The untouched "1,500" is stored as 1500.
    EXPECT_EQ(filas("F938PTCEA")[0][5], Value(1500.0));
}

TEST_F(PerdidaTest, ModifyingAYearThatHasGoneSaysSoAndWritesNothing) {
    guardada("1997", 800);
    modificar("1998", "1,500");
    abrir([](FrmPerdidaEjercAnt& f) { forms::click(f.cmdAccion[0]); });
    EXPECT_FALSE(abierto);
    esperarMensaje("El registro que desea modificar ya no existe.", kTitulo);
    ASSERT_EQ(contar("F938PTCEA"), 1);
    EXPECT_EQ(filas("F938PTCEA")[0][4], Value("1997"));
}

TEST_F(PerdidaTest, AStoredYearOutsideTheRangeIsRefusedAndSalirLeaves) {
    struct Caso {
        const char* anho;
        const char* mostrado;
        std::size_t avisosAlAbrir;
    };
    // A year that does not fit the mask (only another program writes one)
    // leaves the prompts.
    const Caso casos[] = {{"1940", "1940", 1}, {"98", "____", 0}, {"19a8", "____", 0}};
    for (const Caso& c : casos) {
        platform.clearMessages();
        modificar(c.anho, "100");
        abrir([&](FrmPerdidaEjercAnt& f) {
            EXPECT_EQ(f.MkeAnho.text(), c.mostrado);
            EXPECT_EQ(platform.messages().size(), c.avisosAlAbrir) << c.anho;
            forms::click(f.cmdAccion[0]);
            esperarMensaje(kAnhoNoValido, kTitulo);
            EXPECT_TRUE(f.isLoaded());
            forms::click(f.cmdAccion[1]);
        });
        EXPECT_FALSE(abierto) << c.anho;
    }
    EXPECT_EQ(contar("F938PTCEA"), 0);
}

TEST_F(PerdidaTest, OpensCentredOnTheMainWindowAndSalirWritesNothing) {
    state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
    // The expectations centre the dialog's left within 9720 and its top within 7320.
    core::FijaGeometria(*state().mdiFrm, 0, 0, 7320, 9720);
    abrir([](FrmPerdidaEjercAnt& f) {
        EXPECT_EQ(f.left(), (9720 - f.width()) / 2);
        EXPECT_EQ(f.top(), (7320 - f.height()) / 2);
        forms::type(f.MkeAnho, "1998");
        forms::type(f.txtImporte, "700");
        forms::pressKey(f.txtImporte, 27);  // Escape is "&Salir"
    });
    EXPECT_FALSE(abierto);
    EXPECT_EQ(contar("F938PTCEA"), 0);
}

TEST_F(PerdidaTest, ADatabaseFailureIsShownAndNothingIsWritten) {
    base().executeScript(
        "CREATE TRIGGER falla BEFORE INSERT ON F938PTCEA"
        " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    abrir([](FrmPerdidaEjercAnt& f) {
        forms::type(f.MkeAnho, "1998");
        forms::type(f.txtImporte, "700");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_TRUE(abierto);
    ASSERT_EQ(platform.messages().size(), 1u);
    // The prompt carries the database's text in parentheses and continues on a new line.
    EXPECT_NE(platform.lastMessage().prompt.find("(disco lleno).\n3317"), std::string::npos);
    EXPECT_EQ(platform.lastMessage().style, forms::vbOKOnly + forms::vbCritical);
    EXPECT_EQ(platform.lastMessage().title, kTitulo);
    EXPECT_EQ(contar("F938PTCEA"), 0);
}

}  // namespace
