#pragma once
#include <string_view>
#include <vector>

#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement with its values bound, finalized on destruction.
// Exactly one statement per text: a text that goes on after its first
// statement is refused, so no value can smuggle in a second one.
class Statement {
public:
    Statement(sqlite3* handle, std::string_view sql, const std::vector<Value>& params);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Steps once; true while a row is there. Engine failures throw.
    bool step();
    int columnCount() const;
    const char* columnName(int i) const;
    Value column(int i) const;

private:
    sqlite3* handle_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Registers the language functions the statements use (VAL).
void registerFunctions(sqlite3* handle);

}  // namespace db
