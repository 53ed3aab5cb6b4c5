#include "annexes/formularios_anexos.h"

#include <memory>

#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/app_state.h"
#include "core/contratos_formularios.h"

namespace annexes {

void RegistrarFormulariosAnexos(core::FabricasFormularios& formas) {
    formas.registro = [](core::Registro cual) -> std::unique_ptr<core::RegistroContrato> {
        forms::Platform& platform = *core::app().platform;
        if (cual == core::Registro::NoDomic) return std::make_unique<FrmNoDomic>(platform);
        return std::make_unique<FrmPerdidaEjercAnt>(platform);
    };
}

}  // namespace annexes
