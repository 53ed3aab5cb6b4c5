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
#include "suite/demo_data.h"
#include "suite/schema.h"
#include "suite/ruc.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

std::string fullRuc(const std::string& first10) {
    return first10 + std::to_string(RucCheckDigit(first10));
}

void writeReferences(db::Database& db, const std::string& user) {
    for (const auto& c : demo::kTaxpayers)
        db.execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Tipo_Ingreso, Nombre, Usuario, Direccion) "
                   "VALUES (6, ?, '3', ?, ?, ?)",
                   {fullRuc(c.ruc10), c.nameText, c.userOwned ? user : demo::kOtherUser, c.direccion});
    const std::pair<std::string, const char*> keys[] = {
        {user, "1"}, {demo::kOtherUser, "1"}, {demo::kAdministrator, "0"}};
    for (const auto& [u, typeCode] : keys) db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {u, typeCode});
    for (const auto& m : demo::kMessages)
        db.execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)", {m.codigo, m.textValue});
    for (const auto& f : demo::ParamRows())
        db.execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                   {f.numberValue, f.argument, f.func});
}

struct Sending {
    const char* correl;
    const char* fecPro;
    const char* banco;
    const char* cheque;
    const char* chequeAmount;
    const char* efectivo;
    const char* rectifica;
    double norden;  // 0: none registered yet (Null)
    const char* sentDate;
    const char* control;
    std::vector<std::pair<const char*, const char*>> boxes;
};

// Two sendings of the first taxpayer: the original and a rectification.
std::vector<Sending> sendings() {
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
std::string monthFactor(const std::string& yyyymm) {
    std::string month = demo::PriceIndex(yyyymm), december = demo::PriceIndex("200012");
    if (month.empty() || december.empty()) return "1";
    double q = vb::RoundHalfEven(vb::Val(december) / vb::Val(month), 4);
    return vb::Currency::fromDouble(vb::RoundHalfAway(q, 3)).toText();
}

void writeSentDeclarations(db::Database& db) {
    const std::string ruc = fullRuc(demo::kTaxpayers.front().ruc10);
    for (const auto& e : sendings()) {
        db.execute("INSERT INTO HCAB (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, fec_pro, bcolibrad, "
                   "nrocheque, cheque, efectivo, estado, rectifica, norden, FEC_ENV, CONTROL) "
                   "VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
                   {ruc, e.correl, e.fecPro, e.banco, e.cheque, e.chequeAmount, e.efectivo, e.rectifica,
                    e.norden == 0 ? db::Value() : db::Value(e.norden), e.sentDate, e.control});
        for (const auto& [boxNumber, valueText] : e.boxes)
            db.execute("INSERT INTO HDET (Tip_doc_d, doc_id_d, periodo, Formulario, CORREL, Casilla, i_valor, "
                       "idcasilla, estado) VALUES (6, ?, '2000', '0938', ?, ?, ?, ?, 0)",
                       {ruc, e.correl, boxNumber, valueText, std::string(boxNumber) == "180" ? "05" : "01"});
        for (int m = 1; m <= 15; ++m) {
            std::string paymentPeriod = m <= 12 ? "2000" + std::string(m < 10 ? "0" : "") + std::to_string(m)
                                         : "20010" + std::to_string(m - 12);
            std::string paymentData = m <= 12 ? (m % 3 == 0 ? "1500" : "1000") : " ";
            db.execute("INSERT INTO HACTA (doc_id_d, Tip_doc_d, periodo, Formulario, CORREL, per_pag, saluti, "
                       "compen, otrcre, pago_r, tipo_asist, FACTOR) "
                       "VALUES (?, 6, '2000', '0938', ?, ?, ' ', ' ', ' ', ?, '4', ?)",
                       {ruc, e.correl, paymentPeriod, paymentData, m <= 12 ? monthFactor(paymentPeriod) : std::string("1")});
        }
    }
}

void createFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw ErrorSuiteDemo("No se pudo crear la carpeta \"" + folder.string() + "\": " + ec.message());
}

void removeBase(const std::string& filePath) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(filePath + suffix, ec);
    }
}

}  // namespace

SuiteDemo WriteSuiteDemo(const std::string& folder, const std::string& windowsFolder,
                            const DemoOptions& optionList) {
    if (folder.empty()) throw ErrorSuiteDemo("Falta la carpeta de la suite de demostración.");
    if (windowsFolder.empty()) throw ErrorSuiteDemo("Falta la carpeta del archivo QZ512.INI.");
    if (optionList.databaseName.empty() || optionList.databaseName.find('/') != std::string::npos)
        throw ErrorSuiteDemo("Nombre de base de datos no válido: \"" + optionList.databaseName + "\".");
    fs::path root = fs::absolute(folder).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();
    if (fs::exists(root)) {
        if (!fs::is_directory(root))
            throw ErrorSuiteDemo("\"" + root.string() + "\" existe y no es una carpeta; no se ha escrito nada.");
        if (!optionList.replace)
            throw ExistingFolder("La carpeta \"" + root.string() + "\" ya existe; no se ha escrito nada.");
    }

    SuiteDemo suite;
    suite.sysPath = root.string() + "/";
    suite.dbPath = suite.sysPath + "DATA/";
    suite.database = suite.dbPath + optionList.databaseName;
    suite.user = optionList.user;
    for (const char* sub : {"DATA", "RPT", "TMP", "0938"}) createFolder(root / sub);

    // The database is built aside and put in place whole.
    const std::string fresh = suite.database + ".nueva";
    removeBase(fresh);
    try {
        auto db = db::Database::create(fresh);
        CreateSchema(*db);
        db::Transaction tx(*db);
        writeReferences(*db, optionList.user);
        writeSentDeclarations(*db);
        tx.commit();
        db->close();
    } catch (const vb::RuntimeError& e) {
        removeBase(fresh);
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.database +
                             "\": " + vb::DescribeError(e));
    }
    removeBase(suite.database);
    std::error_code ec;
    fs::rename(fresh, suite.database, ec);
    if (ec) {
        removeBase(fresh);
        throw ErrorSuiteDemo("No se pudo escribir la base de datos \"" + suite.database + "\": " + ec.message());
    }

    createFolder(windowsFolder);
    suite.iniFile = (fs::path(windowsFolder) / "QZ512.INI").string();
    const std::pair<const char*, std::string> keys[] = {
        {"SysPath", suite.sysPath},
        {"DBPath", suite.dbPath},
        {"DBName", optionList.databaseName},
        {"SysUser", optionList.user},
    };
    for (const auto& [keyText, valueText] : keys)
        if (!ini::WritePrivateProfileString("Options", keyText, valueText, suite.iniFile))
            throw ErrorSuiteDemo("No se pudo escribir el archivo \"" + suite.iniFile + "\".");
    return suite;
}

}  // namespace suite
