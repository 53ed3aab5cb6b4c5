#include "declaration/order_number_store.h"

#include "core/declaration_key.h"
#include "core/escribir_fila.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/convert.h"

namespace declaration {

OrderNumberWrite storeOrderNumber(db::Database& db, const core::DeclarationKey& key,
                                  const std::string& orden, const std::string& segunda) {
    db::Transaction tx(db);
    core::Columnas clave = key.columns();
    const double numero = vb::Val(orden);
    const core::ResultadoFila cabecera = core::EscribirFila(
        db, "HCAB", clave, {{"norden", numero == 0 ? db::Value() : db::Value(numero)}},
        {.control = core::ControlFila::Ninguno, .modo = core::ModoFila::SoloSiExiste});
    if (!cabecera.escrita) return OrderNumberWrite::NoHeader;

    clave.emplace_back("Casilla", "806");
    db::Params filtro = key.values();
    filtro.emplace_back("806");
    const std::string donde = key.where() + " AND CASILLA=?";
    const bool existe = !db.query(std::string("SELECT Casilla FROM HDET") + donde, filtro).empty();
    if (existe && segunda.empty()) {
        db.execute(std::string("DELETE FROM HDET") + donde, filtro);
    } else if (existe) {
        // Only the value changes; the stored control number stays.
        core::EscribirFila(db, "HDET", clave, {{"i_valor", segunda}},
                           {.control = core::ControlFila::Ninguno,
                            .modo = core::ModoFila::SoloSiExiste});
    } else if (!segunda.empty()) {
        core::EscribirFila(db, "HDET", clave,
                           {{"i_valor", segunda}, {"idcasilla", "01"}, {"estado", 0}},
                           {.control = core::ControlFila::CalcularAlAgregar, .n = 7,
                            .modo = core::ModoFila::SoloSiFalta});
    }
    tx.commit();
    return OrderNumberWrite::Stored;
}

}  // namespace declaration
