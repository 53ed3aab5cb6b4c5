#include "declaration/frm938e.h"

#include "declaration/frm938_design.h"
#include "declaration/frm938_grids.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"

namespace declaration {

Frm938E::Frm938E(forms::Platform& platform, core::AppState& state)
    : Frm938Controls(platform, state, "Frm938E", FormVariant::Frm938E) {
    forms::design::apply(*this, frm938EWindow(), frm938SharedRows(), frm938EOverrides());
    ColumnasPerdida(grdPerdidaTributaria);
    ColumnasGastos(grdGastos, FormVariant::Frm938E);
    grdPerdidaTributaria.setDataSource(&dtaPerdidaTributaria);
    grdGastos.setDataSource(&dtaNoDomiciliados);
    VScroll1.setValue(1);
    VScroll2.setValue(1);
    HScrollSocios.setValue(1);
    platform.setMousePointer(forms::vbHourglass);

    wireBoxes();
    wireNavigation();
    wirePartners();
    wirePartnerDates();
    wireTextFields();
    wireAnnexGrids();
    wireRegimeAndDomicile();
    CmdCancelar.Click = [this] { unload(); };
}

Frm938E::~Frm938E() = default;

}  // namespace declaration
