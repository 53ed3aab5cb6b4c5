#pragma once
// A fresh application state for the register tests: a scripted platform,
// period "2000", form "0938", the suite's utility component, a database
// with every table and a few countries, and the annex factories registered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annexes/formularios_anexos.h"
#include "core/abrir_formularios.h"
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
        pais("0152", "CHILE");
        pais("0032", "ARGENTINA");
        pais("0724", "ESPAÑA");
        pais("0076", "BRASIL");
        annexes::RegistrarFormulariosAnexos(state());
    }
    void TearDown() override {
        state().mdiFrm.reset();
        AppFixture::TearDown();
    }

    void pais(const std::string& codigo, const std::string& nombre) {
        std::string funcion = nombre;
        funcion.resize(60, ' ');
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', ?, ?)",
                       {codigo, funcion});
    }

    db::Database& base() { return *state().gDB; }

    int contar(const std::string& tabla) {
        return static_cast<int>(base().query("SELECT COUNT(*) FROM " + tabla)[0].integer());
    }
    // Every row of a table, columns in table order.
    std::vector<std::vector<db::Value>> filas(const std::string& tabla) {
        return base().query("SELECT * FROM " + tabla + " ORDER BY rowid").rows();
    }
    // The control number a row must carry over its other columns.
    static std::string control(const std::vector<db::Value>& fila, int n) {
        return core::NumeroControl(fila, n);
    }

    // Opens a register through the opener, as the grid buttons do, and runs
    // the user's session on it; `abierto` tells whether it was still open
    // when the session ended.
    template <class F>
    void abrir(core::Registro cual, const char* nombre, std::function<void(F&)> usuario) {
        abierto = false;
        platform.onModalAs<F>(nombre, [&](F& f) {
            usuario(f);
            abierto = f.isLoaded();
        });
        core::AbrirRegistro(cual, pedido);
    }

    // The last message's parts in one check.
    void esperarMensaje(const std::string& texto, const std::string& titulo) {
        ASSERT_FALSE(platform.messages().empty());
        const auto& m = platform.lastMessage();
        EXPECT_EQ(m.prompt, texto);
        EXPECT_EQ(m.style, forms::vbOKOnly + forms::vbCritical);
        EXPECT_EQ(m.title, titulo);
    }

    static constexpr const char* kRuc = "20100066603";

    // What the grid buttons would hand the register: adding to kRuc's declaration.
    core::RegisterRequest pedido{.ruc = kRuc, .mode = "0"};
    bool abierto = false;
};
