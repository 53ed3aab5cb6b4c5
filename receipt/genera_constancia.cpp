#include "receipt/genera_constancia.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "core/app_state.h"
#include "core/registrar_spool.h"
#include "core/spool_text.h"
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

// A failure as a run-time error: number and text.
vb::RuntimeError ComoError(const std::exception& e) {
    if (const auto* error = dynamic_cast<const vb::RuntimeError*>(&e)) return *error;
    return vb::RuntimeError(vb::ErrorNumber(e), vb::DescribeError(e));
}

// One step of the receipt: a failure abandons the step and the run goes on.
// Returns the failure, nothing when the step ran.
template <typename Accion>
std::optional<vb::RuntimeError> Paso(Accion&& accion) {
    try {
        accion();
        return std::nullopt;
    } catch (const std::exception& e) {
        return ComoError(e);
    }
}

std::string Texto(const std::optional<vb::RuntimeError>& error) {
    if (!error) return "";
    return error->description.empty() ? "Error " + std::to_string(error->number) : vb::DescribeError(*error);
}

void AnotaArchivo(Constancia& r, const std::string& ruta, const vb::RuntimeError& e) {
    for (const FailedFile& f : r.failedFiles) {
        if (f.path == ruta) return;  // its first failure says it all
    }
    r.failedFiles.push_back({ruta, e.number, vb::DescribeError(e)});
}

// The document type as the register's 16-bit column takes the argument's two
// characters: a whole number is stored, any other text is a conversion error.
int16_t TipoDocRegistro(std::string_view pTipoDoc) {
    std::string texto = vb::Trim(pTipoDoc);
    if (!vb::IsNumeric(texto)) throw vb::RuntimeError(3421);
    return vb::CInt(vb::CDbl(texto));
}

// One receipt file written through the line writer as gArchivoSalida. After
// its first failure nothing more is written to it, and it is never put in
// place of an earlier file.
class ArchivoRecibo {
public:
    ArchivoRecibo(std::string ruta, Constancia& r) : ruta_(std::move(ruta)), r_(r) {
        core::AppState& g = core::app();
        g.gArchivoSalida = g.archivos.FreeFile();
        g.gDestino = "ARCHIVO";
        if (auto error = Paso([&] { g.archivos.Open(ruta_, vb::FileTable::Mode::Output, g.gArchivoSalida); }))
            falla(*error);
        else
            numero_ = g.gArchivoSalida;
    }
    ArchivoRecibo(const ArchivoRecibo&) = delete;
    ArchivoRecibo& operator=(const ArchivoRecibo&) = delete;
    ~ArchivoRecibo() { termina(false); }

    bool sano() const { return numero_ != 0; }

    // A line (or a header) written through the line writer.
    template <typename Accion>
    void escribe(Accion&& accion) {
        if (!sano()) return;
        core::app().gArchivoSalida = numero_;
        if (auto error = Paso(accion)) falla(*error);
    }

    // Closes the file; it is put in place only when `conservar` and it was
    // written whole. True when it was.
    bool termina(bool conservar) {
        if (!sano()) return false;
        vb::FileTable& archivos = core::app().archivos;
        const int16_t numero = numero_;
        numero_ = 0;
        if (!conservar) {
            archivos.discard(numero);
            return false;
        }
        if (auto error = Paso([&] { archivos.Close(numero); })) {
            falla(*error);
            return false;
        }
        return true;
    }

private:
    void falla(const vb::RuntimeError& e) {
        AnotaArchivo(r_, ruta_, e);
        if (numero_) core::app().archivos.discard(numero_);
        numero_ = 0;
    }

    std::string ruta_;
    Constancia& r_;
    int16_t numero_ = 0;
};

// Traces and runs the CAB query; nothing when it cannot run.
std::optional<db::Recordset> ConsultaTrazada(const ArgumentoRecibo& arg, Constancia& r, std::string& error) {
    if (auto falla = Paso([&] { Traza(TextoConsultaCab(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo)); })) {
        std::error_code ec;
        std::filesystem::path actual = std::filesystem::current_path(ec);
        AnotaArchivo(r, (actual / "Trace.txt").string(), *falla);
    }
    std::optional<db::Recordset> rs;
    error = Texto(Paso([&] { rs = ConsultaCab(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo); }));
    return rs;
}

// The body of one receipt for the current CAB row. A line whose value
// cannot be built is left out, listed, rather than written with another's text.
void EscribeCuerpo(const db::Recordset& cab, const ArgumentoRecibo& arg, Destino destino, ArchivoRecibo& archivo,
                   Constancia& r) {
    const Grupos grupos = GruposDeFila(cab);
    for (const FilaCuerpo& fila : kFilasCuerpo) {
        if (!grupos.activo(fila.grupo, destino)) continue;
        std::string linea;
        auto error = Paso([&] {
            std::string texto = Etiqueta(fila, destino) + ValorFila(fila, cab, arg);
            linea = destino == Destino::Posicionado ? LineaPosicionada(fila.y, texto) : core::SpoolLine(texto);
        });
        if (error) {
            r.omittedLines.push_back({destino == Destino::Posicionado ? "posicionada" : "plana",
                                      std::string(fila.rotulo), error->number, vb::DescribeError(*error)});
            continue;
        }
        archivo.escribe([&] { ImprimeLinea(linea); });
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

    // The row is added first, as the main program's numbering expects, and
    // lands only when the positioned receipt is in place.
    std::optional<core::SpoolRegistration> registro;
    r.errorRegistro = Texto(Paso([&] {
        registro.emplace(*g.gDB, g.gUsuario, "RPJ002", TipoDocRegistro(pTipoDoc), pNumDoc, programClock());
        r.archivoSpool = registro->archivo();
    }));

    // The positioned receipt: one complete receipt per CAB row, all on page 0.
    // Without a registered name there is no file to write.
    {
        std::optional<ArchivoRecibo> posicionado;
        if (!r.archivoSpool.empty()) posicionado.emplace(g.gRutaRpt + r.archivoSpool, r);
        std::string error;
        bool filas = false;
        if (std::optional<db::Recordset> cab = ConsultaTrazada(arg, r, error)) {
            for (; !cab->eof(); cab->moveNext()) {
                filas = true;
                if (!posicionado) continue;
                posicionado->escribe([] { CabeceraConstancia(); });
                EscribeCuerpo(*cab, arg, Destino::Posicionado, *posicionado, r);
            }
        }
        const bool puesto = posicionado && posicionado->termina(filas);
        if (puesto) {
            r.errorRegistro = Texto(Paso([&] { registro->keep(); }));
            // Without its row the file is no report of the register's.
            if (!r.errorRegistro.empty()) {
                std::error_code ec;
                std::filesystem::remove(g.gRutaRpt + r.archivoSpool, ec);
            }
        }
        r.spoolKept = puesto && r.errorRegistro.empty();
        registro.reset();
    }

    // The plain receipt: the first CAB row only, then a blank line and NC.
    {
        ArchivoRecibo plano(g.gRutaRpt + arg.pFormulario + arg.pPeriodo + arg.pCaracter + arg.pNroConstancia + ".PRN",
                            r);
        std::optional<db::Recordset> cab = ConsultaTrazada(arg, r, r.errorConsulta);
        if (cab) {
            r.filasCab = static_cast<int>(cab->recordCount());
            if (!cab->eof()) EscribeCuerpo(*cab, arg, Destino::Plano, plano, r);
        }
        r.plainWritten = plano.termina(r.filasCab > 0);
    }

    r.base = arg.pFormulario + arg.pPeriodo + arg.pCaracter + arg.pNroConstancia;
    return r;
}

}  // namespace receipt
