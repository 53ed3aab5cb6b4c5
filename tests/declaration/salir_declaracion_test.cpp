// Leaving the declaration form: the question, the save on Yes, the
// discarding of an assistant's header and what stays open.
#include <gtest/gtest.h>

#include "core/mdi_frm.h"
#include "declaracion_fixture.h"
#include "platform/forms/types.h"

namespace {

using declaration::Frm938;
using frm938test::DeclaracionFixture;
using frm938test::kOtroRuc;
using frm938test::kRazon;
using frm938test::kRuc;

// The whole question the form asks before leaving with changes. The tests compare the full prompt
// list against it, so any change to the form's wording must be made here too.
const char* const kPregunta = "¿La declaración ha sido modificada, desea guardar los cambios?";

// Adds two builders to DeclaracionFixture: a new declaration with its taxpayer chosen, and the
// rows an assistant would leave behind. It also counts rows per RUC across the three tables that
// leaving can discard.
class Salir : public DeclaracionFixture {
protected:
    // A new declaration of kRuc, chosen in the taxpayer list.
    std::unique_ptr<Frm938> nuevaDeKRuc() {
        // The loop selects each list item whose text begins with kRuc, because rfind at position 0
        // is a prefix test. It does not stop at the first match, so the last matching item wins.
        // sRuc is set so the form's key matches the rows written afterwards.
        auto f = abrir(0);
        for (int i = 0; i < f->CmbRuc.listCount(); ++i)
            if (f->CmbRuc.list(i).rfind(kRuc, 0) == 0) f->CmbRuc.setListIndex(i);
        f->sRuc = kRuc;
        return f;
    }
    // An assistant's rows of a declaration never saved, and another key's.
    void filasAsistente() {
        // For kRuc this writes a header with "0", two box rows and an ACTA row, which filasDe
        // counts as 4. It then adds one register row in F938PTCEA and a header and box for
        // kOtroRuc; both must outlive a discard.
        cab("0");
        det("537", "900");
        det("300", "5");
        acta();
        base().execute(
            "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe, "
            "cNumero) VALUES (?, 6, '2000', '0938', '1999', 5, '1')",
            {std::string(kRuc)});
        cab("0", " ", " ", kOtroRuc);
        det("537", "1", kOtroRuc);
    }
    int filasDe(const std::string& ruc) {
        // Sums a RUC's header, box and ACTA rows. After filasAsistente this is 4 for kRuc
        // (1+1+1+1) and 2 for kOtroRuc (1+1).
        return cuenta("CAB", ruc) + cuenta("DET", ruc) + cuenta("ACTA", ruc);
    }
};

// With nothing changed, leaving asks nothing and unloads the form. gEstadoProceso becomes 3 and
// gUbigeo is emptied. Only the RUC and the name are blanked in the status bar; the period and the
// form number stay.
TEST_F(Salir, NothingChangedAsksNothingAndCloses) {
    auto f = abrirGuardada();
    core::ActualizaBarraEstado(kRuc, kRazon, "2000", "0938");
    estado().gUbigeo = "150101";
    f->CmdCancelar.userClick();
    EXPECT_TRUE(platform_.messages().empty());
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(estado().gEstadoProceso, 3);
    EXPECT_EQ(estado().gUbigeo, "");
    EXPECT_EQ(barra().numdoc(), "");
    EXPECT_EQ(barra().razonsocial(), "");
    EXPECT_EQ(barra().periodo_ejercicio(), "2000");
    EXPECT_EQ(barra().formulario(), "0938");
}

TEST_F(Salir, NoDiscardsTheAssistantsHeaderOfANewDeclaration) {
    // The taxpayer is chosen first; an assistant then writes its rows.
    auto f = nuevaDeKRuc();
    filasAsistente();
    // The change flag is forced so the question is asked even though no field was typed.
    f->AlgunCambio = true;
    platform_.clearMessages();
    platform_.answerNext(forms::vbNo);
    f->CmdCancelar.userClick();
    ASSERT_EQ(platform_.prompts(), std::vector<std::string>{kPregunta});
    const auto& m = platform_.lastMessage();
    EXPECT_EQ(m.buttons(), forms::vbYesNo);
    EXPECT_EQ(m.icon(), forms::vbQuestion);
    EXPECT_EQ(m.defaultButton(), 1);
    EXPECT_EQ(m.title, f->caption());
    // All four rows that filasAsistente wrote for kRuc are gone after the No.
    EXPECT_EQ(filasDe(kRuc), 0);
    // The registers and another taxpayer's rows stay.
    EXPECT_EQ(cuenta("F938PTCEA"), 1);
    EXPECT_EQ(filasDe(kOtroRuc), 2);
    EXPECT_FALSE(f->isLoaded());
}

// Yes runs the save before closing. The typed box 300 is stored, gEstadoProceso becomes 1 rather
// than the 3 of a plain exit, and gUbigeo is still emptied.
TEST_F(Salir, YesSavesAndCloses) {
    auto f = abrirGuardada();
    f->TxtValor.setText(300, "5");
    ASSERT_TRUE(f->AlgunCambio);
    core::ActualizaBarraEstado(kRuc, kRazon, "2000", "0938");
    estado().gUbigeo = "150101";
    platform_.answerNext(forms::vbYes);
    f->CmdCancelar.userClick();
    EXPECT_EQ(detGuardado().at("300"), "5");
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(estado().gEstadoProceso, 1);
    EXPECT_EQ(estado().gUbigeo, "");
    // The Yes path leaves the status bar as it was.
    EXPECT_EQ(barra().numdoc(), kRuc);
}

// Box 203 equal to the taxpayer's RUC fails a save check. After Yes, the check's message is the
// last prompt and the form stays loaded. gUbigeo, gEstadoProceso 3 and the change flag are kept,
// and no header is written.
TEST_F(Salir, YesRefusedByACheckStaysOpen) {
    auto f = abrirGuardada();
    f->TxtValor.setText(203, kRuc);
    estado().gUbigeo = "150101";
    platform_.answerNext(forms::vbYes);
    f->CmdCancelar.userClick();
    EXPECT_EQ(platform_.prompts().back(), "El RUC no puede ser igual al RUC del Contribuyente.");
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(estado().gUbigeo, "150101");
    EXPECT_EQ(estado().gEstadoProceso, 3);
    EXPECT_TRUE(f->AlgunCambio);
    EXPECT_EQ(cuenta("CAB"), 0);
}

// A "0" header that already existed when abrirGuardada opened the form is not discarded. Leaving
// unchanged keeps both of its rows, the header and box 300.
TEST_F(Salir, StoredDeclarationDeletesNothing) {
    cab("0");
    det("300", "5");
    auto f = abrirGuardada();
    f->CmdCancelar.userClick();
    EXPECT_EQ(filasDe(kRuc), 2);
    EXPECT_FALSE(f->isLoaded());
}

TEST_F(Salir, ADeclarationThisFormSavedIsNeverDiscarded) {
    auto f = nuevaDeKRuc();
    f->TxtValor.setText(300, "5");
    f->CmdGrabar.userClick();
    ASSERT_EQ(cuenta("CAB"), 1);
    // As an assistant accepted afterwards would leave the header.
    base().execute("UPDATE CAB SET cNumero = '0'");
    f->AlgunCambio = true;
    platform_.answerNext(forms::vbNo);
    f->CmdCancelar.userClick();
    EXPECT_EQ(cuenta("CAB"), 1);
    EXPECT_EQ(detGuardado().at("300"), "5");
    EXPECT_FALSE(f->isLoaded());
}

TEST_F(Salir, NullControlNumberIsNoAssistantsMark) {
    auto f = nuevaDeKRuc();
    cab("0");
    // A NULL control number does not count as the assistant's "0". With no change, leaving keeps
    // the header.
    base().execute("UPDATE CAB SET cNumero = NULL");
    f->AlgunCambio = false;
    f->CmdCancelar.userClick();
    EXPECT_EQ(cuenta("CAB"), 1);
}

TEST_F(Salir, FailingDiscardDeletesNothingAndStaysOpen) {
    auto f = nuevaDeKRuc();
    filasAsistente();
    // The trigger aborts every delete from ACTA, so the discard fails after the header and box
    // deletes have been attempted.
    base().executeScript(
        "CREATE TRIGGER guarda BEFORE DELETE ON ACTA BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    f->AlgunCambio = false;
    estado().gUbigeo = "150101";
    platform_.clearMessages();
    f->CmdCancelar.userClick();
    // All four rows are still present, so the earlier deletes were undone with the failing one.
    // The form stays open and shows one critical message carrying the database's error text.
    EXPECT_EQ(filasDe(kRuc), 4);
    EXPECT_TRUE(f->isLoaded());
    ASSERT_EQ(platform_.messages().size(), 1u);
    EXPECT_NE(platform_.lastMessage().prompt.find("bloqueado"), std::string::npos);
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(estado().gUbigeo, "150101");
}

TEST_F(Salir, CloseBoxLeavesAsSalirDoes) {
    auto f = abrirGuardada();
    f->TxtValor.setText(300, "5");
    platform_.answerNext(forms::vbNo);
    // The window's close box asks the same single question. No leaves DET empty, so the box 300
    // typed on this form is not written.
    f->userClose();
    EXPECT_EQ(platform_.prompts(), std::vector<std::string>{kPregunta});
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(cuenta("DET"), 0);
}

}  // namespace
