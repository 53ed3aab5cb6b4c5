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
    addDet(kRuc, "520", "1500");
    addDet(kRuc, "521", "700");
    platform.onModalAs<annexes::FrmAnexo103>("FrmAnexo103", [](annexes::FrmAnexo103& f) {
        EXPECT_EQ(f.TxtMonto[0].text(), "1500");
        f.TxtMonto[1].setText("");
        f.CmdGrabar.userClick();
    });
    abrir("frmAnexo103", 0, "", "", kPadded);
    EXPECT_EQ(filas("SELECT doc_id_d, Casilla, i_valor FROM DET ORDER BY Casilla"),
              (std::vector<Fila>{{kRuc, "520", "1500"}}));
    EXPECT_EQ(filas("SELECT doc_id_d, cNumero FROM CAB"), (std::vector<Fila>{{kRuc, "0"}}));
}

TEST_F(AssistantTest, TheBox128AssistantKeysOnTheRucWithoutBlanks) {
    addActa(kRuc, "200002", "4", "1500");
    addActa(kRuc, "200005", "3", "50");  // another type: dropped on Aceptar
    platform.onModalAs<annexes::FrmAnexo128>("FrmAnexo128", [](annexes::FrmAnexo128& f) {
        EXPECT_EQ(f.TxtUtilSaldo[2].text(), "1,500");
        f.CmdGrabar.userClick();
    });
    abrir("frmanexo131", 0, "", "", kPadded);
    EXPECT_EQ(filas("SELECT DISTINCT doc_id_d, tipo_asist FROM ACTA"),
              (std::vector<Fila>{{kRuc, "4"}}));
    EXPECT_EQ(filas("SELECT count(*) FROM ACTA"), (std::vector<Fila>{{"15"}}));
    EXPECT_EQ(filas("SELECT doc_id_d, cNumero FROM CAB"), (std::vector<Fila>{{kRuc, "0"}}));
}

}  // namespace
}  // namespace annextest
