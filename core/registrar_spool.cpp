#include "core/registrar_spool.h"

#include <cstdio>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

constexpr long long kMaxSecuencia = 999999;    // "000000"
constexpr long long kMaxArchivo = 99999999;    // "00000000"

// The greatest number of a MAX() column: 0 when there are no rows (Null),
// otherwise its text read as a whole number.
long long Maximo(const db::Recordset& rs, const char* columna) {
    if (rs.eof() || rs[columna].isNull()) return 0;
    return vb::CLng(vb::CDbl(rs[columna].text()));
}

long long Siguiente(long long actual, long long tope) {
    if (actual >= tope) throw vb::RuntimeError(6);
    return actual + 1;
}

std::string FechaHora(const vb::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buf;
}

}  // namespace

std::string RegistrarSpool(db::Database& db, std::string_view usuario, std::string_view CodRep,
                           int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& reloj) {
    db::Transaction tx(db);
    const long long a = Maximo(
        db.query("SELECT max(Secuencia) AS SecTipo FROM SPOOL WHERE CodRep = ?", {CodRep}),
        "SecTipo");
    const long long b =
        Maximo(db.query("SELECT max(substr(Archivo, 1, 8)) AS SecRep FROM SPOOL"), "SecRep");
    const long long secuencia = Siguiente(a, kMaxSecuencia);
    const std::string archivo =
        vb::Format(static_cast<double>(Siguiente(b, kMaxArchivo)), "00000000") + ".PRN";

    db::RowWriter fila = db::RowWriter::adding(db, "SPOOL");
    fila.set("CodRep", CodRep);
    fila.set("Secuencia", vb::Format(static_cast<double>(secuencia), "000000"));
    fila.set("Archivo", archivo);
    fila.set("Fecha", FechaHora(reloj.now()));
    fila.set("Usuario", usuario);
    fila.set("Tip_doc_d", Tip_doc_d);
    fila.set("doc_id_d", doc_id_d);
    fila.store();
    tx.commit();
    return archivo;
}

std::string RegistrarSpool(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d) {
    AppState& s = app();
    return RegistrarSpool(*s.gDB, s.gUsuario, CodRep, Tip_doc_d, doc_id_d, s.clock());
}

SpoolRegistration::SpoolRegistration(db::Database& db, std::string_view usuario, std::string_view CodRep,
                                     int Tip_doc_d, std::string_view doc_id_d, const vb::Clock& reloj)
    : tx_(db), archivo_(RegistrarSpool(db, usuario, CodRep, Tip_doc_d, doc_id_d, reloj)) {}

SpoolRegistration::SpoolRegistration(std::string_view CodRep, int16_t Tip_doc_d, std::string_view doc_id_d)
    : SpoolRegistration(*app().gDB, app().gUsuario, CodRep, Tip_doc_d, doc_id_d, app().clock()) {}

}  // namespace core
