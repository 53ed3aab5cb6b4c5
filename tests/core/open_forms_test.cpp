/*
 * Checks the openers that create forms through state().formFactories, hand each one a request,
 * show it modally and read back any result. The fixture replaces each factory with a double that
 * appends what it receives to the shared Register r. Each test then compares r against the exact
 * order of creation, request fields, modal or print call, and destruction. Box-value lookups read
 * the ListsFixture database and depend on gEnviada and gCorrel, which each case sets before
 * calling. With the factories cleared, each opener shows one message and creates nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/open_forms.h"
#include "core/app_state.h"
#include "lists_fixture.h"

namespace {

using Register = std::vector<std::string>;

// Doubles of the form contracts: each records what the opener did to it,
// and its destruction, in one shared log.
struct Frm938Double : core::Frm938Contract {
    explicit Frm938Double(Register& r) : r(r) {}
    // Logging "destruido" shows when the opener drops the form, relative to the modal call.
    ~Frm938Double() override { r.push_back("destruido"); }
    // A new declaration's request names no taxpayer.
    void openModal(const core::DeclarationRequest& q) override {
        // Empty sRuc and sRazon are left out, so a request with no taxpayer logs only iAccion and
        // modal.
        r.push_back("iAccion=" + std::to_string(q.iAccion));
        if (!q.sRuc.empty()) r.push_back("sRuc=" + q.sRuc);
        if (!q.sRazon.empty()) r.push_back("sRazon=" + q.sRazon);
        r.push_back("modal");
    }
    Register& r;
};

struct AssistantDouble : core::AssistantContract {
    // Logs creation with the numeric value of the requested assistant, so a test can tell which
    // enum value the opener chose.
    AssistantDouble(Register& r, core::Assistant a, double total) : r(r), total(total) {
        r.push_back("crea " + std::to_string(static_cast<int>(a)));
    }
    void openModal(const core::AssistantRequest& q) override {
        r.insert(r.end(), {"sRuc=" + q.sRuc, "iAccion=" + std::to_string(q.iAccion),
                           "481=" + q.sCasilla481, "483=" + q.sCasilla483, "modal"});
    }
    // Returns the total fixed by the factory, standing for whatever the form would hold after it
    // closes.
    double dTotal() const override { return total; }
    Register& r;
    double total;
};

struct VPreviaDouble : core::FrmVPreviaContract {
    explicit VPreviaDouble(Register& r) : r(r) {}
    void openModal(const core::PreviewRequest& p) override { note(p, "modal"); }
    void pImprimir(const core::PreviewRequest& p) override { note(p, "pImprimir"); }
    // Logs every PreviewRequest field and then the action. One comparison therefore covers both
    // the whole request and which of the two methods ran.
    void note(const core::PreviewRequest& p, const std::string& action) {
        r.insert(r.end(), {"iOpcion=" + std::to_string(p.iOpcion),
                           std::string("bAnexo=") + (p.bAnexo ? "1" : "0"), "sRuc=" + p.sRuc,
                           "sRaSoc=" + p.sRaSoc, "sPeriodo=" + p.sPeriodo,
                           "sFormulario=" + p.sFormulario,
                           std::string("bGl_recti=") + (p.bGl_recti ? "1" : "0"),
                           "sCORREL=" + p.sCORREL, "sControl=" + p.sControl,
                           "sCodReporte=" + p.sCodReporte, action});
    }
    Register& r;
};

class OpenFormsTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        // Each factory builds a double that shares r, so all forms in a test write to one log.
        state().formFactories.Frm938 = [this] { return std::make_unique<Frm938Double>(r); };
        state().formFactories.assistant = [this](core::Assistant a) {
            return std::make_unique<AssistantDouble>(r, a, 1234.0);
        };
        state().formFactories.frmVPrevia = [this] { return std::make_unique<VPreviaDouble>(r); };
    }
    Register r;
};

TEST_F(OpenFormsTest, NewDeclarationReadsNoRowAndDropsTheFormWhenItCloses) {
    // An empty request logs only iAccion and modal. Each form logs destruido right after its modal
    // call, before the next opener starts.
    core::AbrirDeclaracion(0, {});
    core::AbrirDeclaracion(1, {"20100066603", "ALFA SAC"});
    EXPECT_EQ(r, (Register{"iAccion=0", "modal", "destruido", "iAccion=1", "sRuc=20100066603",
                           "sRazon=ALFA SAC", "modal", "destruido"}));
}

TEST_F(OpenFormsTest, AssistantNamesAreExactAndCaseSensitive) {
    struct TestCase {
        const char* nameText;
        int assistant;  // -1: none
    };
    // Each opening name maps to the enum value the factory must receive. Lower-case "frmanexo131"
    // opens Annex128, while "frmAnexo131" and "frmAnexo128" open nothing; any change of case or a
    // trailing blank also fails.
    const TestCase testCases[] = {
        {"frmanexo131", static_cast<int>(core::Assistant::Annex128)},
        {"frmAnexo150", static_cast<int>(core::Assistant::Annex150)},
        {"frmAnexo103", static_cast<int>(core::Assistant::Annex103)},
        {"frmAnexo105", static_cast<int>(core::Assistant::Annex105)},
        {"frmAnexo131", -1}, {"FRMANEXO150", -1}, {"frmanexo150", -1},
        {"frmAnexo128", -1}, {"", -1}, {"frmAnexo105 ", -1},
    };
    for (const TestCase& c : testCases) {
        r.clear();
        // Arguments: RUC, action, assistant name, then the values passed on as boxes 481 and 483.
        auto total = core::AbrirAsistente("20100066603", 1, c.nameText, "10", "20");
        if (c.assistant < 0) {
            // An unknown name returns no value and creates no form, so r stays empty.
            EXPECT_FALSE(total.has_value()) << c.nameText;
            EXPECT_TRUE(r.empty()) << c.nameText;
        } else {
            ASSERT_TRUE(total.has_value()) << c.nameText;
            EXPECT_EQ(*total, 1234.0);
            EXPECT_EQ(r, (Register{"crea " + std::to_string(c.assistant), "sRuc=20100066603",
                                   "iAccion=1", "481=10", "483=20", "modal"}))
                << c.nameText;
        }
    }
}

TEST_F(OpenFormsTest, AssistantTotalIsReadWhicheverButtonClosedIt) {
    // A cancelled assistant still hands back its dTotal (0 here).
    state().formFactories.assistant = [this](core::Assistant a) {
        return std::make_unique<AssistantDouble>(r, a, 0.0);
    };
    // The total comes back even when the form was cancelled, so a caller cannot tell a 0 total
    // from a cancellation by this value alone.
    EXPECT_EQ(core::AbrirAsistente("1", 0, "frmAnexo103", "", ""), 0.0);
}

TEST_F(OpenFormsTest, PrintDispatcherHandsOneRequestAndChoosesPreviewOrPrint) {
    const core::DeclarationRow gridRow{.ruc = "20100066603", .name = "ALFA SAC", .periodo = "2000",
                                       .formulario = "0938", .orderNumber = "123",
                                       .control = "CTL9", .correl = "02"};
    struct TestCase {
        int iOpcion;
        bool bAnexo, bGl_recti;
        Register expectedText;
        std::string correl;
    };
    // Option 1 previews (modal) and option 2 prints (pImprimir). bAnexo switches the report code
    // from RPJ001 to RPJ003. Only with bGl_recti does the request carry the row's correl and
    // control, and gCorrel becomes "02"; otherwise both stay empty and gCorrel keeps "previo".
    const TestCase testCases[] = {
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
    for (const TestCase& c : testCases) {
        r.clear();
        // Reset on each case, so a value left by an earlier case cannot make a later one pass.
        state().gCorrel = "previo";
        core::ImprimirDeclaracion(c.iOpcion, c.bAnexo, c.bGl_recti, gridRow);
        EXPECT_EQ(r, c.expectedText);
        EXPECT_EQ(state().gCorrel, c.correl);
    }
}

// A register sees every hand-over member from the request it was opened
// with: an add after a modify sees none of the modified row.
TEST_F(OpenFormsTest, RegisterSeesOnlyTheRequestItWasOpenedWith) {
    struct SeenRecord : core::RegisterContract {
        explicit SeenRecord(Register& r) : r(r) {}
        // Register forms take no request argument, so the double copies the app globals at the
        // moment it is shown.
        void openModal() override {
            const core::AppState& s = core::app();
            r = {s.gRucReg, s.gModoReg, s.gCampo1Reg, s.gCampo2Reg, s.gBeneficiarioReg,
                 s.gPaisReg, s.gDireccionReg, s.gNoRetencionReg, s.gRetencionReg,
                 s.gMtoRetenidoReg};
        }
        Register& r;
    };
    state().formFactories.registration = [this](core::Register) { return std::make_unique<SeenRecord>(r); };
    core::OpenRegister(core::Register::NoDomic,
                        {"20100066603", "1", "06", "20512345678", "ZETA SA", "9589", "CALLE 1",
                         "1000", "2500", "10"});
    EXPECT_EQ(r, (Register{"20100066603", "1", "06", "20512345678", "ZETA SA", "9589", "CALLE 1",
                           "1000", "2500", "10"}));
    // Only ruc and mode are given. Every other global comes back empty, which shows that
    // OpenRegister rewrites all of them rather than keeping the earlier call's values.
    core::OpenRegister(core::Register::PerdidaEjercAnt, {.ruc = "20100077704", .mode = "0"});
    EXPECT_EQ(r, (Register{"20100077704", "0", "", "", "", "", "", "", "", ""}));
}

TEST_F(OpenFormsTest, MissingFormTellsTheUserAndDoesNothingElse) {
    state().formFactories = {};
    core::AbrirDeclaracion(0, {});
    EXPECT_FALSE(core::AbrirAsistente("1", 0, "frmAnexo150", "", "").has_value());
    // The braced list fills only the first four DeclarationRow fields.
    core::ImprimirDeclaracion(1, false, false, {"1", "2", "3", "4"});
    core::OpenRegister(core::Register::NoDomic, {.ruc = "1", .mode = "0"});
    // Four openers, one message each.
    EXPECT_EQ(platform.messages().size(), 4u);
}

TEST_F(OpenFormsTest, StoredBoxValueOfRegisteredAndSentDeclarations) {
    useEmptyDatabase();
    // DET holds the registered value. HDET holds sent versions, told apart by CORREL.
    database().execute("INSERT INTO DET (doc_id_d, Tip_doc_d, periodo, Formulario, Casilla, i_valor)"
                   " VALUES ('20100066603', 6, '2000', '0938', '481', '5000')");
    database().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
                   " i_valor) VALUES (6, '20100066603', '2000', '0938', '02', '481', '7000')");
    database().execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla,"
                   " i_valor) VALUES (6, '20100066603', '2000', '0938', '01', '481', '6000')");
    struct TestCase {
        bool sent;
        const char* correl;
        const char* boxNumber;
        const char* ruc;
        const char* valueText;
    };
    // Unsent lookups read DET, and sent ones read HDET for the current gCorrel. Any miss,
    // including an unknown box, RUC or correl, yields "0".
    const TestCase testCases[] = {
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
    for (const TestCase& c : testCases) {
        // ValorCasilla reads both flags from the app state, so they are set before each call.
        state().gEnviada = c.sent;
        state().gCorrel = c.correl;
        EXPECT_EQ(core::ValorCasilla(c.boxNumber, c.ruc, "2000", "0938"), c.valueText)
            << c.boxNumber << " " << c.correl;
    }
}

}  // namespace
