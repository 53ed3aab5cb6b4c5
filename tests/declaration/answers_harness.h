#pragma once
// Reading and driving the answers of the identification tab by name, so
// that a test row lists clicks and the state they must leave.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "declaration/frm938_controls.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/textbox.h"

namespace answerstest {

// A user's step: a button chosen ("OptTipoCont", 1), or a box or field
// given a text ("TxtValor", 113, "777"; "TxtOfReg", -1, "A1").
struct Action {
    const char* name;
    int index;
    const char* text = nullptr;
};

// "Label1(9)" -> ("Label1", 9); "Frame20" -> ("Frame20", -1).
inline std::pair<std::string, int> splitName(const std::string& s) {
    const auto open = s.find('(');
    if (open == std::string::npos) return {s, -1};
    return {s.substr(0, open), std::stoi(s.substr(open + 1))};
}

inline void act(declaration::Frm938Controls& f, const Action& a) {
    forms::Control* c = f.findControl(a.name, a.index);
    ASSERT_NE(c, nullptr) << a.name << "(" << a.index << ")";
    if (!a.text) {
        ASSERT_EQ(c->kind(), forms::ControlKind::OptionButton) << a.name;
        // Chosen as the window layer chooses it: Click only on a change.
        static_cast<forms::OptionButton*>(c)->setValue(true);
    } else if (c->kind() == forms::ControlKind::MaskedEdit) {
        static_cast<forms::MaskedEdit*>(c)->setText(a.text);
    } else {
        static_cast<forms::TextBox*>(c)->setText(a.text);
    }
}

// What a control shows: "on"/"off"; option buttons add " *" when chosen;
// fields add " white"/" grey" and their text in quotes.
inline std::string describe(const forms::Control& c) {
    std::string out = c.enabled() ? "on" : "off";
    switch (c.kind()) {
        case forms::ControlKind::OptionButton:
            if (static_cast<const forms::OptionButton&>(c).value()) out += " *";
            break;
        case forms::ControlKind::TextBox:
        case forms::ControlKind::MaskedEdit: {
            out += c.backColor() == forms::kWhite       ? " white"
                   : c.backColor() == forms::kLightGrey ? " grey"
                                                        : " other";
            const std::string& t = c.kind() == forms::ControlKind::TextBox
                                       ? static_cast<const forms::TextBox&>(c).text()
                                       : static_cast<const forms::MaskedEdit&>(c).text();
            out += " '" + t + "'";
            break;
        }
        default: break;
    }
    return out;
}

// One observable of the form by key: a control's name ("TxtBaseLegal",
// "Label1(9)", "TxtValor(113)"), a flag ("sResp803"), "tab2" (shown /
// hidden), "113locked" (yes / no), "gUbigeo".
inline std::string observe(declaration::Frm938Controls& f, const std::string& key) {
    if (key == "sResp802") return f.sResp802;
    if (key == "sResp803") return f.sResp803;
    if (key == "sResp804") return f.sResp804;
    if (key == "sResp805") return f.sResp805;
    if (key == "sResp807") return f.sResp807;
    if (key == "sResp809") return f.sResp809;
    if (key == "sResp810") return f.sResp810;
    if (key == "sResp811") return f.sResp811;
    if (key == "sResp860") return f.sResp860;
    if (key == "tab2") return f.SSTab2.tabVisible(2) ? "shown" : "hidden";
    if (key == "113locked") return f.TxtValor(113).locked() ? "yes" : "no";
    if (key == "gUbigeo") return f.state().gUbigeo;
    const auto [name, index] = splitName(key);
    const forms::Control* c = f.findControl(name, index);
    if (!c) return "<no control " + key + ">";
    if (name == "TxtValor") return static_cast<const forms::TextBox*>(c)->text();
    return describe(*c);
}

using Expectations = std::vector<std::pair<const char*, const char*>>;

inline void expectState(declaration::Frm938Controls& f, const Expectations& expected,
                        const std::string& row) {
    for (const auto& [key, value] : expected)
        EXPECT_EQ(observe(f, key), value) << row << ": " << key;
}

}  // namespace answerstest
