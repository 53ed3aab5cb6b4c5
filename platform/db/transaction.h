#pragma once

namespace db {

class Database;

// One user action's writes land whole or not at all: BEGIN IMMEDIATE on
// construction, COMMIT on commit(), ROLLBACK when destroyed uncommitted.
// Nested transactions become savepoints of the outer one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    int depth_;
    bool done_ = false;
};

}  // namespace db
