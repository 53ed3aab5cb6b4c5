/*
 * Tests the openers that build the declaration form, an annex assistant, the print preview and a
 * register from factories held in the application state, show them modally and then release them.
 * Each double appends what the opener did to it to the fixture's shared log. A test then compares
 * the exact order of setter calls, modal shows and destructions with an expected list. The table
 * tests clear that log before each case, because every double of a fixture writes into the same
 * vector. With no factories set, each opener shows a message instead.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/abrir_formularios.h"
#include "core/app_state.h"
#include "lists_fixture.h"

namespace {

using Registro = std::vector<std::string>;

// Doubles of the form contracts: each records what the opener did to it,
// and its destruction, in one shared log.
struct Frm938Doble : core::Frm938Contrato {
    // Holds a reference rather than a copy, so entries land in the fixture's log; the fixture must
    // outlive the double.
    explicit Frm938Doble(Registro& r) : r(r) {}
    // The entry written on destruction lets tests check that the opener releases the form once
    // MostrarModal returns.
    ~Frm938Doble() override { r.push_back("destruido"); }
    void setIAccion(int i) override { r.push_back("iAccion=" + std::to_string(i)); }
    void setSRuc(const std::string& s) override { r.push_back("sRuc=" + s); }
    void setSRazon(const std::string& s) override { r.push_back("sRazon=" + s); }
    void MostrarModal() override { r.push_back("modal"); }
    Registro& r;
};

struct AsistenteDoble : core::AsistenteContrato {
    // Logs the assistant kind as its integer value on creation; total is what dTotal reports
    // later, however the dialog was closed.
    AsistenteDoble(Registro& r, core::Asistente a, double total) : r(r), total(total) {
        r.push_back("crea " + std::to_string(static_cast<int>(a)));
    }
    void setSRuc(const std::string& s) override { r.push_back("sRuc=" + s); }
    void setIAccion(int i) override { r.push_back("iAccion=" + std::to_string(i)); }
    void setSCasilla481(const std::string& s) override { r.push_back("481=" + s); }
    void setSCasilla483(const std::string& s) override { r.push_back("483=" + s); }
    void MostrarModal() override { r.push_back("modal"); }
    double dTotal() const override { return total; }
    Registro& r;
    double total;
};

struct VPreviaDoble : core::FrmVPreviaContrato {
    explicit VPreviaDoble(Registro& r) : r(r) {}
    void MostrarModal(const core::PreviewRequest& p) override { anotar(p, "modal"); }
    void pImprimir(const core::PreviewRequest& p) override { anotar(p, "pImprimir"); }
    // Writes every request field and then the action name into the log in a fixed order, so one
    // expected list checks both the request and whether preview or print was chosen.
    void anotar(const core::PreviewRequest& p, const std::string& accion) {
        r.insert(r.end(), {"iOpcion=" + std::to_string(p.iOpcion),
                           std::string("bAnexo=") + (p.bAnexo ? "1" : "0"), "sRuc=" + p.sRuc,
                           "sRaSoc=" + p.sRaSoc, "sPeriodo=" + p.sPeriodo,
                           "sFormulario=" + p.sFormulario,
                           std::string("bGl_recti=") + (p.bGl_recti ? "1" : "0"),
                           "sCORREL=" + p.sCORREL, "sControl=" + p.sControl,
                           "sCodReporte=" + p.sCodReporte, accion});
    }
    Registro& r;
};

class AbrirFormulariosTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        // The factories capture this, so doubles write into r of the test that is running.
        state().formas.Frm938 = [this] { return std::make_unique<Frm938Doble>(r); };
        state().formas.asistente = [this](core::Asistente a) {
            return std::make_unique<AsistenteDoble>(r, a, 1234.0);
        };
        state().formas.frmVPrevia = [this] { return std::make_unique<VPreviaDoble>(r); };
    }
    // Shared log of all doubles, compared whole against each expected sequence.
    Registro r;
};

TEST_F(AbrirFormulariosTest, NewDeclarationReadsNoRowAndDropsTheFormWhenItCloses) {
    // Action 0 sets only iAccion, while action 1 also passes the RUC and name; each form is
    // destroyed before the next call, which gives two modal/destruido pairs.
    core::AbrirDeclaracion(0, {});
    core::AbrirDeclaracion(1, {"20100066603", "ALFA SAC"});
    EXPECT_EQ(r, (Registro{"iAccion=0", "modal", "destruido", "iAccion=1", "sRuc=20100066603",
                           "sRazon=ALFA SAC", "modal", "destruido"}));
}

TEST_F(AbrirFormulariosTest, AssistantNamesAreExactAndCaseSensitive) {
    struct Caso {
        const char* nombre;
        int asistente;  // -1: none
    };
    // Only the spellings in the first four rows open an assistant: lowercase frmanexo131 maps to
    // Anexo128, while frmAnexo128 itself opens none. Other capitals, a trailing blank or an empty
    // name open nothing and log nothing.
    const Caso casos[] = {
        {"frmanexo131", static_cast<int>(core::Asistente::Anexo128)},
        {"frmAnexo150", static_cast<int>(core::Asistente::Anexo150)},
        {"frmAnexo103", static_cast<int>(core::Asistente::Anexo103)},
        {"frmAnexo105", static_cast<int>(core::Asistente::Anexo105)},
        {"frmAnexo131", -1}, {"FRMANEXO150", -1}, {"frmanexo150", -1},
        {"frmAnexo128", -1}, {"", -1}, {"frmAnexo105 ", -1},
    };
    for (const Caso& c : casos) {
        r.clear();
        // The last two arguments reach boxes 481 and 483, as the expected log shows ("481=10",
        // "483=20").
        auto total = core::AbrirAsistente("20100066603", 1, c.nombre, "10", "20");
        if (c.asistente < 0) {
            EXPECT_FALSE(total.has_value()) << c.nombre;
            EXPECT_TRUE(r.empty()) << c.nombre;
        } else {
            ASSERT_TRUE(total.has_value()) << c.nombre;
            EXPECT_EQ(*total, 1234.0);
            EXPECT_EQ(r, (Registro{"crea " + std::to_string(c.asistente), "sRuc=20100066603",
                                   "iAccion=1", "481=10", "483=20", "modal"}))
                << c.nombre;
        }
    }
}

TEST_F(AbrirFormulariosTest, AssistantTotalIsReadWhicheverButtonClosedIt) {
    // A cancelled assistant still hands back its dTotal (0 here).
    state().formas.asistente = [this](core::Asistente a) {
        return std::make_unique<AsistenteDoble>(r, a, 0.0);
    };
    EXPECT_EQ(core::AbrirAsistente("1", 0, "frmAnexo103", "", ""), 0.0);
}

TEST_F(AbrirFormulariosTest, PrintDispatcherHandsOneRequestAndChoosesPreviewOrPrint) {
    // Of this row, the correlative 02 and control CTL9 reach the request only when bGl_recti is
    // set; 123 appears in no logged field.
    const core::FilaDeclaracion fila{"20100066603", "ALFA SAC", "2000", "0938", "02", "123", "CTL9"};
    struct Caso {
        int iOpcion;
        bool bAnexo, bGl_recti;
        Registro esperado;
        std::string correl;
    };
    // iOpcion 1 previews through MostrarModal and 2 prints through pImprimir. bAnexo picks report
    // RPJ003 over RPJ001. Only a rectification copies the row's correlative into gCorrel;
    // otherwise gCorrel keeps its previous value.
    const Caso casos[] = {
        {1, false, false,
         {"iOpcion=1", "bAnexo=0", "sRuc=20100066603", "sRaSoc=ALFA SAC", "sPeriodo=2000",
          "sFormulario=0938", "bGl_recti=0", "sCORREL=", "sControl=", "sCodReporte=RPJ001",
          "modal"},
         "previo"},
        {2, true, false,
         {"iOpcion=2", "bAnexo=1", "sRuc=20100066603", "sRaSoc=ALFA SAC", "sPeriodo=2000",
          "sFormulario=0938", "bGl_recti=0", "sCORREL=", "sControl=", "sCodReporte=RPJ003",
          "pImprimir"},
         "previo"},
        {2, false, true,
         {"iOpcion=2", "bAnexo=0", "sRuc=20100066603", "sRaSoc=ALFA SAC", "sPeriodo=2000",
          "sFormulario=0938", "bGl_recti=1", "sCORREL=02", "sControl=CTL9",
          "sCodReporte=RPJ001", "pImprimir"},
         "02"},
    };
    for (const Caso& c : casos) {
        r.clear();
        // Seeded before each case, so the check below shows whether the dispatcher overwrote it.
        state().gCorrel = "previo";
        core::ImprimirDeclaracion(c.iOpcion, c.bAnexo, c.bGl_recti, fila);
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(state().gCorrel, c.correl);
    }
}

// A register sees every hand-over member from the request it was opened
// with: an add after a modify sees none of the modified row.
TEST_F(AbrirFormulariosTest, RegisterSeesOnlyTheRequestItWasOpenedWith) {
    struct RegistroVisto : core::RegistroContrato {
        explicit RegistroVisto(Registro& r) : r(r) {}
        void MostrarModal() override {
            const core::AppState& s = core::app();
            // Copies the hand-over globals at show time, which is when a register reads them.
            r = {s.gRucReg, s.gModoReg, s.gCampo1Reg, s.gCampo2Reg, s.gBeneficiarioReg,
                 s.gPaisReg, s.gDireccionReg, s.gNoRetencionReg, s.gRetencionReg,
                 s.gMtoRetenidoReg};
        }
        Registro& r;
    };
    state().formas.registro = [this](core::Registro) { return std::make_unique<RegistroVisto>(r); };
    core::AbrirRegistro(core::Registro::NoDomic,
                        {"20100066603", "1", "06", "20512345678", "ZETA SA", "9589", "CALLE 1",
                         "1000", "2500", "10"});
    EXPECT_EQ(r, (Registro{"20100066603", "1", "06", "20512345678", "ZETA SA", "9589", "CALLE 1",
                           "1000", "2500", "10"}));
    // The designated initializer leaves the other fields empty. The globals come back empty too,
    // so none of the NoDomic values survive into the second opening.
    core::AbrirRegistro(core::Registro::PerdidaEjercAnt, {.ruc = "20100077704", .mode = "0"});
    EXPECT_EQ(r, (Registro{"20100077704", "0", "", "", "", "", "", "", "", ""}));
}

TEST_F(AbrirFormulariosTest, MissingFormTellsTheUserAndDoesNothingElse) {
    // Clearing every factory sends each of the four openers below down its missing-form path,
    // which gives one message each.
    state().formas = {};
    core::AbrirDeclaracion(0, {});
    EXPECT_FALSE(core::AbrirAsistente("1", 0, "frmAnexo150", "", "").has_value());
    core::ImprimirDeclaracion(1, false, false, {"1", "2", "3", "4"});
    core::AbrirRegistro(core::Registro::NoDomic, {.ruc = "1", .mode = "0"});
    EXPECT_EQ(platform.messages().size(), 4u);
}

TEST_F(AbrirFormulariosTest, StoredBoxValueOfRegisteredAndSentDeclarations) {
    // Starts from an empty database, so only the three rows inserted below can match.
    useEmptyDatabase();
    // One registered row in DET and two sent rows in HDET under different CORREL values, so each
    // source and correlative yields its own amount.
    database().execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor)"
                   " VALUES ('20100066603', 6, '2000', '0938', '481', '5000')");
    database().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
                   " i_valor) VALUES (6, '20100066603', '2000', '0938', '02', '481', '7000')");
    database().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
                   " i_valor) VALUES (6, '20100066603', '2000', '0938', '01', '481', '6000')");
    struct Caso {
        bool enviada;
        const char* correl;
        const char* casilla;
        const char* ruc;
        const char* valor;
    };
    // A box, RUC or correlative with no matching row yields the string 0, not an empty string.
    const Caso casos[] = {
        {false, "", "481", "20100066603", "5000"},
        {false, "", "483", "20100066603", "0"},
        {false, "", "481", "20999999999", "0"},
        {true, "02", "481", "20100066603", "7000"},
        {true, "01", "481", "20100066603", "6000"},
        {true, "03", "481", "20100066603", "0"},
        // The RUC is taken as the caller holds it: padded, it is another.
        {false, "", "481", "20100066603 ", "0"},
        {true, "02", "481", " 20100066603", "0"},
        // A quote in a value is data, never SQL.
        {false, "", "481", "2' OR '1'='1", "0"},
    };
    for (const Caso& c : casos) {
        // ValorCasilla takes the sent flag and the correlative from the state, not from its
        // parameters.
        state().gEnviada = c.enviada;
        state().gCorrel = c.correl;
        EXPECT_EQ(core::ValorCasilla(c.casilla, c.ruc, "2000", "0938"), c.valor)
            << c.casilla << " " << c.correl;
    }
}

}  // namespace
