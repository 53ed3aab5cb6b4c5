#pragma once
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/toolbar.h"
#include "suite/barra_estado.h"

namespace core {

// The help part of the original's common dialog: the help file and the
// command, then Action 6 opens the viewer.
struct HelpDialog {
    static constexpr int cdlHelpContents = 3;
    static constexpr int kActionShowHelp = 6;

    explicit HelpDialog(forms::Platform& p) : platform(p) {}
    std::string HelpFile;
    int HelpCommand = 0;
    // Action 6 with the contents command opens the help file at its contents.
    void setAction(int action);

    forms::Platform& platform;
};

// The module's main window: a backdrop with the menu bar, the toolbar, the
// background picture and the suite's status bar. Every command but "&Salir"
// and the help opens a modal form; the commands that open the lists and
// dialogs are connected by ConnectCommands (core/mdi_commands.h). The
// menus and the toolbar are built by their members; every control has its
// design row.
class MDIFrm : public forms::Form {
public:
    static constexpr const char* kCaption =
        "938 Declaración Pago Anual Impuesto a la Renta 3ra. Categoría 2000 - v 1.1";

    explicit MDIFrm(forms::Platform& platform);

    // Blanks the status bar's name and opens the help file at its contents.
    void MostrarHelp();
    // Sets the status bar's name to "" and leaves its other fields alone.
    void blankTaxpayerName();

    forms::Toolbar tlbMenu{*this, "tlbMenu"};
    forms::PictureBox Picture2{*this, "Picture2"};
    HelpDialog CMDlgHlp{platform()};
    forms::ImageList imgMenu{Picture2, "imgMenu"};
    forms::Image imgFondo{Picture2, "imgFondo"};
    suite::BarradeEstadoVXD BarradeEstadoVXD1{*this, "BarradeEstadoVXD1"};

    forms::Menu mnuDeclara{*this, "mnuDeclara", "&Declaraciones"};
    forms::Menu mnuNueva{mnuDeclara, "mnuNueva", "&Nueva"};
    forms::Menu mnuModificar{mnuDeclara, "mnuModificar", "&Modificar"};
    forms::Menu mnuEliminar{mnuDeclara, "mnuEliminar", "&Eliminar"};
    forms::Menu mnuSep1{mnuDeclara, "mnuSep1", "-"};
    forms::Menu mnuImprimir{mnuDeclara, "mnuImprimir", "&Imprimir"};
    forms::Menu mnuSep2{mnuDeclara, "mnuSep2", "-"};
    forms::Menu mnuSalir{mnuDeclara, "mnuSalir", "&Salir"};

    forms::Menu mnuDeclarEnv{*this, "mnuDeclarEnv", "Declaraciones &Enviadas"};
    forms::Menu mnuRegistrar{mnuDeclarEnv, "mnuRegistrar", "&Registrar número de orden"};
    forms::Menu mnuEliminar1{mnuDeclarEnv, "mnuEliminar1", "&Eliminar"};
    forms::Menu mnuSep3{mnuDeclarEnv, "mnuSep3", "-"};
    forms::Menu mnuImprimir1{mnuDeclarEnv, "mnuImprimir1", "&Imprimir"};

    forms::Menu mnuConsultas{*this, "mnuConsultas", "&Consultas"};
    forms::Menu mnuFactores{mnuConsultas, "mnuFactores", "&Factores de Actualización"};
    forms::Menu mnuDocIdent{mnuConsultas, "mnuDocIdent", "&Bancos"};
    forms::Menu mnupais{mnuConsultas, "mnupais", "&Paises"};
    forms::Menu mnuUIT{mnuConsultas, "mnuUIT", "&UIT"};

    forms::Menu mnuayuda{*this, "mnuayuda", "&Ayuda"};
    forms::Menu mnuContenido{mnuayuda, "mnuContenido", "&Contenido"};
    forms::Menu mnuSep4{mnuayuda, "mnuSep4", "-"};
    forms::Menu mnuAcercade{mnuayuda, "mnuAcercade", "Acerca &de VXD"};

private:
    void MDIForm_Load();
    void MDIForm_Unload(int& cancel);
    void tlbMenu_ButtonClick(int index);
    void mnuSalir_Click();
    void mnuContenido_Click();
    void mnuAcercade_Click();
};

// Writes the main window's status bar: the RUC flag, the taxpayer's RUC and
// name, the period and the form code, in this order. Without a main window
// (a dialog tested alone) there is nothing to write.
void ActualizaBarraEstado(const std::string& ruc, const std::string& taxpayerName,
                          const std::string& periodo, const std::string& formulario);

}  // namespace core
