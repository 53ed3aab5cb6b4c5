/*
 * Drives the registration dialog for expenses with non-domiciled beneficiaries through simulated
 * user actions. Each test checks the messages shown, where focus lands and which rows reach
 * F938NODOMIC. openForm runs a lambda that plays the user while the dialog is modal; afterwards
 * the fixture's `opened` says whether the dialog was still up, and `platform` holds every message
 * box shown. saved() seeds stored rows and modify() fills the shared request for modify mode, so
 * both must run before openForm. Tests that loop over cases reset the table or the messages each
 * round, because fixture state carries over between iterations.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/frm_no_domic.h"
#include "tests/support/user_actions.h"
#include "register_fixture.h"

namespace {

using annexes::FrmNoDomic;
using db::Value;

// Title every message box of this dialog is expected to carry.
constexpr const char* kTitle =
    "Gastos Realizados con no domiciliados deducibles de la Renta Neta Imponible";

class NoDomicTest : public RegisterFixture {
protected:
    // Binds the fixture's generic opener to this register and form name, so a test passes only the
    // lambda that acts as the user while the dialog is modal.
    void openForm(std::function<void(FrmNoDomic&)> user) {
        RegisterFixture::openForm<FrmNoDomic>(core::Register::NoDomic, "frmNoDomic", user);
    }

    // Replaces a field's text as the user does: focus, select all, type.
    static void replace(forms::TextBox& box, const std::string& textValue) {
        forms::focus(box);
        box.setSelStart(0);
        // Selecting the whole length makes the typed text overwrite instead of append, so the
        // field ends holding textValue as far as the field's key filter lets it through.
        box.setSelLength(box.length());
        forms::type(box, textValue);
    }

    // Every field filled by the keyboard; the country is CHILE.
    static void filler(FrmNoDomic& f) {
        forms::type(f.TxtBeneficiario, "JOHN SMITH");
        // List index 2 is the entry the add test expects to read CHILE and to store as code
        // "0152".
        forms::choose(f.cboPais, 2);
        forms::type(f.txtDireccion, "MAIN ST 12");
        forms::type(f.txtTipoDoc, "PAS");
        forms::type(f.txtNumDoc, "X123");
        forms::type(f.txtSinRetencion, "1234567");
        // A typed "0" counts as filled, so this complete fill passes Valida.
        forms::type(f.txtConRetencion, "0");
        forms::type(f.txtMontoRetenido, "45");
    }

    // A stored row of the declaration.
    void saved(const std::string& typeCode, const std::string& numberValue,
                  const std::string& ruc = kRuc) {
        // Every seeded row carries the amounts 1000/2000/300 and cNumero '000000'. A later rewrite
        // shows up as a changed cNumero. Passing another ruc stores the row under a different
        // declaration.
        base().execute(
            "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana, Tipo_doc,"
            " nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido,"
            " cNumero) VALUES (?, 6, '2000', '0938', 0, ?, ?, 'OLD NAME', '0076', 'OLD ADDR',"
            " '1000', '2000', '300', '000000')",
            {ruc, typeCode, numberValue});
    }

    // The hand-over of the grid's row saved(typeCode, numberValue) in modify mode.
    void modify(const std::string& typeCode, const std::string& numberValue,
                   const std::string& countryCode = "0076") {
        // Mode "1" with field1/field2 as the key opens the dialog in modify mode. The other fields
        // repeat what saved() wrote, as the grid would hand them over; countryCode can be changed
        // to test padded or unknown codes.
        request.mode = "1";
        request.field1 = typeCode;
        request.field2 = numberValue;
        request.beneficiary = "OLD NAME";
        request.country = countryCode;
        request.address = "OLD ADDR";
        request.noRetention = "1000";
        request.retention = "2000";
        request.amountWithheld = "300";
    }
};

// Each round makes a complete fill and then blanks one field, so the message Valida reports and
// the focus it sets can only come from that field.
TEST_F(NoDomicTest, ValidaReportsTheFirstEmptyFieldAndFocusesIt) {
    struct TestCase {
        const char* message;
        std::function<forms::Control&(FrmNoDomic&)> clearField;
    };
    auto blanks = [](forms::TextBox& t) -> forms::Control& {
        t.setText("   ");  // blanks only count as empty
        return t;
    };
    const TestCase testCases[] = {
        {"Ingrese el beneficiario.", [&](FrmNoDomic& f) -> forms::Control& { return blanks(f.TxtBeneficiario); }},
        {"Ingrese el País.", [](FrmNoDomic& f) -> forms::Control& {
             f.cboPais.setListIndex(-1);
             return f.cboPais;
         }},
        {"Ingrese la dirección.", [&](FrmNoDomic& f) -> forms::Control& { return blanks(f.txtDireccion); }},
        {"Ingrese el tipo de documento.", [&](FrmNoDomic& f) -> forms::Control& { return blanks(f.txtTipoDoc); }},
        {"Ingrese el número de documento.", [&](FrmNoDomic& f) -> forms::Control& { return blanks(f.txtNumDoc); }},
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
    for (const TestCase& c : testCases) {
        platform.clearMessages();
        openForm([&](FrmNoDomic& f) {
            filler(f);
            // Focus is parked on Salir first, so finding it later on the blanked control proves
            // Valida moved it there.
            forms::focus(f.cmdAccion[1]);
            forms::Control& blankValue = c.clearField(f);
            EXPECT_FALSE(f.Valida()) << c.message;
            waitMessage(c.message, kTitle);
            EXPECT_EQ(f.activeControl(), &blankValue) << c.message;
        });
        // One message per round, because Valida stops at the first gap and the messages were
        // cleared at the start of the round.
        EXPECT_EQ(platform.messages().size(), 1u) << c.message;
    }
    // Zero amounts are filled ones.
    platform.clearMessages();
    openForm([](FrmNoDomic& f) {
        filler(f);
        for (auto* t : {&f.txtSinRetencion, &f.txtConRetencion, &f.txtMontoRetenido}) t->setText("0");
        EXPECT_TRUE(f.Valida());
    });
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(countRows("F938NODOMIC"), 0);  // Valida writes nothing
}

TEST_F(NoDomicTest, TextFieldsKeepLettersDigitsBackspaceAndTheBlankOutsideTheNumber) {
    struct TestCase {
        const char* keys;
        const char* withBlank;   // beneficiary, address, document type
        const char* noBlank;   // document number
    };
    // The keys go into all four text fields. The number field also drops blanks while the others
    // keep them. Accented letters and punctuation are refused everywhere. Backspace still edits:
    // "abc" plus two backspaces leaves "a", then "x" gives "ax".
    const TestCase testCases[] = {
        {"Ab 9z", "Ab 9z", "Ab9z"},
        {"ñÑáü", "", ""},
        {"a-b'c\"d.e,f/g_h", "abcdefgh", "abcdefgh"},
        {"abc\b\bx", "ax", "ax"},
        {"  ", "  ", ""},
    };
    for (const TestCase& c : testCases) {
        openForm([&](FrmNoDomic& f) {
            for (forms::TextBox* t : {&f.TxtBeneficiario, &f.txtDireccion, &f.txtTipoDoc, &f.txtNumDoc}) {
                forms::type(*t, c.keys);
                EXPECT_EQ(t->text(), t == &f.txtNumDoc ? c.noBlank : c.withBlank)
                    << t->name() << " " << c.keys;
            }
        });
    }
}

TEST_F(NoDomicTest, EnterMovesToTheNextFieldInTopToBottomOrder) {
    openForm([](FrmNoDomic& f) {
        EXPECT_EQ(f.activeControl(), &f.TxtBeneficiario);
        // Expected Enter order; Enter on the last amount lands on cmdAccion[0] without pressing
        // it.
        const std::vector<forms::Control*> orderNumber{
            &f.TxtBeneficiario, &f.cboPais,         &f.txtDireccion,    &f.txtTipoDoc,
            &f.txtNumDoc,       &f.txtSinRetencion, &f.txtConRetencion, &f.txtMontoRetenido,
            &f.cmdAccion[0]};
        for (std::size_t i = 0; i + 1 < orderNumber.size(); ++i) {
            // Key code 13 is Enter.
            forms::pressKey(*orderNumber[i], 13);
            EXPECT_EQ(f.activeControl(), orderNumber[i + 1]) << orderNumber[i]->name();
        }
        // No field takes the Enter itself.
        EXPECT_EQ(f.TxtBeneficiario.text(), "");
        EXPECT_EQ(f.txtMontoRetenido.text(), "");
        // From Aceptar the next tab stop is Salir. The form is still loaded, so no Enter along the
        // way pressed Aceptar.
        forms::tabNext(f);
        EXPECT_EQ(f.activeControl(), &f.cmdAccion[1]);
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_TRUE(platform.messages().empty());
}

// Amount fields keep digits only and stop at twelve: 16 typed digits leave "123456789012". Leaving
// shows "123,456,789,012" and returning strips the separators again. The cap still holds after
// returning.
TEST_F(NoDomicTest, AmountFieldsTakeTwelveDigitsOnlyEvenAfterTheyWereLeft) {
    openForm([](FrmNoDomic& f) {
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
            // End puts the caret after the twelfth digit, so the five extra digits test the cap
            // instead of replacing a selection.
            forms::keyDown(*t, forms::vbKeyEnd);
            forms::type(*t, "34567");
            EXPECT_EQ(t->text(), "123456789012") << t->name();
        }
    });
}

TEST_F(NoDomicTest, AZeroShowsOnLeavingTurnsEmptyOnReturningAndIsAskedForAgain) {
    openForm([](FrmNoDomic& f) {
        filler(f);
        replace(f.txtSinRetencion, "0");
        forms::focus(f.TxtBeneficiario);
        EXPECT_EQ(f.txtSinRetencion.text(), "0");
        forms::focus(f.txtSinRetencion);
        // Entering a field that holds 0 clears it. Leaving it empty does not bring the zero back,
        // so Aceptar finds it empty.
        EXPECT_EQ(f.txtSinRetencion.text(), "");
        forms::focus(f.TxtBeneficiario);
        EXPECT_EQ(f.txtSinRetencion.text(), "");  // an empty field stays empty
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.txtSinRetencion);
    });
    // true means Aceptar refused and kept the dialog up.
    EXPECT_TRUE(opened);
    waitMessage("Ingrese cantidad no sujeto a retención.", kTitle);
    EXPECT_EQ(countRows("F938NODOMIC"), 0);
}

TEST_F(NoDomicTest, AddStoresTheRowAsTyped) {
    // The stored doc_id_d must equal kRuc, so the dialog trims the handed-over RUC.
    request.ruc = std::string(kRuc) + "   ";  // the declaration form's field, untrimmed
    openForm([](FrmNoDomic& f) {
        EXPECT_TRUE(f.txtTipoDoc.enabled());
        // Four countries are listed and none is preselected in add mode.
        EXPECT_EQ(f.cboPais.listCount(), 4);
        EXPECT_EQ(f.cboPais.listIndex(), -1);
        filler(f);
        EXPECT_EQ(f.lblPais.caption(), "CHILE");
        // Blanks typed around the beneficiary and the document type are stored as typed, as the
        // expected row shows.
        replace(f.TxtBeneficiario, "  JOHN SMITH ");
        replace(f.txtTipoDoc, " PAS");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(platform.messages().empty());
    const auto rows = rowList("F938NODOMIC");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    // Columns in the order saved() inserts them; CHILE is stored as "0152". The last column is
    // compared with the fixture's control() of this same row at index 7, so it must agree with
    // that rather than a fixed text.
    const std::vector<Value> expectedText{
        Value(kRuc), Value(6), Value("2000"), Value("0938"), Value(0), Value(" PAS"),
        Value("X123"), Value("  JOHN SMITH "), Value("0152"), Value("MAIN ST 12"),
        Value("1234567"), Value("0"), Value("45"), Value(control(r, 7))};
    EXPECT_EQ(r, expectedText);
    // The last statement the dialog ran must begin with this lookup by DOC_ID_D; rfind(..., 0) ==
    // 0 is a prefix test.
    EXPECT_EQ(state().gSQL.rfind("SELECT * FROM F938NODOMIC WHERE DOC_ID_D=?", 0), 0u);
}

TEST_F(NoDomicTest, TheDuplicateTestLooksAtTypeAndNumberAsTheDatabaseComparesThem) {
    struct TestCase {
        const char* typeCode;
        const char* numberValue;
        bool duplicate;
    };
    const TestCase testCases[] = {
        {"PAS", "X123", true},
        {"pas", "x123", true},    // the database compares without regard to case
        {"PAS", "X124", false},   // same beneficiary, another document
        {"PAS ", "X123", false},  // a trailing blank makes another key
        {"DNI", "X123", false},
    };
    for (const TestCase& c : testCases) {
        base().execute("DELETE FROM F938NODOMIC");
        saved("PAS", "X123");
        // Same type, and X124 is a number that a case expects to be no duplicate. That proves the
        // search is limited to this declaration's RUC.
        saved("PAS", "X124", "20999999999");  // another declaration's row is no duplicate
        platform.clearMessages();
        openForm([&](FrmNoDomic& f) {
            filler(f);
            replace(f.TxtBeneficiario, "OLD NAME");
            replace(f.txtTipoDoc, c.typeCode);
            replace(f.txtNumDoc, c.numberValue);
            forms::click(f.cmdAccion[0]);
            if (c.duplicate) {
                // A refused duplicate sends focus back to the beneficiary.
                EXPECT_EQ(f.activeControl(), &f.TxtBeneficiario) << c.typeCode;
            }
        });
        // A refused add keeps the dialog open; an accepted one closes it.
        EXPECT_EQ(opened, c.duplicate) << c.typeCode << c.numberValue;
        if (c.duplicate) {
            waitMessage("Ya se registró el gasto.", kTitle);
            // Two rows are only the seeded ones; three means the add was written.
            EXPECT_EQ(countRows("F938NODOMIC"), 2) << c.typeCode << c.numberValue;
        } else {
            EXPECT_TRUE(platform.messages().empty());
            EXPECT_EQ(countRows("F938NODOMIC"), 3) << c.typeCode << c.numberValue;
        }
    }
}

TEST_F(NoDomicTest, ModifyShowsTheRowAndRewritesItsSixColumnsUnderTheSameKey) {
    saved("PAS", "X123");
    saved("PAS", "X124");
    // The country code arrives with blanks around it and must still select BRASIL at index 1, so
    // it is trimmed before matching the list.
    modify("PAS", "X123", " 0076 ");
    openForm([](FrmNoDomic& f) {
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
        replace(f.TxtBeneficiario, "NEW NAME");
        forms::choose(f.cboPais, 3);
        replace(f.txtDireccion, "NEW ADDR");
        replace(f.txtSinRetencion, "5000");
        replace(f.txtConRetencion, "0");
        forms::focus(f.txtMontoRetenido);
        // Visiting a handed-over amount without typing keeps its text.
        EXPECT_EQ(f.txtMontoRetenido.text(), "300");
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(platform.messages().empty());
    const auto rows = rowList("F938NODOMIC");
    ASSERT_EQ(rows.size(), 2u);
    // Key columns stay PAS/X123, while beneficiary, country (index 3 stored as "0724"), address
    // and the three amounts are rewritten.
    const std::vector<Value> expectedText{
        Value(kRuc), Value(6), Value("2000"), Value("0938"), Value(0), Value("PAS"),
        Value("X123"), Value("NEW NAME"), Value("0724"), Value("NEW ADDR"), Value("5000"),
        Value("0"), Value("300"), Value(control(rows[0], 7))};
    EXPECT_EQ(rows[0], expectedText);
    // A modify writes a new cNumero instead of keeping the seeded "000000".
    EXPECT_NE(rows[0][13], Value("000000"));
    EXPECT_EQ(rows[1][7], Value("OLD NAME"));  // the other document is left alone
    EXPECT_EQ(rows[1][13], Value("000000"));
}

TEST_F(NoDomicTest, ModifyWithAnUnknownCountryCodeChoosesNoneAndAsksForIt) {
    saved("PAS", "X123");
    // "9999" matches no list entry.
    modify("PAS", "X123", "9999");
    openForm([](FrmNoDomic& f) {
        EXPECT_EQ(f.cboPais.listIndex(), -1);
        EXPECT_EQ(f.lblPais.caption(), "");
        forms::click(f.cmdAccion[0]);
        EXPECT_EQ(f.activeControl(), &f.cboPais);
    });
    EXPECT_TRUE(opened);
    waitMessage("Ingrese el País.", kTitle);
    // Refused by Aceptar, so the row keeps its seeded cNumero.
    EXPECT_EQ(rowList("F938NODOMIC")[0][13], Value("000000"));
}

TEST_F(NoDomicTest, ModifyingARowThatHasGoneSaysSoAndWritesNothing) {
    saved("PAS", "X124");
    // The request names X123, which was never stored; only X124 exists.
    modify("PAS", "X123");
    openForm([](FrmNoDomic& f) { forms::click(f.cmdAccion[0]); });
    EXPECT_FALSE(opened);
    waitMessage("El registro que desea modificar ya no existe.", kTitle);
    ASSERT_EQ(countRows("F938NODOMIC"), 1);
    EXPECT_EQ(rowList("F938NODOMIC")[0][6], Value("X124"));
}

TEST_F(NoDomicTest, SalirAndEscapeCloseWithoutWriting) {
    openForm([](FrmNoDomic& f) {
        filler(f);
        forms::click(f.cmdAccion[1]);
    });
    EXPECT_FALSE(opened);
    openForm([](FrmNoDomic& f) {
        filler(f);
        // Key code 27 is Escape.
        forms::pressKey(f.txtMontoRetenido, 27);
    });
    EXPECT_FALSE(opened);
    EXPECT_EQ(countRows("F938NODOMIC"), 0);
    EXPECT_TRUE(platform.messages().empty());
}

// A paste goes through the field's text filter as typing does: the quotes
// it refuses are dropped, the rest is stored as bound values.
TEST_F(NoDomicTest, APastedQuoteIsDroppedAsWhenTyped) {
    // Clipboard text with single and double quotes, which the beneficiary filter refuses.
    platform.clipboardSetText("O'BRIEN \"Y\" CIA");
    const std::string nameText = "OBRIEN Y CIA";
    openForm([](FrmNoDomic& f) {
        filler(f);
        f.TxtBeneficiario.setText("");
        forms::focus(f.TxtBeneficiario);
        // Shift+Insert pastes the clipboard into the focused field.
        forms::keyDown(f.TxtBeneficiario, forms::vbKeyInsert, forms::vbShiftMask);
        forms::click(f.cmdAccion[0]);
    });
    EXPECT_FALSE(opened);
    ASSERT_EQ(countRows("F938NODOMIC"), 1);
    EXPECT_EQ(rowList("F938NODOMIC")[0][7], Value(nameText));
}

TEST_F(NoDomicTest, ADatabaseFailureIsShownAndTheInputStaysForAnotherTry) {
    // The trigger aborts every insert into the table with the text "disco lleno", so the first
    // Aceptar fails at the database.
    base().executeScript(
        "CREATE TRIGGER falla BEFORE INSERT ON F938NODOMIC"
        " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    openForm([&](FrmNoDomic& f) {
        filler(f);
        forms::click(f.cmdAccion[0]);
        // After the failure the dialog stays loaded with its input. Once the trigger is dropped,
        // the second click writes the same values.
        EXPECT_TRUE(f.isLoaded());
        base().executeScript("DROP TRIGGER falla;");
        forms::click(f.cmdAccion[0]);
    });
    // Only the failure's message; the successful retry shows none.
    ASSERT_EQ(platform.messages().size(), 1u);
    const auto& m = platform.messages()[0];
    EXPECT_NE(m.prompt.find("disco lleno"), std::string::npos) << m.prompt;
    EXPECT_NE(m.prompt.find('\n'), std::string::npos) << m.prompt;
    EXPECT_EQ(m.style, forms::vbOKOnly + forms::vbCritical);
    EXPECT_EQ(m.title, kTitle);
    EXPECT_FALSE(opened);
    ASSERT_EQ(countRows("F938NODOMIC"), 1);
    EXPECT_EQ(rowList("F938NODOMIC")[0][7], Value("JOHN SMITH"));
}

}  // namespace
