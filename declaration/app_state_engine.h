#pragma once
#include "declaration/box_engine_context.h"

namespace core { struct AppState; }

namespace declaration {

// The box engine's context over the program's AppState, which Frm938 and
// Frm938E hand to their boxes: the globals of the same names, the utility
// component's RUC check and the assistant opener of core.
class AppStateEngine final : public BoxEngineContext {
public:
    explicit AppStateEngine(core::AppState& state) : state_(state) {}

    db::Database& gDB() override;
    std::string gPeriodo() const override;
    std::string gFormulario() const override;
    bool gEnviada() const override;
    std::string gCorrel() const override;
    vb::Currency gIndiceDic2000() const override;
    void setGSQL(const std::string& sql) override;
    void setGMensajeRegla(const std::string& message) override;
    bool ValidaRuc(std::string_view ruc) override;
    std::optional<double> AbrirAsistente(const std::string& sRuc, int iAccion,
                                         const std::string& assistantName,
                                         const std::string& sCasilla481,
                                         const std::string& sCasilla483) override;

private:
    core::AppState& state_;
};

}  // namespace declaration
