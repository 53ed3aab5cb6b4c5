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

// Several reads that see one state of the database and take its read lock
// once instead of once each: BEGIN (deferred) on construction, COMMIT when
// destroyed. For reads only; inside a transaction already it does nothing,
// since the outer one holds the lock. A BEGIN that fails leaves the reads
// to take the lock each on its own.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool began_ = false;
};

}  // namespace db
