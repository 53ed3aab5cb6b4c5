// A suite's tables may carry columns of their own beside the program's. A
// row any operation adds takes their defaults where it writes nothing, as
// a new record does in the suite's engine, and the operation succeeds; the
// row's control number still reads the columns up to cNumero only.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/assistant_rows.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/declaration_key.h"
#include "core/registrar_spool.h"
#include "declaration/order_number_store.h"
#include "declaration/save_declaration.h"
#include "register_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using db::Value;

class NewRowDefaults;

// A table an operation adds rows to, and its number's leading columns (0
// where the row keeps no computed number).
struct Written {
    const char* table;
    int n;
};

struct Operation {
    const char* name;
    std::vector<Written> tables;
    void (NewRowDefaults::*run)();
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

class NewRowDefaults : public RegisterFixture, public ::testing::WithParamInterface<Operation> {
public:
    core::DeclarationKey key() const { return core::DeclarationKey::of(kRuc, "2000", "0938"); }

    void assistantBox() { annexes::GrabarCasilla(state(), "520", "1500", kRuc, "2000"); }

    // The write of "&Grabar": a header and one box.
    void save() {
        declaration::DeclarationToSave d;
        d.ruc = kRuc;
        d.periodo = "2000";
        d.formulario = "0938";
        d.header = {{"fec_pro", "15/03/2001"}, {"bcolibrad", " "}, {"nrocheque", " "}, {"cheque", " "},
                    {"efectivo", "1500"},       {"estado", 0},       {"rectifica", "0"}};
        d.boxes.push_back(*declaration::pGrabaCasilla("300", "1500", kRuc, "2000", "0938"));
        declaration::writeDeclaration(base(), d);
    }
    void assistant128() {
        platform.onModalAs<annexes::FrmAnexo128>("FrmAnexo128", [](annexes::FrmAnexo128& f) {
            forms::type(f.TxtPagos[1], "200");
            forms::click(f.CmdGrabar);
        });
        core::AbrirAsistente(kRuc, 0, "frmanexo131", "", "");
    }
    void lossRegister() {
        openForm<annexes::FrmPerdidaEjercAnt>(core::Register::PerdidaEjercAnt, "frmPerdidaEjercAnt",
                                              [](annexes::FrmPerdidaEjercAnt& f) {
                                                  forms::type(f.MkeAnho, "1998");
                                                  forms::type(f.txtImporte, "100");
                                                  forms::click(f.cmdAccion[0]);
                                              });
    }
    void noDomicRegister() {
        openForm<annexes::FrmNoDomic>(core::Register::NoDomic, "frmNoDomic", [](annexes::FrmNoDomic& f) {
            forms::type(f.TxtBeneficiario, "JOHN SMITH");
            forms::choose(f.cboPais, 2);
            forms::type(f.txtDireccion, "MAIN ST 12");
            forms::type(f.txtTipoDoc, "PAS");
            forms::type(f.txtNumDoc, "X123");
            forms::type(f.txtSinRetencion, "1234567");
            forms::type(f.txtConRetencion, "0");
            forms::type(f.txtMontoRetenido, "45");
            forms::click(f.cmdAccion[0]);
        });
    }
    // A sent declaration's order number, with the second figure of box 806.
    void orderNumber() {
        base().execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, cNumero) "
                       "VALUES (?, 6, '2000', '0938', '1', '123456')",
                       {kRuc});
        declaration::storeOrderNumber(base(), key().sending("1"), "4455", "7");
    }
    void spool() {
        state().gUsuario = "DEMO";
        core::RegistrarSpool("RPJ001", 6, kRuc);
    }
};

const Operation kOperations[] = {
    {"Save", {{"CAB", 5}, {"DET", 6}}, &NewRowDefaults::save},
    {"AssistantBox", {{"DET", 6}}, &NewRowDefaults::assistantBox},
    // A first assistant's header (its number "0") and its months.
    {"Assistant128", {{"CAB", 0}, {"ACTA", 5}}, &NewRowDefaults::assistant128},
    {"LossRegister", {{"F938PTCEA", 5}}, &NewRowDefaults::lossRegister},
    {"NoDomicRegister", {{"F938NODOMIC", 7}}, &NewRowDefaults::noDomicRegister},
    {"OrderNumberBox", {{"HDET", 7}}, &NewRowDefaults::orderNumber},
    {"SpoolRow", {{"SPOOL", 0}}, &NewRowDefaults::spool},
};

TEST_P(NewRowDefaults, TheRowsTakeTheDefaultsOfTheColumnsTheyLeaveAlone) {
    const Operation& op = GetParam();
    std::vector<std::size_t> ownColumns;
    for (const Written& w : op.tables) {
        ownColumns.push_back(base().columns(w.table).size());
        // Added at the end of the table, after cNumero: a nullable column
        // with a default, a NOT NULL one with a default, a nullable one without.
        for (const char* column :
             {" ADD COLUMN Optional TEXT DEFAULT 'opcional'", " ADD COLUMN Required INTEGER NOT NULL DEFAULT 7",
              " ADD COLUMN Plain TEXT"})
            base().execute(std::string("ALTER TABLE ") + w.table + column);
    }

    (this->*op.run)();

    EXPECT_TRUE(platform.messages().empty()) << platform.lastMessage().prompt;
    for (std::size_t t = 0; t < op.tables.size(); ++t) {
        const Written& w = op.tables[t];
        SCOPED_TRACE(w.table);
        const auto rows = rowList(w.table);
        ASSERT_FALSE(rows.empty());
        const std::size_t own = ownColumns[t];
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), own + 3);
            EXPECT_EQ(row[own], Value("opcional"));
            EXPECT_EQ(row[own + 1], Value(7));
            EXPECT_TRUE(row[own + 2].isNull());
            if (w.n == 0) continue;
            // cNumero ends the program's columns; the number reads those alone.
            const std::vector<Value> upToTheNumber(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(own));
            EXPECT_EQ(row[own - 1].text(), core::NumeroControl(upToTheNumber, w.n));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTableTheProgramsAddTo, NewRowDefaults, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
