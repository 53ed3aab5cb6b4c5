#include "receipt/existe_archivo.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/services.h"

namespace receipt {

namespace {

// Shows a failed lookup as the run time reports it; "path not found" (76)
// is a plain "no".
void MostrarFalla(const std::error_code& ec) {
    bool noEncontrado = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
    if (noEncontrado) return;
    int numero = ec == std::errc::permission_denied ? 75 : 57;
    showMessage("Error " + std::to_string(numero) + "\n" + vb::ErrorText(numero), Icon::Critical,
            "Error de Ejecución");
}

}  // namespace

bool ExisteArchivo(std::string_view ruta) {
    std::string camino(ruta);
    std::string recortado = vb::Trim(camino);
    std::size_t barra = recortado.rfind('/');
    if (barra != std::string::npos) {
        std::error_code ec;
        bool carpeta = std::filesystem::is_directory(recortado.substr(0, barra + 1), ec);
        if (ec) MostrarFalla(ec);
        if (!carpeta) return false;
    }
    std::error_code ec;
    bool archivo = std::filesystem::is_regular_file(camino, ec);
    if (ec) MostrarFalla(ec);
    return archivo;
}

}  // namespace receipt
