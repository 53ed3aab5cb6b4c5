// The report window reads the declaration under the RUC exactly as its
// opener handed it over (a list row's RUC with the column's padding finds
// nothing stored without it), in every statement it runs.
#include <string>

#include "hoja5_fixture.h"

namespace hoja5_test {
namespace {

class HeldRuc : public Hoja5 {
protected:
    // One row of each table the window reads, under the unpadded RUC.
    void storeDeclaration() {
        det("100", "5");
        base().execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, bcolibrad,"
                       " nrocheque, cNumero) VALUES (?, 6, '2000', '0938', '02', '77', 'X')",
                       {kRuc});
        addLoss("1998", 500.0);
        addExpenses(0, 7);  // seven expenses take a sixth page
    }
    // Every text the preview drew, on any page.
    static std::string drawnTexts(printout::frmVPrevia& v) {
        std::string all;
        v.picPrevia.forEach([&all](int, forms::PictureBox& p) {
            for (const auto& op : p.drawing().ops())
                if (op.kind == draw::DrawOp::Kind::Text) all += op.text + "|";
        });
        return all;
    }
};

TEST_F(HeldRuc, OnlyTheRucAsStoredFindsTheDeclaration) {
    storeDeclaration();
    for (const std::string& ruc : {kRuc, kRuc + "   "}) {
        SCOPED_TRACE("[" + ruc + "]");
        const bool found = ruc == kRuc;

        printout::ReportPages pages;
        pages.pHoja5 = printout::pHoja5;
        auto& v = openPreview(pages);
        v.sRuc = ruc;
        platform.onModal("frmVPrevia", [](forms::Form&) {});
        v.openModal();
        EXPECT_EQ(v.iTotalHojas, found ? 6 : 5);
        const std::string drawn = drawnTexts(v);
        EXPECT_EQ(drawn.find("B001") != std::string::npos, found);
        EXPECT_EQ(drawn.find("1998") != std::string::npos, found);

        auto& w = openPreview();
        w.sRuc = ruc;
        w.pConsulta();
        EXPECT_EQ(w.aCasilla(100), found ? "5" : "");
        EXPECT_EQ(w.fCargaPago(), found);
    }
}

}  // namespace
}  // namespace hoja5_test
