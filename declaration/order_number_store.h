#pragma once
#include <string>

namespace core { struct DeclarationKey; }
namespace db { class Database; }

namespace declaration {

enum class OrderNumberWrite {
    Stored,     // HCAB.norden and the box-806 row written
    NoHeader,   // the sending has no HCAB row: nothing written
};

// Registers the order number of the sending `key` (a key with its CORREL),
// in one transaction: HCAB.norden = the number `orderNumber` reads as (Null when
// 0), the row's other columns kept;
// the HDET row of box 806 takes `second`: added (idcasilla "01", estado 0,
// a new cNumero over seven numeric columns), rewritten in i_valor only, or
// deleted when `second` is empty. Without the HCAB row nothing is written,
// so no box row is left without its header. A database failure rolls
// everything back and reaches the caller as a vb::RuntimeError.
OrderNumberWrite storeOrderNumber(db::Database& db, const core::DeclarationKey& key,
                                  const std::string& orderNumber, const std::string& second);

}  // namespace declaration
