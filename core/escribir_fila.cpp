#include "core/escribir_fila.h"

#include <optional>

#include "core/numero_control.h"
#include "platform/db/database.h"
#include "platform/db/names.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

// Position of cNumero in the row, -1 when the table has none.
int posicionControl(const db::RowWriter& fila) {
    const auto& nombres = fila.columnNames();
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (db::sameName(nombres[i], "cNumero")) return static_cast<int>(i);
    return -1;
}

std::string controlDe(const db::RowWriter& fila) {
    int at = posicionControl(fila);
    return at < 0 ? std::string() : fila.pendingRow()[static_cast<std::size_t>(at)].text();
}

}  // namespace

ResultadoFila EscribirFila(db::Database& db, const std::string& tabla, const Columnas& clave,
                           const Columnas& datos, const OpcionesFila& opciones) {
    ResultadoFila resultado;
    // Inside the caller's transaction the write lock is held already: no
    // other program can add the key between the look-up and the store.
    std::optional<db::Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    db::RowWriter fila(db, tabla, clave);
    const bool nueva = fila.isNew();
    if ((nueva && opciones.modo == ModoFila::SoloSiExiste) ||
        (!nueva && opciones.modo == ModoFila::SoloSiFalta)) {
        if (!nueva) resultado.cNumero = controlDe(fila);
        if (tx) tx->commit();
        return resultado;
    }
    for (const auto& [columna, valor] : datos) fila.set(columna, valor);

    const bool calcular = opciones.control == ControlFila::Calcular ||
                          (opciones.control == ControlFila::CalcularAlAgregar && nueva);
    if (calcular || opciones.control == ControlFila::Cero) {
        // The control number reads every column before it: it must be last.
        if (posicionControl(fila) != static_cast<int>(fila.columnNames().size()) - 1)
            throw vb::RuntimeError::naming(3265, "cNumero");
        fila.set("cNumero", calcular ? NumeroControl(fila, opciones.n) : std::string("0"));
    }
    resultado.cNumero = controlDe(fila);
    fila.store();
    if (tx) tx->commit();
    resultado.escrita = true;
    resultado.agregada = nueva;
    return resultado;
}

}  // namespace core
