#pragma once
#include "declaration/validation_controls.h"

namespace core { struct AppState; }

namespace declaration {

// The validation's context over the program's AppState: the globals of the
// same names, the open database, the numbered files, the document checks
// of core and the utility component, and the inconsistency viewer.
class AppStateValidation final : public ValidationContext {
public:
    AppStateValidation(core::AppState& state, forms::Platform& platform)
        : state_(state), platform_(platform) {}

    forms::Platform& platform() override { return platform_; }
    db::Database& gDB() override;
    files::FileTable& files() override;
    std::string gPeriodo() const override;
    std::string gFormulario() const override;
    std::string gSysPath() const override;
    void setGArchivoMens(const std::string& path) override;
    void keepInconsistencyLines(std::optional<std::vector<std::string>> lines) override;
    void setGSQL(const std::string& sql) override;
    int16_t gInconsistencia() const override;
    void setGInconsistencia(int16_t value) override;
    std::string gMensajeRegla() const override;
    void setGMensajeRegla(const std::string& message) override;
    std::string gAceptaInconsistencias() const override;
    void setGAceptaInconsistencias(const std::string& value) override;
    int16_t gEstadoProceso() const override;
    void setGEstadoProceso(int16_t value) override;
    bool ValidaNumDoc(std::string_view typeCode, std::string_view docNumber) override;
    bool ValidaRuc(std::string_view ruc) override;
    void showFrmConsist() override;

private:
    core::AppState& state() const { return state_; }

    core::AppState& state_;
    forms::Platform& platform_;
};

}  // namespace declaration
