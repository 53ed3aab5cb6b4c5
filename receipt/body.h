#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"
#include "receipt/argumento.h"

namespace receipt {

// The two receipt files: the positioned one (pPos lines) and the plain one.
enum class Destination { Positioned, Plain };

// When a body line is written.
enum class Group { Always, Cash, Cheque, NoPayment, Correction, OnlyPlain };

// One row of the receipt body, in the order the lines are written.
struct BodyRow {
    int line;                  // the line number, 1 to 15
    int16_t y;                 // twips from the top of the page (positioned file)
    std::string_view caption;   // caption, padded before ": "
    std::string_view fixed;     // text after ": " that comes before the value
    Group group;
};
extern const BodyRow kBodyRows[15];

// Which groups one CAB row turns on. A Null payment column counts as neither
// filled nor empty; a rectification that is empty or Null is none. Each
// test stands alone: one that cannot be run (a column missing or unreadable)
// turns its own group on, no other.
struct Groups {
    bool efectivo = false;
    bool cheque = false;
    bool noPayment = false;
    bool rectifica = false;
    bool isActive(Group group, Destination destination) const;
};
Groups RowGroups(const db::Recordset& cab);

// The caption padded to 16 characters (positioned) or 15 (plain), then
// ": " and the fixed text; the NC line has no padding.
std::string Label(const BodyRow& row, Destination destination);

// The value of a body row for the current CAB row. Lookups may fail; the
// caller then leaves the line out.
std::string RowValue(const BodyRow& row, const db::Recordset& cab, const ReceiptArgument& arg);

// A positioned-text line of the receipt: x 300, not bold, 10 points, page 0.
std::string PositionedLine(int16_t y, std::string_view textValue);

// "0" for "0"; otherwise the number grouped by thousands without leading
// zeros, empty for any other zero.
std::string AmountText(const db::Value& amount);
// The year alone for month "00", otherwise month "/" year.
std::string PeriodText(std::string_view pPeriodo);
// "receipt number  Fec.Generación: dd/mm/yyyy".
std::string TextNC(std::string_view pNroConstancia);

}  // namespace receipt
