#include "platform/db/transaction.h"

#include <sqlite3.h>

#include <string>

#include "platform/db/database.h"

namespace db {

namespace {
std::string savepoint(int depth) { return "tx" + std::to_string(depth); }
}  // namespace

Transaction::Transaction(Database& db) : db_(db), depth_(db.txDepth_) {
    if (depth_ == 0)
        db_.execute("BEGIN IMMEDIATE");
    else
        db_.execute("SAVEPOINT " + savepoint(depth_));
    ++db_.txDepth_;
}

void Transaction::commit() {
    if (done_) return;
    if (depth_ == 0) {
        db_.execute("COMMIT");
        // Raised as the engine's own failure would be: the transaction
        // over, this object not done.
        if (db_.afterCommit_) db_.afterCommit_();
    } else
        db_.execute("RELEASE " + savepoint(depth_));
    done_ = true;
    --db_.txDepth_;
}

Transaction::~Transaction() {
    if (done_) return;
    --db_.txDepth_;
    sqlite3* h = db_.handle();
    if (!h) return;
    // A failed statement may have ended the transaction already.
    if (sqlite3_get_autocommit(h)) return;
    if (depth_ == 0) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        std::string sp = savepoint(depth_);
        std::string sql = "ROLLBACK TO " + sp + "; RELEASE " + sp;
        sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    sqlite3* h = db_.handle();
    if (!h || !sqlite3_get_autocommit(h)) return;
    began_ = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadTransaction::~ReadTransaction() {
    sqlite3* h = db_.handle();
    // Nothing was written, so ending it only gives the read lock back.
    if (began_ && h && !sqlite3_get_autocommit(h)) sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace db
