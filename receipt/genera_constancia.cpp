#include "receipt/genera_constancia.h"

#include <exception>
#include <optional>

#include "core/app_state.h"
#include "core/registrar_spool.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/argumento.h"
#include "receipt/cabecera_constancia.h"
#include "receipt/consultas.h"
#include "receipt/cuerpo.h"
#include "receipt/imprime_linea.h"
#include "receipt/services.h"
#include "receipt/traza.h"

namespace receipt {

namespace {

// One step of the receipt: a failure abandons the step and the run goes on.
// Returns the failure's text, "" when the step ran.
template <typename Accion>
std::string Paso(Accion&& accion) {
    try {
        accion();
        return "";
    } catch (const vb::RuntimeError& e) {
        return e.description.empty() ? "Error " + std::to_string(e.number) : e.description;
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The document type as the register's 16-bit column takes the argument's two
// characters: a whole number is stored, any other text is a conversion error.
int16_t TipoDocRegistro(std::string_view pTipoDoc) {
    std::string texto = vb::Trim(pTipoDoc);
    if (!vb::IsNumeric(texto)) throw vb::RuntimeError(3421, "Data type conversion error.");
    return vb::CInt(vb::CDbl(texto));
}

// Opens one receipt file under a new number as the line writer's output.
void AbreSalida(const std::string& ruta) {
    core::AppState& g = core::app();
    g.gArchivoSalida = g.archivos.FreeFile();
    g.gDestino = "ARCHIVO";
    Paso([&] { g.archivos.Open(ruta, vb::FileTable::Mode::Output, g.gArchivoSalida); });
}

void CierraSalida() {
    core::AppState& g = core::app();
    Paso([&] { g.archivos.Close(g.gArchivoSalida); });
}

// Traces and runs the CAB query; nothing when it cannot run.
std::optional<db::Recordset> ConsultaTrazada(const ArgumentoRecibo& arg, std::string& error) {
    Paso([&] { Traza(TextoConsultaCab(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo)); });
    std::optional<db::Recordset> rs;
    error = Paso([&] { rs = ConsultaCab(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo); });
    return rs;
}

// The body of one receipt for the current CAB row. A line whose value
// cannot be built is left out rather than written with another's text.
void EscribeCuerpo(const db::Recordset& cab, const ArgumentoRecibo& arg, Destino destino) {
    Grupos grupos;
    Paso([&] { grupos = GruposDeFila(cab); });
    for (const FilaCuerpo& fila : kFilasCuerpo) {
        if (!grupos.activo(fila.grupo, destino)) continue;
        std::optional<std::string> linea;
        Paso([&] {
            std::string texto = Etiqueta(fila, destino) + ValorFila(fila, cab, arg);
            linea = destino == Destino::Posicionado ? LineaPosicionada(fila.y, texto) : texto;
        });
        if (linea) Paso([&] { ImprimeLinea(*linea); });
    }
}

}  // namespace

Constancia GeneraConstancia(std::string_view pTipoDoc, std::string_view pNumDoc,
                            std::string_view pFormulario, std::string_view pPeriodo,
                            std::string_view pNroConstancia, std::string_view pCaracter) {
    core::AppState& g = core::app();
    const ArgumentoRecibo arg{std::string(pTipoDoc),  std::string(pNumDoc),
                              std::string(pFormulario), std::string(pPeriodo),
                              std::string(pCaracter), std::string(pNroConstancia)};
    Constancia r;

    r.errorRegistro = Paso([&] {
        r.archivoSpool = core::RegistrarSpool(*g.gDB, g.gUsuario, "RPJ002", TipoDocRegistro(pTipoDoc),
                                              pNumDoc, programClock());
    });

    // The positioned receipt: one complete receipt per CAB row, all on page 0.
    AbreSalida(g.gRutaRpt + r.archivoSpool);
    std::string error;
    if (std::optional<db::Recordset> cab = ConsultaTrazada(arg, error)) {
        for (; !cab->eof(); cab->moveNext()) {
            Paso([] { CabeceraConstancia(); });
            EscribeCuerpo(*cab, arg, Destino::Posicionado);
        }
    }
    CierraSalida();

    // The plain receipt: the first CAB row only, then a blank line and NC.
    AbreSalida(g.gRutaRpt + arg.pFormulario + arg.pPeriodo + arg.pCaracter + arg.pNroConstancia + ".PRN");
    std::optional<db::Recordset> cab = ConsultaTrazada(arg, r.errorConsulta);
    if (cab) {
        r.filasCab = static_cast<int>(cab->recordCount());
        if (!cab->eof()) EscribeCuerpo(*cab, arg, Destino::Plano);
    }
    CierraSalida();

    r.base = arg.pFormulario + arg.pPeriodo + arg.pCaracter + arg.pNroConstancia;
    return r;
}

}  // namespace receipt
