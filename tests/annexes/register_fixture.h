#pragma once
// A fresh application state for the register tests: a scripted platform,
// period "2000", form "0938", the suite's utility component, a database
// with every table and a few countries, and the annex factories registered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/annex_forms.h"
#include "core/open_forms.h"
#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "core/numero_control.h"
#include "platform/db/database.h"
#include "tests/support/app_fixture.h"
#include "suite/utilitarios.h"

class RegisterFixture : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        useEmptyDatabase("velmora.db");
        // Listed by name: ARGENTINA, BRASIL, CHILE, ESPAÑA.
        addCountry("0152", "CHILE");
        addCountry("0032", "ARGENTINA");
        addCountry("0724", "ESPAÑA");
        addCountry("0076", "BRASIL");
        annexes::RegisterAnnexForms(state());
    }
    void TearDown() override {
        state().mdiFrm.reset();
        AppFixture::TearDown();
    }

    void addCountry(const std::string& codigo, const std::string& nameText) {
        std::string func = nameText;
        func.resize(60, ' ');
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                       {codigo, func});
    }

    db::Database& base() { return *state().gDB; }

    int countRows(const std::string& table) {
        return static_cast<int>(base().query("SELECT COUNT(*) FROM " + table)[0].integer());
    }
    // Every row of a table, columns in table order.
    std::vector<std::vector<db::Value>> rowList(const std::string& table) {
        return base().query("SELECT * FROM " + table + " ORDER BY rowid").rows();
    }
    // The control number a row must carry over its other columns.
    static std::string control(const std::vector<db::Value>& gridRow, int n) {
        return core::NumeroControl(gridRow, n);
    }

    // Opens a register through the opener, as the grid buttons do, and runs
    // the user's session on it; `opened` tells whether it was still open
    // when the session ended.
    template <class F>
    void openForm(core::Register which, const char* nameText, std::function<void(F&)> user) {
        opened = false;
        platform.onModalAs<F>(nameText, [&](F& f) {
            user(f);
            opened = f.isLoaded();
        });
        core::OpenRegister(which, request);
    }

    // The last message's parts in one check.
    void waitMessage(const std::string& textValue, const std::string& titleText) {
        ASSERT_FALSE(platform.messages().empty());
        const auto& m = platform.lastMessage();
        EXPECT_EQ(m.prompt, textValue);
        EXPECT_EQ(m.style, forms::vbOKOnly + forms::vbCritical);
        EXPECT_EQ(m.title, titleText);
    }

    static constexpr const char* kRuc = "20100066603";

    // What the grid buttons would hand the register: adding to kRuc's declaration.
    core::RegisterRequest request{.ruc = kRuc, .mode = "0"};
    bool opened = false;
};
