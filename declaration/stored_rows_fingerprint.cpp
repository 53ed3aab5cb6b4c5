#include "declaration/stored_rows_fingerprint.h"

#include <algorithm>
#include <vector>

#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// One row as text that no other row can share: each value with its kind
// and length, so that no separator inside a value can fake another row.
std::string rowText(const std::vector<db::Value>& row) {
    std::string out;
    for (const db::Value& v : row) {
        const std::string text = v.text();
        out += static_cast<char>('0' + static_cast<int>(v.kind()));
        out += std::to_string(text.size());
        out += ':';
        out += text;
    }
    return out;
}

// The rows in an order of their own: a save deletes and adds the box rows,
// so their order in the table says nothing.
std::string sortedRows(const std::vector<std::vector<db::Value>>& rows, char table) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) texts.push_back(rowText(row));
    std::sort(texts.begin(), texts.end());
    std::string out;
    for (const std::string& t : texts) {
        out += table;
        out += std::to_string(t.size());
        out += ':';
        out += t;
    }
    return out;
}

}  // namespace

std::string rowsFingerprint(const std::vector<std::vector<db::Value>>& headers,
                            const std::vector<std::vector<db::Value>>& boxes) {
    return sortedRows(headers, 'C') + sortedRows(boxes, 'D');
}

std::string storedRowsFingerprint(db::Database& db, const core::DeclarationKey& key) {
    const db::Params values = key.values();
    std::vector<std::vector<db::Value>> headers;
    const db::Recordset cab = db.query("SELECT * FROM CAB" + key.where(), values);
    const int number = cab.fieldIndex("cNumero");
    for (const auto& row : cab.rows()) {
        const db::Value& control = row[static_cast<std::size_t>(number)];
        // An assistant's header holds nothing the save would undo.
        if (!control.isNull() && vb::Trim(control.text()) == "0") continue;
        headers.push_back(row);
    }
    const db::Recordset det = db.query("SELECT * FROM DET" + key.where() + std::string(kOtherBoxes), values);
    return rowsFingerprint(headers, det.rows());
}

}  // namespace declaration
