#pragma once
// The declaration forms with the partner, zone and document-type lists of
// the set-up, for the general and complementary data: partner types 01-04
// (978), document types "01" of length 8 and "06" of length 11 (044), two
// countries (976) and three zones (030).
#include <memory>
#include <string>

#include "core/param_combos.h"
#include "frm938_fixture.h"
#include "platform/vb/strings.h"
#include "platform/forms/tab_control.h"
#include "tests/support/user_actions.h"

namespace frm938test {

// The declaration form with general data that pass the first tab's checks,
// so that the tab handlers run through.
class AcceptingFrm938 : public declaration::Frm938 {
public:
    using Frm938::Frm938;
    bool ValidaContForm1() override { return true; }
};

class GeneralDataFixture : public Frm938Fixture {
protected:
    void SetUp() override {
        Frm938Fixture::SetUp();
        param("978", "04", "SOCIO EXTRANJERO");
        // With the December index the form opens enabled.
        decemberIndex("1234.56");
    }

    // The declaration form of a new declaration, loaded. Choosing an inner
    // tab runs the main tab's handler, so its first-tab checks pass here.
    std::unique_ptr<declaration::Frm938> fresh() {
        auto f = std::make_unique<AcceptingFrm938>(platform_, state());
        f->load();
        return f;
    }

    // The view with its lists filled as its set-up fills them (no blank
    // type or country item).
    std::unique_ptr<declaration::Frm938E> viewForm() {
        auto v = std::make_unique<declaration::Frm938E>(platform_, state());
        for (int k = 0; k < 5; ++k) {
            core::LlenaComboParam(v->cboTipoSocio(k), "978", "*", 30, 1, false);
            core::LlenaComboTipoDocLargo(v->CmbTipDoc(k), 52, true);
            core::LlenaComboParam(v->cboPais(k), "976", "*", 40, 1, false);
        }
        core::LlenaComboTipoDoc(v->cboTipDocRepLegal, 82, true);
        return v;
    }

    // The position of the first item whose first characters are `code`
    // ("  " the blank item), -1 when there is none.
    static int item(const forms::ComboBox& c, const std::string& code) {
        for (int i = 0; i < c.listCount(); ++i)
            if (vb::Left(c.list(i), code.size()) == code) return i;
        return -1;
    }
    // The user chooses that item.
    static void chooseItem(forms::ComboBox& c, const std::string& code) {
        const int i = item(c, code);
        ASSERT_GE(i, 0) << c.name() << " has no item " << code;
        forms::choose(c, i);
    }
    // Brings the control on show and enabled: every tab that holds it in
    // front, every container visible and enabled.
    static void show(forms::Control& c) {
        c.setEnabled(true);
        c.setVisible(true);
        for (forms::Control* x = &c; x->container(); x = x->container()) {
            forms::Control* parent = x->container();
            parent->setVisible(true);
            parent->setEnabled(true);
            if (x->containerTab() >= 0) {
                auto& tabs = static_cast<forms::TabControl&>(*parent);
                tabs.setTabVisible(x->containerTab(), true);
                tabs.setTab(x->containerTab());
            }
        }
    }
    // Shows the partners' page so that its fields can take the focus.
    static void partnersPage(declaration::Frm938Controls& f) {
        f.SSTab1.setTab(5);
        f.SSTab4.setTab(1);
    }
};

}  // namespace frm938test
