/*
 * Declares each table of the suite (its columns, their SQL types and a key) and turns it into a
 * CREATE TABLE statement plus a key index. construir builds the list once, and TablasSuite keeps
 * it in a function-local static that every caller shares. SentenciasTabla renders one table.
 * CrearEsquema runs every table's script in list order inside one transaction and commits only
 * after the last one has run.
 */
#include "platform/db/transaction.h"
#include "suite/esquema.h"

#include "platform/db/database.h"

namespace suite {

namespace {

// Type strings are appended verbatim after the column name; any that contains "TEXT" also gets
// COLLATE NOCASE, so M, D and DT columns compare case-insensitively too.
constexpr const char* T = "TEXT";
constexpr const char* I = "INTEGER";
constexpr const char* R = "REAL";
constexpr const char* M = "CURRENCY TEXT";
constexpr const char* D = "DATE TEXT";
constexpr const char* DT = "DATETIME TEXT";

// The four columns that identify a declaration; each declaration table's key begins with them, and
// detail and history tables append their own columns after.
#define CLAVE_DECLARACION "doc_id_d", "Tip_doc_d", "periodo", "Formulario"

// Each entry is the table name, its columns in order, its key columns and whether the key index is
// unique, which is true for every table listed.
std::vector<TablaEsquema> construir() {
    return {
        {"CAB",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"fec_pro", T},
          {"bcolibrad", T}, {"nrocheque", T}, {"cheque", T}, {"efectivo", T}, {"estado", I},
          {"rectifica", T}, {"cNumero", T}},
         {CLAVE_DECLARACION},
         true},
        {"DET",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"Casilla", T},
          {"i_valor", T}, {"idcasilla", T}, {"cNumero", T}},
         {CLAVE_DECLARACION, "Casilla"},
         true},
        {"ACTA",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"per_pag", T},
          {"saluti", T}, {"compen", T}, {"otrcre", T}, {"pago_r", T}, {"tipo_asist", T},
          {"FACTOR", M}, {"cNumero", T}},
         {CLAVE_DECLARACION, "per_pag", "tipo_asist"},
         true},
        {"F938PTCEA",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"Anho", T},
          {"Importe", R}, {"cNumero", T}},
         {CLAVE_DECLARACION, "Anho"},
         true},
        {"F938NODOMIC",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"Semana", I},
          {"Tipo_doc", T}, {"nro_doc", T}, {"beneficiario", T}, {"cod_pais", T}, {"direccion", T},
          {"No_retencion", T}, {"retencion", T}, {"mto_retenido", T}, {"cNumero", T}},
         {CLAVE_DECLARACION, "Semana", "Tipo_doc", "nro_doc"},
         true},
        {"HCAB",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"CORREL", T},
          {"fec_pro", T}, {"bcolibrad", T}, {"nrocheque", T}, {"cheque", T}, {"efectivo", T},
          {"estado", I}, {"rectifica", T}, {"norden", R}, {"FEC_ENV", D}, {"CONTROL", T},
          {"cNumero", T}},
         {CLAVE_DECLARACION, "CORREL"},
         true},
        {"HDET",
         {{"Tip_doc_d", I}, {"doc_id_d", T}, {"periodo", T}, {"Formulario", T}, {"CORREL", T},
          {"Casilla", T}, {"i_valor", T}, {"idcasilla", T}, {"estado", I}, {"cNumero", T}},
         {CLAVE_DECLARACION, "CORREL", "Casilla"},
         true},
        {"HACTA",
         {{"doc_id_d", T}, {"Tip_doc_d", I}, {"periodo", T}, {"Formulario", T}, {"CORREL", T},
          {"per_pag", T}, {"saluti", T}, {"compen", T}, {"otrcre", T}, {"pago_r", T},
          {"tipo_asist", T}, {"FACTOR", M}, {"cNumero", T}},
         {CLAVE_DECLARACION, "CORREL", "per_pag", "tipo_asist"},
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

#undef CLAVE_DECLARACION

// This is a substring test, not equality: "CURRENCY TEXT", "DATE TEXT" and "DATETIME TEXT" all
// count as text, while "INTEGER" and "REAL" do not.
bool esTexto(const char* tipo) { return std::string(tipo).find("TEXT") != std::string::npos; }

}  // namespace

const std::vector<TablaEsquema>& TablasSuite() {
    // Built on the first call only; later calls return a reference to the same vector, so callers
    // must not expect a fresh copy.
    static const std::vector<TablaEsquema> tablas = construir();
    return tablas;
}

std::string SentenciasTabla(const TablaEsquema& tabla) {
    // For CLAVES this yields "CREATE TABLE CLAVES (Usuario TEXT COLLATE NOCASE, Tipo TEXT COLLATE
    // NOCASE);" and then "CREATE UNIQUE INDEX CLAVES_CLAVE ON CLAVES (Usuario);", each ending in a
    // newline.
    std::string sql = std::string("CREATE TABLE ") + tabla.nombre + " (";
    for (std::size_t i = 0; i < tabla.columnas.size(); ++i) {
        const auto& c = tabla.columnas[i];
        sql += std::string(i ? ", " : "") + c.nombre + " " + c.tipo;
        if (esTexto(c.tipo)) sql += " COLLATE NOCASE";
    }
    sql += ");\n";
    // A table with an empty key gets no index at all; every table listed has at least one key
    // column.
    if (!tabla.clave.empty()) {
        // The index is named after the table plus "_CLAVE". With claveUnica set, inserting a
        // second row with the same key fails.
        sql += std::string("CREATE ") + (tabla.claveUnica ? "UNIQUE " : "") + "INDEX " + tabla.nombre +
               "_CLAVE ON " + tabla.nombre + " (";
        for (std::size_t i = 0; i < tabla.clave.size(); ++i) sql += std::string(i ? ", " : "") + tabla.clave[i];
        sql += ");\n";
    }
    return sql;
}

void CrearEsquema(db::Database& db) {
    // One transaction covers all tables; if executeScript throws, commit is never reached.
    db::Transaction tx(db);
    for (const auto& tabla : TablasSuite()) db.executeScript(SentenciasTabla(tabla));
    tx.commit();
}

}  // namespace suite
