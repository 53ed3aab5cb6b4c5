#include <string>

#include "previa_fixture.h"
#include "printout/print_job.h"

namespace preview_test {
namespace {

class PrintJobValue : public BasePrevia {};

// A job prints what it was built with: the opener's request and the
// program's period, form and CORREL of that moment, whatever the program
// holds later.
TEST_F(PrintJobValue, KeepsTheRequestAndTheProgramsKeyItWasBuiltWith) {
    state().gCorrel = "0002";
    const core::PreviewRequest request{.iOpcion = 2, .bAnexo = true, .sRuc = kRuc,
                                       .sRaSoc = "EMPRESA DEMO S.A.", .sPeriodo = "2000",
                                       .sFormulario = "0938", .bGl_recti = true,
                                       .sCORREL = "0002", .sControl = "CTL2",
                                       .sCodReporte = "RPJ003"};
    const printout::PrintJob job(request, printout::PrintQueries(state()), state());
    state().gPeriodo = "2001";
    state().gFormulario = "0939";
    state().gCorrel = "0009";

    EXPECT_EQ(job.sRuc, kRuc);
    EXPECT_EQ(job.sRaSoc, "EMPRESA DEMO S.A.");
    EXPECT_TRUE(job.bAnexo);
    EXPECT_TRUE(job.bGl_recti);
    EXPECT_EQ(job.sCORREL, "0002");
    EXPECT_EQ(job.sControl, "CTL2");
    EXPECT_EQ(job.gCorrel, "0002");
    const core::DeclarationKey key = job.declarationKey(core::RucText::AsHeld);
    EXPECT_EQ(key.periodo, "2000");
    EXPECT_EQ(key.formulario, "0938");
}

// The window's job is the request's once the opener hands it over: the
// period of the program at that moment, not at the window's making.
TEST_F(PrintJobValue, TheWindowTakesTheProgramsPeriodWhenTheRequestComes) {
    state().gPeriodo = "1999";
    auto& v = openPreview();
    state().gPeriodo = "2000";
    det("028", "4441234");
    platform.onModal("frmVPrevia", [](forms::Form& f) { f.unload(); });
    v.openModal(core::PreviewRequest{.sRuc = kRuc, .sRaSoc = "EMPRESA DEMO S.A.",
                                     .sPeriodo = "2000", .sFormulario = "0938"});
    EXPECT_EQ(v.gPeriodo, "2000");
    EXPECT_EQ(v.sTelefono, "4441234");
}

}  // namespace
}  // namespace preview_test
