// The assistants opened with a RUC that carries blanks (the declaration
// form's field as typed): every statement reads and writes the declaration
// under the RUC without them.
#include <string>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo128.h"
#include "assistant_fixture.h"
#include "tests/support/user_actions.h"

namespace annextest {
namespace {

const std::string kPadded = " " + kRuc + "  ";

TEST_F(AssistantTest, TheBox103AssistantKeysOnTheRucWithoutBlanks) {
    addDetail(kRuc, "520", "1500");
    addDetail(kRuc, "521", "700");
    platform.onModalAs<annexes::FrmAnexo103>("FrmAnexo103", [](annexes::FrmAnexo103& f) {
        EXPECT_EQ(f.TxtMonto[0].text(), "1500");
        f.TxtMonto[1].setText("");
        f.CmdGrabar.userClick();
    });
    openForm("frmAnexo103", 0, "", "", kPadded);
    EXPECT_EQ(rowList("SELECT doc_id_d, Casilla, i_valor FROM DET ORDER BY Casilla"),
              (std::vector<Row>{{kRuc, "520", "1500"}}));
    EXPECT_EQ(rowList("SELECT doc_id_d, cNumero FROM CAB"), (std::vector<Row>{{kRuc, "0"}}));
}

TEST_F(AssistantTest, TheBox128AssistantKeysOnTheRucWithoutBlanks) {
    addRecord(kRuc, "200002", "4", "1500");
    addRecord(kRuc, "200005", "3", "50");  // another type: dropped on Accept
    platform.onModalAs<annexes::FrmAnexo128>("FrmAnexo128", [](annexes::FrmAnexo128& f) {
        EXPECT_EQ(f.TxtUtilSaldo[2].text(), "1,500");
        f.CmdGrabar.userClick();
    });
    openForm("frmanexo131", 0, "", "", kPadded);
    EXPECT_EQ(rowList("SELECT DISTINCT doc_id_d, tipo_asist FROM ACTA"),
              (std::vector<Row>{{kRuc, "4"}}));
    EXPECT_EQ(rowList("SELECT count(*) FROM ACTA"), (std::vector<Row>{{"15"}}));
    EXPECT_EQ(rowList("SELECT doc_id_d, cNumero FROM CAB"), (std::vector<Row>{{kRuc, "0"}}));
}

}  // namespace
}  // namespace annextest
