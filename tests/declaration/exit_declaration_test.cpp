// Leaving the declaration form: the question, the save on Yes, the
// discarding of an assistant's header and what stays open.
#include <gtest/gtest.h>

#include "core/mdi_frm.h"
#include "declaration_fixture.h"
#include "platform/forms/types.h"

namespace {

using declaration::Frm938;
using frm938test::DeclarationFixture;
using frm938test::kOtherRuc;
using frm938test::kRazon;
using frm938test::kRuc;

// Compared whole with the prompts shown, so any change to this text fails the tests.
const char* const kQuestion = "¿La declaración ha sido modificada, desea guardar los cambios?";

class Exit : public DeclarationFixture {
protected:
    // A new declaration of kRuc, chosen in the taxpayer list.
    std::unique_ptr<Frm938> newForKRuc() {
        auto f = openForm(0);
        // rfind at position 0 is a prefix test, selecting the entry that starts with kRuc. sRuc is
        // then set as well.
        for (int i = 0; i < f->CmbRuc.listCount(); ++i)
            if (f->CmbRuc.list(i).rfind(kRuc, 0) == 0) f->CmbRuc.setListIndex(i);
        f->sRuc = kRuc;
        return f;
    }
    // An assistant's rows of a declaration never saved, and another key's.
    void assistantRows() {
        // cab("0") writes a header with control number "0". kRuc ends up with one CAB, two DET and
        // one ACTA row (four in rowsOf) plus one F938PTCEA row. kOtherRuc gets two rows that must
        // survive the discard.
        cab("0");
        detail("537", "900");
        detail("300", "5");
        record();
        base().execute(
            "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe, "
            "cNumero) VALUES (?, 6, '2000', '0938', '1999', 5, '1')",
            {std::string(kRuc)});
        cab("0", " ", " ", kOtherRuc);
        detail("537", "1", kOtherRuc);
    }
    int rowsOf(const std::string& ruc) {
        // Counts only CAB, DET and ACTA, so the F938PTCEA row is checked on its own.
        return countOf("CAB", ruc) + countOf("DET", ruc) + countOf("ACTA", ruc);
    }
};

TEST_F(Exit, NothingChangedAsksNothingAndCloses) {
    auto f = openSaved();
    core::ActualizaBarraEstado(kRuc, kRazon, "2000", "0938");
    state().gUbigeo = "150101";
    f->CmdCancelar.userClick();
    EXPECT_TRUE(platform_.messages().empty());
    EXPECT_FALSE(f->isLoaded());
    // The no-change close sets gEstadoProceso to 3 and clears gUbigeo. The status bar loses the
    // RUC and name but keeps the period and form.
    EXPECT_EQ(state().gEstadoProceso, 3);
    EXPECT_EQ(state().gUbigeo, "");
    EXPECT_EQ(statusBar().numdoc(), "");
    EXPECT_EQ(statusBar().razonsocial(), "");
    EXPECT_EQ(statusBar().periodo_ejercicio(), "2000");
    EXPECT_EQ(statusBar().formulario(), "0938");
}

TEST_F(Exit, NoDiscardsTheAssistantsHeaderOfANewDeclaration) {
    // The taxpayer is chosen first; an assistant then writes its rows.
    auto f = newForKRuc();
    assistantRows();
    f->AlgunCambio = true;
    platform_.clearMessages();
    // Queues the answer to the next question. The checks below expect Yes/No buttons, a question
    // icon and default button 1.
    platform_.answerNext(forms::vbNo);
    f->CmdCancelar.userClick();
    ASSERT_EQ(platform_.prompts(), std::vector<std::string>{kQuestion});
    const auto& m = platform_.lastMessage();
    EXPECT_EQ(m.buttons(), forms::vbYesNo);
    EXPECT_EQ(m.icon(), forms::vbQuestion);
    EXPECT_EQ(m.defaultButton(), 1);
    EXPECT_EQ(m.title, f->caption());
    EXPECT_EQ(rowsOf(kRuc), 0);
    // The registers and another taxpayer's rows stay.
    EXPECT_EQ(countOf("F938PTCEA"), 1);
    EXPECT_EQ(rowsOf(kOtherRuc), 2);
    EXPECT_FALSE(f->isLoaded());
}

TEST_F(Exit, YesSavesAndCloses) {
    auto f = openSaved();
    f->TxtValor.setText(300, "5");
    ASSERT_TRUE(f->AlgunCambio);
    core::ActualizaBarraEstado(kRuc, kRazon, "2000", "0938");
    state().gUbigeo = "150101";
    platform_.answerNext(forms::vbYes);
    f->CmdCancelar.userClick();
    EXPECT_EQ(savedDetail().at("300"), "5");
    EXPECT_FALSE(f->isLoaded());
    // Yes sets gEstadoProceso to 1, against 3 on the no-change path.
    EXPECT_EQ(state().gEstadoProceso, 1);
    EXPECT_EQ(state().gUbigeo, "");
    // The Yes path leaves the status bar as it was.
    EXPECT_EQ(statusBar().numdoc(), kRuc);
}

TEST_F(Exit, YesRefusedByACheckStaysOpen) {
    auto f = openSaved();
    // A box 203 equal to the taxpayer's RUC fails a check on save. Yes then leaves the form open,
    // with AlgunCambio, gUbigeo and gEstadoProceso as they were and no CAB row written.
    f->TxtValor.setText(203, kRuc);
    state().gUbigeo = "150101";
    platform_.answerNext(forms::vbYes);
    f->CmdCancelar.userClick();
    EXPECT_EQ(platform_.prompts().back(), "El RUC no puede ser igual al RUC del Contribuyente.");
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(state().gUbigeo, "150101");
    EXPECT_EQ(state().gEstadoProceso, 3);
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_EQ(countOf("CAB"), 0);
}

TEST_F(Exit, StoredDeclarationDeletesNothing) {
    cab("0");
    detail("300", "5");
    auto f = openSaved();
    f->CmdCancelar.userClick();
    // The form was opened as a stored declaration, so even with cNumero "0" its two rows stay.
    EXPECT_EQ(rowsOf(kRuc), 2);
    EXPECT_FALSE(f->isLoaded());
}

TEST_F(Exit, ADeclarationThisFormSavedIsNeverDiscarded) {
    auto f = newForKRuc();
    f->TxtValor.setText(300, "5");
    f->CmdGrabar.userClick();
    ASSERT_EQ(countOf("CAB"), 1);
    // As an assistant accepted afterwards would leave the header.
    base().execute("UPDATE CAB SET cNumero = '0'");
    f->AlgunCambio = true;
    platform_.answerNext(forms::vbNo);
    f->CmdCancelar.userClick();
    EXPECT_EQ(countOf("CAB"), 1);
    EXPECT_EQ(savedDetail().at("300"), "5");
    EXPECT_FALSE(f->isLoaded());
}

TEST_F(Exit, NullControlNumberIsNoAssistantsMark) {
    auto f = newForKRuc();
    cab("0");
    // A NULL control number is not treated as "0", so the header stays.
    base().execute("UPDATE CAB SET cNumero = NULL");
    f->AlgunCambio = false;
    f->CmdCancelar.userClick();
    EXPECT_EQ(countOf("CAB"), 1);
}

TEST_F(Exit, FailingDiscardDeletesNothingAndStaysOpen) {
    auto f = newForKRuc();
    assistantRows();
    base().executeScript(
        "CREATE TRIGGER guarda BEFORE DELETE ON ACTA BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    f->AlgunCambio = false;
    state().gUbigeo = "150101";
    platform_.clearMessages();
    f->CmdCancelar.userClick();
    // Only the ACTA delete is blocked, yet all four rows of kRuc remain. The single critical
    // message carries the trigger's text, and the form and gUbigeo stay as they were.
    EXPECT_EQ(rowsOf(kRuc), 4);
    EXPECT_TRUE(f->isLoaded());
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_NE(platform_.lastMessage().prompt.find("bloqueado"), std::string::npos);
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(state().gUbigeo, "150101");
}

TEST_F(Exit, CloseBoxLeavesAsSalirDoes) {
    auto f = openSaved();
    f->TxtValor.setText(300, "5");
    platform_.answerNext(forms::vbNo);
    // Closing the window asks the same question. No drops the typed 300, so no DET row is left.
    f->userClose();
    EXPECT_EQ(platform_.prompts(), std::vector<std::string>{kQuestion});
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(countOf("DET"), 0);
}

}  // namespace
