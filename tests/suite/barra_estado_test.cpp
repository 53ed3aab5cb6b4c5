#include "suite/barra_estado.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/observer.h"
#include "tests/support/test_platform.h"

namespace {

struct Contador : forms::ControlObserver {
    void propertyChanged(forms::Control&, forms::Property) override { ++cambios; }
    int cambios = 0;
};

class FormaBarra : public forms::Form {
public:
    explicit FormaBarra(forms::Platform& p) : Form(p, "FrmBarra") {}
    suite::BarradeEstadoVXD barra{*this, "BarradeEstadoVXD1"};
};

TEST(BarradeEstadoVXD, ShowsEachValueInItsPanelAndTellsTheRendererOfChangesOnly) {
    forms::TestPlatform p;
    FormaBarra f(p);
    Contador contador;
    f.addObserver(&contador);

    f.barra.setEsruc(1);
    f.barra.setNumdoc("20100066603");
    f.barra.setRazonsocial("COMERCIAL ANDINA S.A.");
    f.barra.setPeriodo_ejercicio("2000");
    f.barra.setFormulario("0938");
    EXPECT_EQ(contador.cambios, 5);
    EXPECT_EQ(f.barra.paneles(),
              (std::vector<std::string>{"RUC: 20100066603", "COMERCIAL ANDINA S.A.",
                                        "Periodo: 2000", "Formulario: 0938"}));

    f.barra.setNumdoc("20100066603");  // the same value again
    f.barra.setEsruc(1);
    EXPECT_EQ(contador.cambios, 5);
    f.barra.setRazonsocial("");
    EXPECT_EQ(contador.cambios, 6);
    EXPECT_EQ(f.barra.paneles()[1], "");
    EXPECT_FALSE(f.barra.acceptsFocus());
    f.removeObserver(&contador);
}

}  // namespace
