/*
 * Exercises the three list dialogs: the registered declarations list (FrmContAbrir), the sent
 * declarations list (FrmContAbrirEnv) and the print choice (FrmTipPrnR). They run over a database
 * holding three taxpayers of user "ANA". SetUp puts test doubles in the form factories, and every
 * double appends one row of strings to the shared `opened` vector, so a test checks in order what
 * the dialogs opened and with which data. Each dialog is shown through `use`, which registers the
 * user's steps with the platform under the dialog's name and then shows it modally. Messages, the
 * mouse pointer and the main window's status bar are read from the platform and the main window
 * afterwards.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/frm_tip_prn_r.h"
#include "core/list_common.h"
#include "core/mdi_frm.h"
#include "lists_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using Row = std::vector<std::string>;

// Stands in for the declaration form and records each request it is opened with.
struct Frm938Double : core::Frm938Contract {
    explicit Frm938Double(std::vector<Row>& opened) : opened(opened) {}
    // The action number comes first, then RUC and company name; modifying BETA SRL records {"1",
    // "20100077704", "BETA SRL"}.
    void openModal(const core::DeclarationRequest& q) override {
        opened.push_back({std::to_string(q.iAccion), q.sRuc, q.sRazon});
    }
    std::vector<Row>& opened;
};

// Stands in for the order-number form, opened with one sent declaration's row.
struct Frm938EDouble : core::Frm938EContract {
    explicit Frm938EDouble(std::vector<Row>& viewed) : viewed(viewed) {}
    void openModal(const core::DeclarationRow& f) override {
        // The eight fields go in this order: ruc, name, periodo, formulario, orderNumber, sentOn,
        // control, correl. The sent-list test expects exactly this order.
        viewed.push_back({f.ruc, f.name, f.periodo, f.formulario, f.orderNumber, f.sentOn, f.control,
                          f.correl});
    }
    std::vector<Row>& viewed;
};

// Preview and print both go through note, so only the option number in the first field tells the
// two apart in the expectations.
struct VPreviaDouble : core::FrmVPreviaContract {
    explicit VPreviaDouble(std::vector<Row>& uses) : uses(uses) {}
    void openModal(const core::PreviewRequest& p) override { note(p); }
    void pImprimir(const core::PreviewRequest& p) override { note(p); }
    // The choice, the annex flag, the RUC, and a sent declaration's CORREL
    // and control number.
    void note(const core::PreviewRequest& p) {
        // "anexo" stands for a set annex flag and "sin" for a clear one.
        Row f{std::to_string(p.iOpcion), p.bAnexo ? "anexo" : "sin", p.sRuc};
        // The two extra fields are added only when bGl_recti is set, so a registered row has three
        // fields and a sent one has five.
        if (p.bGl_recti) f.insert(f.end(), {"correl " + p.sCORREL, "control " + p.sControl});
        uses.push_back(f);
    }
    std::vector<Row>& uses;
};

class ListDialogsTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        // The empty database must exist before the taxpayer calls below, which insert into CONT
        // through database().
        useEmptyDatabase();
        // The main window is made before any dialog, so statusBar() has a bar to read. TearDown
        // resets it before the base fixture tears down.
        state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
        // All three factories share `opened`, so one vector gets one row for each form opening, in
        // order.
        state().formFactories.Frm938 = [this] { return std::make_unique<Frm938Double>(opened); };
        state().formFactories.Frm938E = [this] { return std::make_unique<Frm938EDouble>(opened); };
        state().formFactories.frmVPrevia = [this] { return std::make_unique<VPreviaDouble>(opened); };
        // All three taxpayers belong to "ANA", the fixture's user.
        taxpayer("20100066603", "ALFA SAC", "ANA");
        taxpayer("20100077704", "BETA SRL", "ANA");
        taxpayer("20100088805", "GAMMA SA", "ANA");
    }
    void TearDown() override {
        state().mdiFrm.reset();
        ListsFixture::TearDown();
    }
    // Three headers for period 2000 and form 0938, with estado 0, 9 and 1. Row 0 is ALFA, row 1 is
    // BETA and row 2 is GAMMA.
    void threeDeclarations() {
        header("20100066603", 0);
        header("20100077704", 9);
        header("20100088805", 1);
    }
    const suite::BarradeEstadoVXD& statusBar() { return state().mdiFrm->BarradeEstadoVXD1; }
    // Shows the dialog with the user's steps; returns once it has closed.
    template <class F>
    void use(F& frm, std::function<void(F&)> steps) {
        // The platform runs this handler when it shows the form named frm.name(). It casts the
        // generic form back to F so the steps can reach the dialog's controls.
        platform.onModal(frm.name(), [&](forms::Form& f) { steps(static_cast<F&>(f)); });
        frm.showModal();
    }
    std::vector<Row> opened;
};

TEST_F(ListDialogsTest, RegisteredListModesAndGrid) {
    threeDeclarations();
    // GAMMA gets estado 5, which has no image, so the grid shows the number as text instead.
    database().execute("UPDATE CAB SET estado=5 WHERE doc_id_d='20100088805'");
    struct TestCase {
        int iOpcion;
        const char* caption;
        const char* label;
        const char* button;
    };
    // Mode 0 is not a handled mode: its caption reads "Actualizar", yet its button keeps
    // "&Modificar".
    const TestCase testCases[] = {
        {1, "Modificar Declaraciones", "Seleccione la Declaración que desea modificar :", "&Modificar"},
        {3, "Eliminar Declaraciones", "Seleccione la Declaración que desea eliminar :", "&Eliminar"},
        {0, "Actualizar Declaraciones", "Seleccione la Declaración que desea actualizar :", "&Modificar"},
    };
    for (const TestCase& c : testCases) {
        core::FrmContAbrir frm(platform);
        frm.iOpcion = c.iOpcion;
        use<core::FrmContAbrir>(frm, [&](core::FrmContAbrir& f) {
            EXPECT_EQ(f.caption(), c.caption);
            EXPECT_EQ(f.Label1[0].caption(), c.label);
            EXPECT_EQ(f.CmdOpciones[0].caption(), c.button);
            EXPECT_EQ(f.CmdOpciones[1].caption(), "&Salir");
            ASSERT_EQ(f.grdContrib.rowCount(), 3);
            EXPECT_EQ(f.grdContrib.cellText(1, 1), "BETA SRL");
            // Column 4 maps estado 0 to the complete image and 9 to the incomplete one.
            EXPECT_EQ(f.grdContrib.cellPicture(0, 4), core::kCompleteImage);
            EXPECT_EQ(f.grdContrib.cellPicture(1, 4), core::kIncompleteImage);
            EXPECT_EQ(f.grdContrib.cellPicture(2, 4), "");
            EXPECT_EQ(f.grdContrib.cellText(2, 4), "5");
            if (c.iOpcion == 0) {
                forms::click(f.CmdOpciones[0]);  // does nothing in an unknown mode
                EXPECT_TRUE(platform.messages().empty());
            }
            forms::click(f.CmdOpciones[1]);
        });
        // Clicking the exit button unloads the dialog.
        EXPECT_FALSE(frm.isLoaded());
    }
    // No mode opened a declaration, since only the exit button and the mode-0 accept button were
    // clicked.
    EXPECT_TRUE(opened.empty());
    const std::vector<int> widths{1245, 2295, 1095, 1170, 570};
    // A dialog that is only constructed, never shown, already has its five column widths and an
    // empty caption on the image column.
    core::FrmContAbrir frm(platform);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frm.grdContrib.column(i).width, widths[i]);
    EXPECT_EQ(frm.grdContrib.column(4).caption, "");
}

TEST_F(ListDialogsTest, ModifyOpensTheTrimmedRowAndItStaysCurrent) {
    threeDeclarations();
    // The padded name checks that the dialog trims the name for the status bar and for the opened
    // form.
    database().execute("UPDATE CONT SET Nombre='  BETA SRL  ' WHERE Doc_id_d='20100077704'");
    core::FrmContAbrir frm(platform);
    frm.iOpcion = 1;
    use<core::FrmContAbrir>(frm, [&](core::FrmContAbrir& f) {
        forms::selectRow(f.grdContrib, 1);
        // Selecting a row puts its RUC and name on the status bar.
        EXPECT_EQ(statusBar().numdoc(), "20100077704");
        EXPECT_EQ(statusBar().razonsocial(), "BETA SRL");
        forms::click(f.CmdOpciones[0]);
        // The row stays current both after the declaration form returns and after the dialog is
        // activated again.
        EXPECT_EQ(f.grdContrib.row(), 1);
        f.fireActivate();  // back from the declaration form
        EXPECT_EQ(f.grdContrib.row(), 1);
        // A double click on GAMMA opens it with the same action 1.
        forms::activateRow(f.grdContrib, 2);  // a double click opens too
        forms::click(f.CmdOpciones[1]);
    });
    EXPECT_EQ(opened, (std::vector<Row>{{"1", "20100077704", "BETA SRL"},
                                           {"1", "20100088805", "GAMMA SA"}}));
    // Closing the dialog clears RUC and name, while the period stays at the fixture's "2000".
    EXPECT_EQ(statusBar().numdoc(), "");
    EXPECT_EQ(statusBar().razonsocial(), "");
    EXPECT_EQ(statusBar().periodo_ejercicio(), "2000");
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

TEST_F(ListDialogsTest, DeleteAsksAndNoKeepsEverything) {
    threeDeclarations();
    core::FrmContAbrir frm(platform);
    frm.iOpcion = 3;
    use<core::FrmContAbrir>(frm, [&](core::FrmContAbrir& f) {
        forms::selectRow(f.grdContrib, 1);
        // answerNext queues the answer to the next message box; answering No leaves all three
        // rows.
        platform.answerNext(forms::vbNo);
        forms::click(f.CmdOpciones[0]);
        EXPECT_EQ(f.grdContrib.rowCount(), 3);
        platform.answerNext(forms::vbYes);
        forms::click(f.CmdOpciones[0]);
        EXPECT_EQ(f.grdContrib.rowCount(), 2);
        // After a deletion the selection goes back to row 0.
        EXPECT_EQ(f.grdContrib.row(), 0);
        forms::click(f.CmdOpciones[1]);
    });
    // One confirmation for each click, whichever answer was given.
    ASSERT_EQ(platform.messages().size(), 2u);
    const auto& m = platform.messages()[0];
    EXPECT_EQ(m.prompt, "¿Confirma que va a eliminar la declaración de\r\n\r\nBETA SRL?");
    // The second button is the default, so a bare Enter answers No.
    EXPECT_EQ(m.style, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2);
    EXPECT_EQ(m.title, "Eliminar Declaraciones");
    EXPECT_EQ(rowCount("CAB"), 2);
    // Only BETA's header is gone; the other two remain.
    EXPECT_TRUE(database().query("SELECT * FROM CAB WHERE doc_id_d='20100077704'").empty());
}

TEST_F(ListDialogsTest, EmptyListsOnlyResetThePointer) {
    // With no headers, the accept button only sets the pointer back to default and shows neither a
    // message nor a form.
    for (int mode : {1, 3}) {
        core::FrmContAbrir frm(platform);
        frm.iOpcion = mode;
        use<core::FrmContAbrir>(frm, [&](core::FrmContAbrir& f) {
            EXPECT_EQ(f.grdContrib.rowCount(), 0);
            forms::click(f.CmdOpciones[0]);
            EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
            forms::click(f.CmdOpciones[1]);
        });
    }
    // The sent list takes its mode from gOpcionMenu instead of iOpcion, and with no HCAB rows its
    // grid is disabled.
    for (int mode : {1, 3}) {
        state().gOpcionMenu = mode;
        core::FrmContAbrirEnv frm(platform);
        use<core::FrmContAbrirEnv>(frm, [&](core::FrmContAbrirEnv& f) {
            EXPECT_FALSE(f.grdContrib.enabled());
            forms::click(f.CmdOpciones[0]);
            forms::click(f.CmdOpciones[1]);
        });
    }
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ListDialogsTest, AFailedDeletionIsReportedAndLeavesEveryRow) {
    threeDeclarations();
    // The trigger aborts every delete on CAB with the text 'bloqueada'.
    database().executeScript(
        "CREATE TRIGGER falla BEFORE DELETE ON CAB BEGIN SELECT RAISE(ABORT, 'bloqueada'); END;");
    // A detail row for ALFA shows that a failed deletion keeps the detail rows too.
    database().execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla)"
                   " VALUES ('20100066603', 6, '2000', '0938', '100')");
    core::FrmContAbrir frm(platform);
    frm.iOpcion = 3;
    // No row is selected, so the accept click acts on row 0, ALFA SAC, once the confirmation is
    // answered Yes.
    platform.answerWhen("¿Confirma", forms::vbYes);
    use<core::FrmContAbrir>(frm, [&](core::FrmContAbrir& f) {
        forms::click(f.CmdOpciones[0]);
        EXPECT_EQ(f.grdContrib.rowCount(), 3);
        forms::click(f.CmdOpciones[1]);
    });
    // Message 0 is the confirmation and message 1 the error.
    ASSERT_EQ(platform.messages().size(), 2u);
    const auto& m = platform.messages()[1];
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.style, forms::vbOKOnly);
    // The engine's refusal in the program's language, then its number.
    EXPECT_EQ(m.prompt, "Uno o más valores no cumplen una regla de validación de la tabla (bloqueada).\n 3317");
    // All three headers and the detail row remain after the refused delete.
    EXPECT_EQ(rowCount("CAB"), 3);
    EXPECT_EQ(rowCount("DET"), 1);
    EXPECT_EQ(platform.mousePointer(), forms::vbDefault);
}

TEST_F(ListDialogsTest, SentListRegistersAndDeletesOneSending) {
    // Three sendings, one per HCAB row; ALFA's second one, CORREL 02, has a null order number.
    sentHeader("20100066603", "01", 111.0, "2001-03-15", "CTL1");
    sentHeader("20100066603", "02", db::Value(), "2001-04-02", "CTL2");
    sentHeader("20100077704", "01", 333.0, "2001-03-20", "CTL3");
    // ALFA's single CAB header, which deleting a sending leaves in place.
    header("20100066603");
    // Option 1 selects the register mode of the sent list.
    state().gOpcionMenu = 1;
    {
        core::FrmContAbrirEnv frm(platform);
        use<core::FrmContAbrirEnv>(frm, [&](core::FrmContAbrirEnv& f) {
            EXPECT_EQ(f.caption(), "Registrar número de orden");
            EXPECT_EQ(f.CmdOpciones[0].caption(), "&Registrar");
            EXPECT_EQ(f.Label1[0].caption(),
                      "Seleccione la Declaración en la que desea registrar el número de orden "
                      "asignado por ZOLAN :");
            // Column 7 holds the CORREL, which register mode hides.
            EXPECT_FALSE(f.grdContrib.column(7).visible);
            ASSERT_EQ(f.grdContrib.rowCount(), 3);
            // Row 1 is ALFA's CORREL 02 sending, as the recorded row below shows.
            forms::selectRow(f.grdContrib, 1);
            EXPECT_EQ(statusBar().razonsocial(), "ALFA SAC");
            forms::click(f.CmdOpciones[0]);
            // After the order-number form returns, the list is enabled again and keeps its row.
            EXPECT_TRUE(f.listEnabled());
            EXPECT_EQ(f.grdContrib.row(), 1);
            forms::click(f.CmdOpciones[1]);
        });
    }
    ASSERT_EQ(opened.size(), 1u);
    // The null order number gives an empty field, and the date 2001-04-02 is shown day first as
    // 02/04/2001.
    EXPECT_EQ(opened[0], (Row{"20100066603", "ALFA SAC", "2000", "0938", "", "02/04/2001",
                                 "CTL2", "02"}));

    // Option 3 deletes a sending; row 0 is ALFA's CORREL 01.
    state().gOpcionMenu = 3;
    core::FrmContAbrirEnv frm(platform);
    platform.answerNext(forms::vbYes);
    use<core::FrmContAbrirEnv>(frm, [&](core::FrmContAbrirEnv& f) {
        EXPECT_EQ(f.caption(), "Eliminar Declaraciones Enviadas");
        forms::selectRow(f.grdContrib, 0);
        forms::click(f.CmdOpciones[0]);
        EXPECT_EQ(f.grdContrib.rowCount(), 2);
        forms::click(f.CmdOpciones[1]);
    });
    EXPECT_EQ(platform.lastMessage().prompt, "¿Confirma que va a eliminar la declaración seleccionada?");
    EXPECT_EQ(platform.lastMessage().title, "Eliminar Declaraciones Enviadas");
    EXPECT_EQ(platform.lastMessage().style,
              forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2);
    // gCorrel keeps the deleted sending's CORREL. ALFA's CORREL 02 sending and its CAB header both
    // remain.
    EXPECT_EQ(state().gCorrel, "01");
    EXPECT_EQ(database().query("SELECT CORREL FROM HCAB WHERE doc_id_d='20100066603'")[0].text(), "02");
    EXPECT_EQ(rowCount("CAB"), 1);
}

TEST_F(ListDialogsTest, PrintChoiceLayoutsRowAndFlags) {
    threeDeclarations();
    // BETA gets a sending with CORREL 03 and control CTL3, which the sent layout below prints.
    sentHeader("20100077704", "03", 444.0, "2001-03-20", "CTL3");
    {
        core::FrmTipPrnR frm(platform);
        // false selects the layout for registered declarations.
        frm.bEstadoContri = false;
        use<core::FrmTipPrnR>(frm, [&](core::FrmTipPrnR& f) {
            EXPECT_EQ(f.width(), 7000);
            EXPECT_EQ(f.caption(), "Imprimir Declaraciones");
            EXPECT_EQ(f.Frame1.caption(), "Declaraciones Registradas");
            EXPECT_EQ(f.Frame1.width(), 6600);
            EXPECT_EQ(f.grdContrib.width(), 6300);
            EXPECT_EQ(f.grdContrib.column(1).width, 3300);
            EXPECT_EQ(f.CmdImprimir[0].left(), 2710);
            EXPECT_EQ(f.CmdImprimir[2].left(), 5380);
            // The registered layout shows only the first four of the eight columns.
            for (int c = 0; c < 8; ++c) EXPECT_EQ(f.grdContrib.column(c).visible, c < 4) << c;
            forms::selectRow(f.grdContrib, 1);
            forms::click(f.CmdImprimir[0]);                   // preview, unchecked
            f.ChkAnexo.setValue(forms::vbChecked);
            forms::click(f.CmdImprimir[1]);                   // print, checked
            f.ChkAnexo.setValue(forms::vbGrayed);
            forms::pressKey(f.grdContrib, 13);                // Enter: preview, grayed
            forms::activateRow(f.grdContrib, 2);              // double click: preview
            forms::click(f.CmdImprimir[2]);
        });
    }
    // Preview records option 1 and print records option 2, and a grayed check box counts as an
    // annex. The double click previews GAMMA, row 2.
    EXPECT_EQ(opened, (std::vector<Row>{{"1", "sin", "20100077704"},
                                           {"2", "anexo", "20100077704"},
                                           {"1", "anexo", "20100077704"},
                                           {"1", "anexo", "20100088805"}}));
    opened.clear();
    core::FrmTipPrnR frm(platform);
    // The sent layout is wider and shows all eight columns, the last one captioned "Corr".
    frm.bEstadoContri = true;
    use<core::FrmTipPrnR>(frm, [&](core::FrmTipPrnR& f) {
        EXPECT_EQ(f.caption(), "Imprimir Declaraciones Enviadas");
        EXPECT_EQ(f.width(), 8985);
        for (int c = 0; c < 8; ++c) EXPECT_TRUE(f.grdContrib.column(c).visible) << c;
        EXPECT_EQ(f.grdContrib.column(7).caption, "Corr");
        // With no row chosen, printing uses row 0, BETA's only sending, and bGl_recti adds its
        // CORREL and control number.
        forms::click(f.CmdImprimir[1]);
        forms::click(f.CmdImprimir[2]);
    });
    EXPECT_EQ(opened, (std::vector<Row>{{"2", "sin", "20100077704", "correl 03", "control CTL3"}}));
}

TEST_F(ListDialogsTest, PrintChoiceWithAnEmptyListDoesNothing) {
    core::FrmTipPrnR frm(platform);
    use<core::FrmTipPrnR>(frm, [&](core::FrmTipPrnR& f) {
        // With no rows the grid is disabled, and none of the three buttons opens a preview.
        EXPECT_FALSE(f.grdContrib.enabled());
        forms::click(f.CmdImprimir[0]);
        forms::click(f.CmdImprimir[1]);
        forms::click(f.CmdImprimir[2]);
    });
    EXPECT_TRUE(opened.empty());
}

}  // namespace

namespace {

// A report window that really shows a window, so the print choice is
// activated again when it closes.
struct PreviewWindow : VPreviaDouble {
    // The window is named "frmVPrevia" and lives on the test's platform, so the platform records
    // it among the modal forms.
    PreviewWindow(std::vector<Row>& uses, forms::Platform& p) : VPreviaDouble(uses), topWindow(p, "frmVPrevia") {}
    void openModal(const core::PreviewRequest& p) override {
        VPreviaDouble::openModal(p);
        // A real modal window is shown after recording, so that closing it activates the print
        // choice again.
        topWindow.showModal();
    }
    forms::Form topWindow;
};

TEST_F(ListDialogsTest, ThePreviewedRowIsCurrentAgainWhenThePreviewCloses) {
    threeDeclarations();
    // Only this test replaces the preview factory.
    state().formFactories.frmVPrevia = [this] { return std::make_unique<PreviewWindow>(opened, platform); };
    core::FrmTipPrnR frm(platform);
    use<core::FrmTipPrnR>(frm, [&](core::FrmTipPrnR& f) {
        forms::selectRow(f.grdContrib, 2);
        forms::click(f.CmdImprimir[0]);
        // The previewed row is still current after the print choice is activated again.
        EXPECT_EQ(f.grdContrib.row(), 2);
        forms::click(f.CmdImprimir[2]);
    });
    // The platform lists the modal forms in the order they were shown.
    EXPECT_EQ(platform.modalForms(),
              (std::vector<std::string>{"FrmTipPrnR", "frmVPrevia"}));
}

}  // namespace
