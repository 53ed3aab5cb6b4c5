#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/frm_no_domic.h"
#include "tests/support/user_actions.h"
#include "register_fixture.h"

namespace {

using annexes::FrmNoDomic;
using db::Value;

constexpr const char* kTitulo =
    "Gastos Realizados con no domiciliados deducibles de la Renta Neta Imponible";

class NoDomicTest : public RegisterFixture {
protected:
    void abrir(std::function<void(FrmNoDomic&)> usuario) {
        RegisterFixture::abrir<FrmNoDomic>(core::Registro::NoDomic, "frmNoDomic", usuario);
    }

    // Replaces a field's text as the user does: focus, select all, type.
    static void reemplazar(forms::TextBox& box, const std::string& texto) {
        forms::focus(box);
        box.setSelStart(0);
        box.setSelLength(box.length());
        forms::type(box, texto);
    }

    // Every field filled by the keyboard; the country is CHILE.
    static void llenar(FrmNoDomic& f) {
        forms::type(f.TxtBeneficiario, "JOHN SMITH");
        forms::choose(f.cboPais, 2);
        forms::type(f.txtDireccion, "MAIN ST 12");
        forms::type(f.txtTipoDoc, "PAS");
        forms::type(f.txtNumDoc, "X123");
        forms::type(f.txtSinRetencion, "1234567");
        forms::type(f.txtConRetencion, "0");
        forms::type(f.txtMontoRetenido, "45");
    }

    // A stored row of the declaration.
    void guardada(const std::string& tipo, const std::string& numero,
                  const std::string& ruc = kRuc) {
        base().execute(
            "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana, Tipo_doc,"
            " nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido,"
            " cNumero) VALUES (?, 6, '2000', '0938', 0, ?, ?, 'OLD NAME', '0076', 'OLD ADDR',"
            " '1000', '2000', '300', '000000')",
            {ruc, tipo, numero});
    }

    // The hand-over of the grid's row guardada(tipo, numero) in modify mode.
    void modificar(const std::string& tipo, const std::string& numero,
                   const std::string& pais = "0076") {
        pedido.mode = "1";
        pedido.field1 = tipo;
        pedido.field2 = numero;
        pedido.beneficiary = "OLD NAME";
        pedido.country = pais;
        pedido.address = "OLD ADDR";
        pedido.noRetention = "1000";
        pedido.retention = "2000";
        pedido.amountWithheld = "300";
    }
};

TEST_F(NoDomicTest, ValidaReportsTheFirstEmptyFieldAndFocusesIt) {
    struct Caso {
        const char* mensaje;
        std::function<forms::Control&(FrmNoDomic&)> vaciar;
    };
    auto blancos = [](forms::TextBox& t) -> forms::Control& {
        t.setText("   ");  // blanks only count as empty
        return t;
    };
    const Caso casos[] = {
        {"Ingrese el beneficiario.", [&](FrmNoDomic& f) -> forms::Control& { return blancos(f.TxtBeneficiario); }},
        {"Ingrese el País.", [](FrmNoDomic& f) -> forms::Control& {
             f.cboPais.setListIndex(-1);
             return f.cboPais;
         }},
        {"Ingrese la dirección.", [&](FrmNoDomic& f) -> forms::Control& { return blancos(f.txtDireccion); }},
        {"Ingrese el tipo de documento.", [&](FrmNoDomic& f) -> forms::Control& { return blancos(f.txtTipoDoc); }},
        {"Ingrese el número de documento.", [&](FrmNoDomic& f) -> forms::Control& { return blancos(f.txtNumDoc); }},
        {"Ingrese cantidad no sujeto a retención.", [](FrmNoDomic& f) -> forms::Control& {
             f.txtSinRetencion.setText("");
             return f.txtSinRetencion;
         }},
        {"Ingrese cantidad sujeto a retención.", [](FrmNoDomic& f) -> forms::Control& {
             f.txtConRetencion.setText("");
             return f.txtConRetencion;
         }},
        {"Ingrese el monto retenido.", [](FrmNoDomic& f) -> forms::Control& {
             f.txtMontoRetenido.setText("");
             return f.txtMontoRetenido;
         }},
    };
    for (const Caso& c : casos) {
        platform.clearMessages();
        abrir([&](FrmNoDomic& f) {
            llenar(f);
            forms::focus(f.cmdAccion[1]);
            forms::Control& vacio = c.vaciar(f);
            EXPECT_FALSE(f.Valida()) << c.mensaje;
            esperarMensaje(c.mensaje, kTitulo);
            EXPECT_EQ(f.activeControl(), &vacio) << c.mensaje;
        });
        EXPECT_EQ(platform.messages().size(), 1u) << c.mensaje;
    }
    // Zero amounts are filled ones.
    platform.clearMessages();
    abrir([](FrmNoDomic& f) {
        llenar(f);
        for (auto* t : {&f.txtSinRetencion, &f.txtConRetencion, &f.txtMontoRetenido}) t->setText("0");
        EXPECT_TRUE(f.Valida());
    });
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(contar("F938NODOMIC"), 0);  // Valida writes nothing
}

TEST_F(NoDomicTest, TextFieldsKeepLettersDigitsBackspaceAndTheBlankOutsideTheNumber) {
    struct Caso {
        const char* teclas;
        const char* conBlanco;   // beneficiary, address, document type
        const char* sinBlanco;   // document number
    };
    const Caso casos[] = {
        {"Ab 9z", "Ab 9z", "Ab9z"},
        {"ñÑáü", "", ""},
        {"a-b'c\"d.e,f/g_h", "abcdefgh", "abcdefgh"},
        {"abc\b\bx", "ax", "ax"},
        {"  ", "  ", ""},
    };
    for (const Caso& c : casos) {
        abrir([&](FrmNoDomic& f) {
            for (forms::TextBox* t : {&f.TxtBeneficiario, &f.txtDireccion, &f.txtTipoDoc, &f.txtNumDoc}) {
                forms::type(*t, c.teclas);
                EXPECT_EQ(t->text(), t == &f.txtNumDoc ? c.sinBlanco : c.conBlanco)
                    << t->name() << " " << c.teclas;
            }
        });
    }
}

TEST_F(NoDomicTest, EnterMovesToTheNextFieldInTopToBottomOrder) {
    abrir([](FrmNoDomic& f) {
        EXPECT_EQ(f.activeControl(), &f.TxtBeneficiario);
        const std::vector<forms::Control*> orden{
            &f.TxtBeneficiario, &f.cboPais,         &f.txtDireccion,    &f.txtTipoDoc,
            &f.txtNumDoc,       &f.txtSinRetencion, &f.txtConRetencion, &f.txtMontoRetenido,
            &f.cmdAccion[0]};
        for (std::size_t i = 0; i + 1 < orden.size(); ++i) {
            forms::pressKey(*orden[i], 13);
            EXPECT_EQ(f.activeControl(), orden[i + 1]) << orden[i]->name();
        }
        // No field takes the Enter itself.
        EXPECT_EQ(f.TxtBeneficiario.text(), "");
        EXPECT_EQ(f.txtMontoRetenido.text(), "");
        forms::tabNext(f);
        EXPECT_EQ(f.activeControl(), &f.cmdAccion[1]);
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(NoDomicTest, AmountFieldsTakeDigitsOnlyTwelveThenFifteen) {
    abrir([](FrmNoDomic& f) {
        for (forms::TextBox* t : {&f.txtSinRetencion, &f.txtConRetencion, &f.txtMontoRetenido}) {
            forms::type(*t, "1a2-3.4,5 6 ");
            EXPECT_EQ(t->text(), "123456") << t->name();
            t->setText("");
            forms::type(*t, "1234567890123456");
            EXPECT_EQ(t->text(), "123456789012") << t->name();
            forms::focus(f.TxtBeneficiario);
            EXPECT_EQ(t->text(), "123,456,789,012") << t->name();
            forms::focus(*t);
            EXPECT_EQ(t->text(), "123456789012") << t->name();
            forms::keyDown(*t, forms::vbKeyEnd);
            forms::type(*t, "34567");
            EXPECT_EQ(t->text(), "123456789012345") << t->name();
        }
    });
}

TEST_F(NoDomicTest, AZeroShowsOnLeavingTurnsEmptyOnReturningAndIsAskedForAgain) {
    abrir([](FrmNoDomic& f) {
        llenar(f);
        reemplazar(f.txtSinRetencion, "0");
        forms::focus(f.TxtBeneficiario);
        EXPECT_EQ(f.txtSinRetencion.text(), "0");
        forms::focus(f.txtSinRetencion);
        EXPECT_EQ(f.txtSinRetencion.text(), "");
        forms::focus(f.TxtBeneficiario);
        EXPECT_EQ(f.txtSinRetencion.text(), "");  // an empty field stays empty
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.txtSinRetencion);
    });
    EXPECT_TRUE(abierto);
    esperarMensaje("Ingrese cantidad no sujeto a retención.", kTitulo);
    EXPECT_EQ(contar("F938NODOMIC"), 0);
}

TEST_F(NoDomicTest, AddStoresTheRowAsTyped) {
    pedido.ruc = std::string(kRuc) + "   ";  // the declaration form's field, untrimmed
    abrir([](FrmNoDomic& f) {
        EXPECT_TRUE(f.txtTipoDoc.enabled());
        EXPECT_EQ(f.cboPais.listCount(), 4);
        EXPECT_EQ(f.cboPais.listIndex(), -1);
        llenar(f);
        EXPECT_EQ(f.lblPais.caption(), "CHILE");
        reemplazar(f.TxtBeneficiario, "  JOHN SMITH ");
        reemplazar(f.txtTipoDoc, " PAS");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(platform.messages().empty());
    const auto rows = filas("F938NODOMIC");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    const std::vector<Value> esperado{
        Value(kRuc), Value(6), Value("2000"), Value("0938"), Value(0), Value(" PAS"),
        Value("X123"), Value("  JOHN SMITH "), Value("0152"), Value("MAIN ST 12"),
        Value("1234567"), Value("0"), Value("45"), Value(control(r, 7))};
    EXPECT_EQ(r, esperado);
    EXPECT_EQ(state().gSQL.rfind("SELECT * FROM F938NODOMIC WHERE DOC_ID_D=?", 0), 0u);
}

TEST_F(NoDomicTest, TheDuplicateTestLooksAtTypeAndNumberAsTheDatabaseComparesThem) {
    struct Caso {
        const char* tipo;
        const char* numero;
        bool duplicado;
    };
    const Caso casos[] = {
        {"PAS", "X123", true},
        {"pas", "x123", true},    // the database compares without regard to case
        {"PAS", "X124", false},   // same beneficiary, another document
        {"PAS ", "X123", false},  // a trailing blank makes another key
        {"DNI", "X123", false},
    };
    for (const Caso& c : casos) {
        base().execute("DELETE FROM F938NODOMIC");
        guardada("PAS", "X123");
        guardada("PAS", "X124", "20999999999");  // another declaration's row is no duplicate
        platform.clearMessages();
        abrir([&](FrmNoDomic& f) {
            llenar(f);
            reemplazar(f.TxtBeneficiario, "OLD NAME");
            reemplazar(f.txtTipoDoc, c.tipo);
            reemplazar(f.txtNumDoc, c.numero);
            forms::click(f.cmdAccion[0]);
            if (c.duplicado) {
                EXPECT_EQ(f.activeControl(), &f.TxtBeneficiario) << c.tipo;
            }
        });
        EXPECT_EQ(abierto, c.duplicado) << c.tipo << c.numero;
        if (c.duplicado) {
            esperarMensaje("Ya se registró el gasto.", kTitulo);
            EXPECT_EQ(contar("F938NODOMIC"), 2) << c.tipo << c.numero;
        } else {
            EXPECT_TRUE(platform.messages().empty());
            EXPECT_EQ(contar("F938NODOMIC"), 3) << c.tipo << c.numero;
        }
    }
}

TEST_F(NoDomicTest, ModifyShowsTheRowAndRewritesItsSixColumnsUnderTheSameKey) {
    guardada("PAS", "X123");
    guardada("PAS", "X124");
    modificar("PAS", "X123", " 0076 ");
    abrir([](FrmNoDomic& f) {
        EXPECT_FALSE(f.txtTipoDoc.enabled());
        EXPECT_FALSE(f.txtNumDoc.enabled());
        EXPECT_EQ(f.activeControl(), &f.TxtBeneficiario);
        EXPECT_EQ(f.txtTipoDoc.text(), "PAS");
        EXPECT_EQ(f.txtNumDoc.text(), "X123");
        EXPECT_EQ(f.TxtBeneficiario.text(), "OLD NAME");
        EXPECT_EQ(f.cboPais.listIndex(), 1);
        EXPECT_EQ(f.lblPais.caption(), "BRASIL");
        EXPECT_EQ(f.txtDireccion.text(), "OLD ADDR");
        EXPECT_EQ(f.txtSinRetencion.text(), "1000");  // as handed over until visited
        EXPECT_EQ(f.txtConRetencion.text(), "2000");
        EXPECT_EQ(f.txtMontoRetenido.text(), "300");
        reemplazar(f.TxtBeneficiario, "NEW NAME");
        forms::choose(f.cboPais, 3);
        reemplazar(f.txtDireccion, "NEW ADDR");
        reemplazar(f.txtSinRetencion, "5000");
        reemplazar(f.txtConRetencion, "0");
        forms::focus(f.txtMontoRetenido);
        EXPECT_EQ(f.txtMontoRetenido.text(), "300");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(platform.messages().empty());
    const auto rows = filas("F938NODOMIC");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<Value> esperado{
        Value(kRuc), Value(6), Value("2000"), Value("0938"), Value(0), Value("PAS"),
        Value("X123"), Value("NEW NAME"), Value("0724"), Value("NEW ADDR"), Value("5000"),
        Value("0"), Value("300"), Value(control(rows[0], 7))};
    EXPECT_EQ(rows[0], esperado);
    EXPECT_NE(rows[0][13], Value("000000"));
    EXPECT_EQ(rows[1][7], Value("OLD NAME"));  // the other document is left alone
    EXPECT_EQ(rows[1][13], Value("000000"));
}

TEST_F(NoDomicTest, ModifyWithAnUnknownCountryCodeChoosesNoneAndAsksForIt) {
    guardada("PAS", "X123");
    modificar("PAS", "X123", "9999");
    abrir([](FrmNoDomic& f) {
        EXPECT_EQ(f.cboPais.listIndex(), -1);
        EXPECT_EQ(f.lblPais.caption(), "");
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.cboPais);
    });
    EXPECT_TRUE(abierto);
    esperarMensaje("Ingrese el País.", kTitulo);
    EXPECT_EQ(filas("F938NODOMIC")[0][13], Value("000000"));
}

TEST_F(NoDomicTest, ModifyingARowThatHasGoneSaysSoAndWritesNothing) {
    guardada("PAS", "X124");
    modificar("PAS", "X123");
    abrir([](FrmNoDomic& f) { forms::click(f.cmdAccion[0]); });
    EXPECT_FALSE(abierto);
    esperarMensaje("El registro que desea modificar ya no existe.", kTitulo);
    ASSERT_EQ(contar("F938NODOMIC"), 1);
    EXPECT_EQ(filas("F938NODOMIC")[0][6], Value("X124"));
}

TEST_F(NoDomicTest, SalirAndEscapeCloseWithoutWriting) {
    abrir([](FrmNoDomic& f) {
        llenar(f);
        forms::click(f.cmdAccion[1]);
    });
    EXPECT_FALSE(abierto);
    abrir([](FrmNoDomic& f) {
        llenar(f);
        forms::pressKey(f.txtMontoRetenido, 27);
    });
    EXPECT_FALSE(abierto);
    EXPECT_EQ(contar("F938NODOMIC"), 0);
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(NoDomicTest, APastedQuoteIsStoredAsTyped) {
    const std::string nombre = "O'BRIEN \"Y\" CIA";
    platform.clipboardSetText(nombre);
    abrir([](FrmNoDomic& f) {
        llenar(f);
        f.TxtBeneficiario.setText("");
        forms::focus(f.TxtBeneficiario);
        forms::keyDown(f.TxtBeneficiario, forms::vbKeyInsert, forms::vbShiftMask);
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(abierto);
    ASSERT_EQ(contar("F938NODOMIC"), 1);
    EXPECT_EQ(filas("F938NODOMIC")[0][7], Value(nombre));
}

TEST_F(NoDomicTest, ADatabaseFailureIsShownAndTheInputStaysForAnotherTry) {
    base().executeScript(
        "CREATE TRIGGER falla BEFORE INSERT ON F938NODOMIC"
        " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    abrir([&](FrmNoDomic& f) {
        llenar(f);
        forms::click(f.cmdAccion[0]);
        EXPECT_TRUE(f.isLoaded());
        base().executeScript("DROP TRIGGER falla;");
        forms::click(f.cmdAccion[0]);
    });
    ASSERT_EQ(platform.messages().size(), 1u);
    const auto& m = platform.messages()[0];
    EXPECT_NE(m.prompt.find("disco lleno"), std::string::npos) << m.prompt;
    EXPECT_NE(m.prompt.find('\n'), std::string::npos) << m.prompt;
    EXPECT_EQ(m.style, forms::vbOKOnly + forms::vbCritical);
    EXPECT_EQ(m.title, kTitulo);
    EXPECT_FALSE(abierto);
    ASSERT_EQ(contar("F938NODOMIC"), 1);
    EXPECT_EQ(filas("F938NODOMIC")[0][7], Value("JOHN SMITH"));
}

}  // namespace
