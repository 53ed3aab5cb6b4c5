/*
 * Declares each suite table with its columns, types and key, renders it as CREATE TABLE plus a key
 * index, and adds the report register's extra indexes and tables. build makes the list, and
 * SuiteTables keeps it in a function-local static shared by all callers. TableStatements renders
 * one table. CreateSchema runs every table's script and then ReportRegisterStatements inside one
 * transaction. Those extra statements use IF NOT EXISTS, so running them again does not fail on
 * objects already present.
 */
#include "suite/schema.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "suite/report_number.h"

namespace suite {

namespace {

// Type strings are appended verbatim; any that contains "TEXT" also gets COLLATE NOCASE, so
// currency, date and datetime columns compare case-insensitively.
constexpr const char* T = "TEXT";
constexpr const char* I = "INTEGER";
constexpr const char* R = "REAL";
constexpr const char* M = "CURRENCY TEXT";
constexpr const char* D = "DATE TEXT";
constexpr const char* DT = "DATETIME TEXT";

// The four columns that identify a declaration; the key of each declaration table starts with
// them, and detail and history tables add theirs after.
#define DECLARATION_KEY "doc_id_d", "Tip_doc_d", "periodo", "Formulario"

// Each entry is the name, the ordered columns, the key columns and whether the key index is
// unique, which is true for every table here.
std::vector<SchemaTable> build() {
    return {
        {"CAB",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"fec_pro", T},
          {"bcolibrad", T}, {"nrocheque", T}, {"cheque", T}, {"efectivo", T}, {"estado", I},
          {"rectifica", T}, {"cNumero", T}},
         {DECLARATION_KEY},
         true},
        {"DET",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"Casilla", T},
          {"i_valor", T}, {"idcasilla", T}, {"cNumero", T}},
         {DECLARATION_KEY, "Casilla"},
         true},
        {"ACTA",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"per_pag", T},
          {"saluti", T}, {"compen", T}, {"otrcre", T}, {"pago_r", T}, {"tipo_asist", T},
          {"FACTOR", M}, {"cNumero", T}},
         {DECLARATION_KEY, "per_pag", "tipo_asist"},
         true},
        {"F938PTCEA",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"Anho", T},
          {"Importe", R}, {"cNumero", T}},
         {DECLARATION_KEY, "Anho"},
         true},
        {"F938NODOMIC",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"Semana", I},
          {"Tipo_doc", T}, {"nro_doc", T}, {"beneficiario", T}, {"cod_pais", T}, {"direccion", T},
          {"No_retencion", T}, {"retencion", T}, {"mto_retenido", T}, {"cNumero", T}},
         {DECLARATION_KEY, "Semana", "Tipo_doc", "nro_doc"},
         true},
        {"HCAB",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"CORREL", T},
          {"fec_pro", T}, {"bcolibrad", T}, {"nrocheque", T}, {"cheque", T}, {"efectivo", T},
          {"estado", I}, {"rectifica", T}, {"norden", R}, {"FEC_ENV", D}, {"CONTROL", T},
          {"cNumero", T}},
         {DECLARATION_KEY, "CORREL"},
         true},
        {"HDET",
         {{"Tip_doc_d", I}, {"doc_id_d", T}, {"periodo", T}, {"Formulario", T}, {"CORREL", T},
          {"Casilla", T}, {"i_valor", T}, {"idcasilla", T}, {"estado", I}, {"cNumero", T}},
         {DECLARATION_KEY, "CORREL", "Casilla"},
         true},
        {"HACTA",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"CORREL", T},
          {"per_pag", T}, {"saluti", T}, {"compen", T}, {"otrcre", T}, {"pago_r", T},
          {"tipo_asist", T}, {"FACTOR", M}, {"cNumero", T}},
         {DECLARATION_KEY, "CORREL", "per_pag", "tipo_asist"},
         true},
        // Both programs number report files over this table; the unique
        // file name makes a clash fail instead of sharing a file.
        {"SPOOL",
         {{"CodRep", T}, {"Secuencia", T}, {"Archivo", T}, {"Fecha", DT}, {"Usuario", T},
          {"Tip_doc_d", I}, {"doc_id_d", T}},
         {"Archivo"},
         true},
        {"CONT",
         {{"Tip_doc_d", I}, {"Doc_id_d", T}, {"Tipo_Ingreso", T}, {"Nombre", T}, {"Usuario", T},
          {"Direccion", T}},
         {"Tip_doc_d", "Doc_id_d"},
         true},
        {"CLAVES", {{"Usuario", T}, {"Tipo", T}}, {"Usuario"}, true},
        {"ERROR", {{"CodError", T}, {"DescError", T}}, {"CodError"}, true},
        {"PARAM", {{"Numero", T}, {"Argumento", T}, {"Funcion", T}}, {"Numero", "Argumento"}, true},
    };
}

#undef DECLARATION_KEY

// This is a substring test: "CURRENCY TEXT", "DATE TEXT" and "DATETIME TEXT" count as text, while
// "INTEGER" and "REAL" do not.
bool isText(const char* type) { return std::string(type).find("TEXT") != std::string::npos; }

}  // namespace

const std::vector<SchemaTable>& SuiteTables() {
    // Built on the first call only; every later call returns the same vector.
    static const std::vector<SchemaTable> tables = build();
    return tables;
}

std::string TableStatements(const SchemaTable& table) {
    // For ERROR this yields "CREATE TABLE ERROR (CodError TEXT COLLATE NOCASE, DescError TEXT
    // COLLATE NOCASE);" and then "CREATE UNIQUE INDEX ERROR_CLAVE ON ERROR (CodError);".
    std::string sql = std::string("CREATE TABLE ") + table.name + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const auto& c = table.columns[i];
        sql += std::string(i ? ", " : "") + c.name + " " + c.type;
        if (isText(c.type)) sql += " COLLATE NOCASE";
    }
    sql += ");\n";
    // An empty key produces no index; every listed table has one.
    if (!table.key.empty()) {
        sql += std::string("CREATE ") + (table.uniqueKey ? "UNIQUE " : "") + "INDEX " + table.name +
               "_CLAVE ON " + table.name + " (";
        for (std::size_t i = 0; i < table.key.size(); ++i) sql += std::string(i ? ", " : "") + table.key[i];
        sql += ");\n";
    }
    return sql;
}

void CreateSchema(db::Database& db) {
    // Tables and register statements share this one transaction; an exception skips the commit.
    db::Transaction tx(db);
    for (const auto& table : SuiteTables()) db.executeScript(TableStatements(table));
    // Runs after the loop because SPOOL_FileNumber and SPOOL_Sequence index SPOOL, which must
    // already exist.
    db.executeScript(ReportRegisterStatements());
    tx.commit();
}

const std::string& ReportRegisterStatements() {
    // Built once. SPOOL_FileNumber indexes exactly the text that ReportNumber::sqlExpression
    // returns ("substr(Archivo, 1, 8)"), so a query must use that same expression to match it.
    // ReportRuns and ReceiptFiles key on Archivo without regard to case, just as SPOOL's unique
    // Archivo index does.
    static const std::string statements =
        "CREATE INDEX IF NOT EXISTS SPOOL_FileNumber ON SPOOL (" + ReportNumber::sqlExpression() + ");\n"
        "CREATE INDEX IF NOT EXISTS SPOOL_Sequence ON SPOOL (CodRep, Secuencia);\n"
        "CREATE TABLE IF NOT EXISTS ReportRuns (Archivo TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
        "Run TEXT NOT NULL);\n"
        "CREATE TABLE IF NOT EXISTS ReceiptFiles (Archivo TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
        "Constancia TEXT NOT NULL, Lineas TEXT NOT NULL);\n";
    return statements;
}

}  // namespace suite
