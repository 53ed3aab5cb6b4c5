// SQL functions of the language that the statements of the system use.
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "platform/db/statement.h"
#include "platform/vb/convert.h"

namespace db {

namespace {

// VAL(x): the leading number of a text, as the language's Val reads it
// ("0520" is 520, "12abc" is 12, "abc" is 0). Numbers pass unchanged;
// Null stays Null so that a comparison with it selects nothing.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    const unsigned char* p = sqlite3_value_text(argv[0]);
    int n = sqlite3_value_bytes(argv[0]);
    double d = vb::Val(std::string(reinterpret_cast<const char*>(p ? p : reinterpret_cast<const unsigned char*>("")),
                                   static_cast<std::size_t>(n)));
    if (!std::isfinite(d)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, d);
}

}  // namespace

void registerFunctions(sqlite3* handle) {
    sqlite3_create_function(handle, "VAL", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            valFunction, nullptr, nullptr);
    registerCollations(handle);
}

}  // namespace db
