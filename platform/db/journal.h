#pragma once
// The engine's rollback journal beside the database ("<database>-journal").
// A suite folder may be sticky: there nobody removes a file of another
// user's, so the journal is never removed. It is made once with the
// database's group and never more bits than the database's, a commit
// truncates it, and a run that finds an unfinished one rolls it back and
// zeroes it. What a journal holds is written into the database at that
// roll back, so a journal is used only when everyone who may write it may
// write the database.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/vb/runtime_error.h"

namespace db {

// The journal of the database at `database`.
std::string JournalPath(const std::string& database);

// What became of the journal before the engine opens its database.
struct [[nodiscard]] PreparedJournal {
    // Why the database must not be opened: a link at the journal's name
    // (RuntimeError 3044, naming the link and where it leads), anything
    // else that is no regular file there (3051, named in its detail), or a
    // journal that could not be made as it must be (3051, its cause in the
    // detail; `error` that errno). None: a regular file stands at its name.
    std::optional<vb::RuntimeError> refusal;
    int error = 0;
};

// Makes the journal `name` in the open folder `folder` when nothing stands
// there: with the database's group and its read and write bits (the
// maker's own always), never more than the database `databaseFile` gives,
// as it appears whole or not at all. One that cannot be so made is refused
// rather than left for the engine, which would make it with its opener's
// group, writable by whoever shares that group.
PreparedJournal PrepareJournal(int folder, const std::string& name, const std::string& database,
                               const struct stat& databaseFile);

// Refuses (RuntimeError 3051, the detail naming the journal and whose it
// is) the regular file at the journal's name `name` in the open folder
// `folder` when its owner, group or bits let someone write it who may not
// write the database `databaseFile`: what it holds would be rolled into the
// database. Decided on the opened journal, before the engine reads it; in
// a sticky folder nobody but its owner replaces it afterwards, elsewhere
// whoever could replace it could replace the database too.
void RefuseUnsafeJournal(int folder, const std::string& name, const std::string& database,
                         const struct stat& databaseFile);

// Why the engine could not open the journal of `database` (it said
// "cannot open"): a link at its name (3044), something that is no file
// there, or a journal this user may not write (3051, the detail naming the
// journal, its owner and its group). None when the journal is not the cause.
// Judged on the database's folder, walked once without following a link.
std::optional<vb::RuntimeError> JournalProblem(const std::string& database);

}  // namespace db
