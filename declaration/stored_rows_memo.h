#pragma once
// What a computation made of stored rows, kept while the database holds the
// same rows: the assistant boxes are recalculated at nearly every key, but
// their rows change only when an assistant, a load or a save writes them.
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/seen_version.h"

namespace declaration {

// `Key` names everything the result depends on besides the rows (the
// statement and its values). A result is made again when the key differs,
// when the database is another one, or when the connection has seen any
// change since it was made (db::seenVersion: its own writes at once,
// another program's from the connection's next read, as a load makes).
template <class Key, class Result>
class StoredRowsMemo {
public:
    // `read()` makes the result; when it throws, nothing is kept.
    template <class Read>
    const Result& get(db::Database& database, const Key& key, Read&& read) {
        // Read before the rows: a change made meanwhile shows at the next call.
        const db::SeenVersion version = db::seenVersion(database);
        const std::weak_ptr<const void> identity = database.identity();
        std::erase_if(entries_, [&](const Entry& e) {
            return !(e.version == version && sameDatabase(e.database, identity));
        });
        for (const Entry& e : entries_)
            if (e.key == key) return e.result;
        Result made = std::forward<Read>(read)();
        // Declarations opened one after another without a write: the oldest goes.
        if (entries_.size() >= kMostEntries) entries_.erase(entries_.begin());
        entries_.push_back({identity, version, key, std::move(made)});
        return entries_.back().result;
    }

private:
    static constexpr std::size_t kMostEntries = 8;
    struct Entry {
        std::weak_ptr<const void> database;
        db::SeenVersion version;
        Key key;
        Result result;
    };
    static bool sameDatabase(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
        return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
    }
    std::vector<Entry> entries_;
};

}  // namespace declaration
