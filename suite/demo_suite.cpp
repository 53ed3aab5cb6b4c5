#include "platform/db/transaction.h"
#include "suite/demo_suite.h"

#include <filesystem>
#include <system_error>

#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/rounding.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_datos.h"
#include "suite/esquema.h"
#include "suite/ruc.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

std::string rucCompleto(const std::string& primeros10) {
    return primeros10 + std::to_string(DigitoVerificadorRuc(primeros10));
}

void escribirReferencias(db::Database& db, const std::string& usuario) {
    for (const auto& c : demo::kContribuyentes)
        db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario, Direccion) "
                   "VALUES (6, ?, '3', ?, ?, ?)",
                   {rucCompleto(c.ruc10), c.nombre, c.delUsuario ? usuario : demo::kOtroUsuario, c.direccion});
    const std::pair<std::string, const char*> claves[] = {
        {usuario, "1"}, {demo::kOtroUsuario, "1"}, {demo::kAdministrador, "0"}};
    for (const auto& [u, tipo] : claves) db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {u, tipo});
    for (const auto& m : demo::kMensajes)
        db.execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)", {m.codigo, m.texto});
    for (const auto& f : demo::FilasParam())
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                   {f.numero, f.argumento, f.funcion});
}

struct Envio {
    const char* correl;
    const char* fecPro;
    const char* banco;
    const char* cheque;
    const char* montoCheque;
    const char* efectivo;
    const char* rectifica;
    double norden;  // 0: none registered yet (Null)
    const char* fecEnv;
    const char* control;
    std::vector<std::pair<const char*, const char*>> casillas;
};

// Two sendings of the first taxpayer: the original and a rectification.
std::vector<Envio> envios() {
    return {
        {"1", "25/03/2001", " ", " ", " ", "12500", "0", 1000234517.0, "2001-03-26", "7304519",
         {{"100", "1250000"}, {"106", "1250000"}, {"110", "1250000"}, {"113", "375000"}, {"114", "250000"},
          {"123", "112500"}, {"180", "12500"}, {"300", "480000"}, {"301", "150000"}, {"302", "630000"},
          {"802", "0"}, {"803", "0"}, {"804", "0"}, {"805", "0"}, {"807", "1"}, {"812", "150101"}}},
        {"2", "10/04/2001", "02", "00418832", "13100", " ", "1", 0.0, "2001-04-11", "7311842",
         {{"100", "1252000"}, {"106", "1252000"}, {"110", "1252000"}, {"113", "375600"}, {"114", "250000"},
          {"123", "112500"}, {"180", "13100"}, {"300", "480000"}, {"301", "150000"}, {"302", "630000"},
          {"802", "0"}, {"803", "0"}, {"804", "0"}, {"805", "1"}, {"807", "1"}, {"812", "150101"}}},
    };
}

// The update factor of a month to December 2000, as the box-128 assistant
// keeps it: the quotient of the indexes to four decimals, then three.
std::string factorDelMes(const std::string& yyyymm) {
    std::string mes = demo::IndicePrecios(yyyymm), diciembre = demo::IndicePrecios("200012");
    if (mes.empty() || diciembre.empty()) return "1";
    double q = vb::RoundHalfEven(vb::Val(diciembre) / vb::Val(mes), 4);
    return vb::Currency::fromDouble(vb::RoundHalfAway(q, 3)).toText();
}

void escribirEnviadas(db::Database& db) {
    const std::string ruc = rucCompleto(demo::kContribuyentes.front().ruc10);
    for (const auto& e : envios()) {
        db.execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, fec_pro, bcolibrad, "
                   "nrocheque, cheque, efectivo, estado, rectifica, norden, FEC_ENV, CONTROL) "
                   "VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
                   {ruc, e.correl, e.fecPro, e.banco, e.cheque, e.montoCheque, e.efectivo, e.rectifica,
                    e.norden == 0 ? db::Value() : db::Value(e.norden), e.fecEnv, e.control});
        for (const auto& [casilla, valor] : e.casillas)
            db.execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, i_valor, "
                       "idcasilla, estado) VALUES (6, ?, '2000', '0938', ?, ?, ?, ?, 0)",
                       {ruc, e.correl, casilla, valor, std::string(casilla) == "180" ? "05" : "01"});
        for (int m = 1; m <= 15; ++m) {
            std::string perPag = m <= 12 ? "2000" + std::string(m < 10 ? "0" : "") + std::to_string(m)
                                         : "20010" + std::to_string(m - 12);
            std::string pago = m <= 12 ? (m % 3 == 0 ? "1500" : "1000") : " ";
            db.execute("INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag, saluti, "
                       "compen, otrcre, pago_r, tipo_asist, FACTOR) "
                       "VALUES (?, 6, '2000', '0938', ?, ?, ' ', ' ', ' ', ?, '4', ?)",
                       {ruc, e.correl, perPag, pago, m <= 12 ? factorDelMes(perPag) : std::string("1")});
        }
    }
}

void crearCarpeta(const fs::path& carpeta) {
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !fs::is_directory(carpeta))
        throw ErrorSuiteDemo("No se pudo crear la carpeta \"" + carpeta.string() + "\": " + ec.message());
}

void quitarBase(const std::string& ruta) {
    for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(ruta + sufijo, ec);
    }
}

}  // namespace

SuiteDemo EscribirSuiteDemo(const std::string& carpeta, const std::string& carpetaWindows,
                            const OpcionesDemo& opciones) {
    if (carpeta.empty()) throw ErrorSuiteDemo("Falta la carpeta de la suite de demostración.");
    if (carpetaWindows.empty()) throw ErrorSuiteDemo("Falta la carpeta del archivo QZ512.INI.");
    if (opciones.nombreBase.empty() || opciones.nombreBase.find('/') != std::string::npos)
        throw ErrorSuiteDemo("Nombre de base de datos no válido: \"" + opciones.nombreBase + "\".");
    fs::path raiz = fs::absolute(carpeta).lexically_normal();
    if (raiz.filename().empty()) raiz = raiz.parent_path();
    if (fs::exists(raiz)) {
        if (!fs::is_directory(raiz))
            throw ErrorSuiteDemo("\"" + raiz.string() + "\" existe y no es una carpeta; no se ha escrito nada.");
        if (!opciones.reemplazar)
            throw CarpetaExistente("La carpeta \"" + raiz.string() + "\" ya existe; no se ha escrito nada.");
    }

    SuiteDemo suite;
    suite.sysPath = raiz.string() + "/";
    suite.dbPath = suite.sysPath + "DATA/";
    suite.baseDatos = suite.dbPath + opciones.nombreBase;
    suite.usuario = opciones.usuario;
    for (const char* sub : {"DATA", "RPT", "TMP", "0938"}) crearCarpeta(raiz / sub);

    // The database is built aside and put in place whole.
    const std::string nueva = suite.baseDatos + ".nueva";
    quitarBase(nueva);
    try {
        auto db = db::Database::create(nueva);
        CrearEsquema(*db);
        db::Transaction tx(*db);
        escribirReferencias(*db, opciones.usuario);
        escribirEnviadas(*db);
        tx.commit();
        db->close();
    } catch (const vb::RuntimeError& e) {
        quitarBase(nueva);
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.baseDatos +
                             "\": " + vb::DescribeError(e));
    }
    quitarBase(suite.baseDatos);
    std::error_code ec;
    fs::rename(nueva, suite.baseDatos, ec);
    if (ec) {
        quitarBase(nueva);
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.baseDatos + "\": " + ec.message());
    }

    crearCarpeta(carpetaWindows);
    suite.archivoIni = (fs::path(carpetaWindows) / "QZ512.INI").string();
    const std::pair<const char*, std::string> claves[] = {
        {"SysPath", suite.sysPath},
        {"DBPath", suite.dbPath},
        {"DBName", opciones.nombreBase},
        {"SysUser", opciones.usuario},
    };
    for (const auto& [clave, valor] : claves)
        if (!ini::WritePrivateProfileString("Options", clave, valor, suite.archivoIni))
            throw ErrorSuiteDemo("No se pudo escribir el archivo \"" + suite.archivoIni + "\".");
    return suite;
}

}  // namespace suite
