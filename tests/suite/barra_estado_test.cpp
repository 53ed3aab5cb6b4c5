/*
 * Tests the status bar control placed on a form: each setter fills its panel, and the form's
 * observers hear of a change only when a value really changes. Counter counts every notification
 * the form passes on, and BarForm holds the bar as a member so that the bar is built with its form
 * and reports through it.
 */
#include "suite/barra_estado.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/observer.h"
#include "tests/support/test_platform.h"

namespace {

// Counts each property-change notification, whatever the control or property, so the test can
// check how many changes were reported.
struct Counter : forms::ControlObserver {
    void propertyChanged(forms::Control&, forms::Property) override { ++changes; }
    int changes = 0;
};

class BarForm : public forms::Form {
public:
    explicit BarForm(forms::Platform& p) : Form(p, "FrmBarra") {}
    suite::BarradeEstadoVXD statusBar{*this, "BarradeEstadoVXD1"};
};

TEST(BarradeEstadoVXD, ShowsEachValueInItsPanelAndTellsTheRendererOfChangesOnly) {
    forms::TestPlatform p;
    BarForm f(p);
    Counter counter;
    f.addObserver(&counter);

    f.statusBar.setEsruc(1);
    f.statusBar.setNumdoc("20100066603");
    f.statusBar.setRazonsocial("COMERCIAL ANDINA S.A.");
    f.statusBar.setPeriodo_ejercicio("2000");
    f.statusBar.setFormulario("0938");
    // Five setters give five notifications but only four panels: setEsruc fills no panel of its
    // own here.
    EXPECT_EQ(counter.changes, 5);
    EXPECT_EQ(f.statusBar.panels(),
              (std::vector<std::string>{"RUC: 20100066603", "COMERCIAL ANDINA S.A.",
                                        "Periodo: 2000", "Formulario: 0938"}));

    // Setting values the bar already holds reports nothing, so the count stays at 5; only the
    // emptied company name adds one.
    f.statusBar.setNumdoc("20100066603");  // the same value again
    f.statusBar.setEsruc(1);
    EXPECT_EQ(counter.changes, 5);
    f.statusBar.setRazonsocial("");
    EXPECT_EQ(counter.changes, 6);
    EXPECT_EQ(f.statusBar.panels()[1], "");
    EXPECT_FALSE(f.statusBar.acceptsFocus());
    f.removeObserver(&counter);
}

}  // namespace
