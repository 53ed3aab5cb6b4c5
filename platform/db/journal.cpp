#include "platform/db/journal.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/db/errors.h"
#include "platform/files/account_names.h"
#include "platform/files/companion_file.h"
#include "platform/files/path_walk.h"
#include "platform/files/unique_fd.h"

namespace db {

namespace {

constexpr const char* kSuffix = "-journal";

vb::RuntimeError linkedJournal(const std::string& database, const std::string& journal, const std::string& to) {
    return vb::RuntimeError(kLinkedFile, "No se abre la base de datos '" + database + "': su diario '" + journal +
                                             "' es un enlace" + (to.empty() ? std::string() : " a '" + to + "'") +
                                             ", y el diario se escribe sólo en un archivo con su propio nombre, "
                                             "nunca a través de un enlace.");
}

vb::RuntimeError blockedBy(const std::string& database, const std::string& what) {
    vb::RuntimeError error = vb::RuntimeError::naming(kDatabaseLocked, database);
    error.detail = what;
    return error;
}

std::string whose(const struct stat& st) {
    return "del usuario " + files::UserName(st.st_uid) + " y del grupo " + files::GroupName(st.st_gid);
}

// A pipe, a folder or a device at the journal's name: the engine would wait
// on a pipe, and can use none of them.
vb::RuntimeError notAFile(const std::string& database, const std::string& journal, const struct stat& st) {
    return blockedBy(database, "En el lugar del diario de la base de datos, '" + journal +
                                   "', hay algo que no es un archivo, " + whose(st) + ".");
}

// Whether `user` is in the group `group` by the system's user database;
// none when it knows no such user.
std::optional<bool> inGroup(uid_t user, gid_t group) {
    std::vector<char> buffer(16384);
    struct passwd pw{};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &pw, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    if (pw.pw_gid == group) return true;
    std::vector<char> groupBuffer(65536);
    struct group gr{};
    struct group* known = nullptr;
    if (::getgrgid_r(group, &gr, groupBuffer.data(), groupBuffer.size(), &known) != 0 || !known) return false;
    for (char** member = gr.gr_mem; member && *member; ++member)
        if (std::string(*member) == pw.pw_name) return true;
    return false;
}

// Whether the owner of the journal `journal` may write the database
// `database`: root, the database's owner, this user (who opened it to
// write), anyone where everyone may, or one of its group where the group
// may. A user the system knows no name for is of that group when the
// journal has it and lies in a folder of that group where nobody else
// puts an entry (no write for others, not his folder).
bool ownerMayWrite(const struct stat& journal, const struct stat& database, const struct stat& folder) {
    const uid_t owner = journal.st_uid;
    if (owner == 0 || owner == database.st_uid || owner == ::geteuid() || (database.st_mode & S_IWOTH)) return true;
    if (!(database.st_mode & S_IWGRP)) return false;
    if (const std::optional<bool> member = inGroup(owner, database.st_gid)) return *member;
    return journal.st_gid == database.st_gid && folder.st_gid == database.st_gid && !(folder.st_mode & S_IWOTH) &&
           folder.st_uid != owner;
}

// Whether everyone who may write the journal may write the database.
bool noWiderThan(const struct stat& journal, const struct stat& database, const struct stat& folder) {
    if ((journal.st_mode & S_IWOTH) && !(database.st_mode & S_IWOTH)) return false;
    if ((journal.st_mode & S_IWGRP) && !(database.st_mode & S_IWOTH) &&
        !(journal.st_gid == database.st_gid && (database.st_mode & S_IWGRP)))
        return false;
    return ownerMayWrite(journal, database, folder);
}

}  // namespace

void RefuseUnsafeJournal(int folder, const std::string& name, const std::string& database,
                         const struct stat& databaseFile) {
    const std::string journalName = name + kSuffix;
    const files::UniqueFd opened(
        ::openat(folder, journalName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st{}, in{};
    // One this user may not even read is judged by what stands there.
    const files::Entry standing =
        !opened.valid() && errno == EACCES ? files::OpenEntry(folder, journalName) : files::Entry{};
    if (standing.opened()) st = standing.st;
    const int looked = opened.valid() ? ::fstat(opened.get(), &st) : standing.opened() ? 0 : -1;
    // Nothing there, or no file: the engine makes it, or the open says what stands there.
    if (looked != 0 || !S_ISREG(st.st_mode) || ::fstat(folder, &in) != 0) return;
    if (noWiderThan(st, databaseFile, in)) return;
    throw blockedBy(database, "No se usa el diario de la base de datos, '" + JournalPath(database) + "', que es " +
                                  whose(st) +
                                  ": puede escribir en él quien no puede escribir en la base de datos, y lo que "
                                  "tuviera se pondría en ella. Quien administre la carpeta debe revisarlo y quitarlo.");
}

std::string JournalPath(const std::string& database) { return database + kSuffix; }

PreparedJournal PrepareJournal(int folder, const std::string& name, const std::string& database,
                               const struct stat& databaseFile) {
    const std::string journalName = name + kSuffix;
    const std::string journal = JournalPath(database);
    PreparedJournal prepared;
    const files::Entry standing = files::OpenEntry(folder, journalName);
    if (standing.opened()) {
        if (S_ISLNK(standing.st.st_mode))
            prepared.refusal = linkedJournal(database, journal, files::LinkText(standing.fd.get()));
        else if (!S_ISREG(standing.st.st_mode)) prepared.refusal = notAFile(database, journal, standing.st);
        return prepared;
    }
    const auto notMade = [&](int err) {
        prepared.error = err;
        prepared.refusal = blockedBy(database, "No se pudo hacer el diario de la base de datos, '" + journal +
                                                   "', con el grupo y los permisos de la base de datos (" +
                                                   vb::ErrorText(vb::SystemErrorNumber(err)) +
                                                   "), y no se hace con otros.");
        return prepared;
    };
    if (standing.error != ENOENT) return notMade(standing.error);
    // The database's group, so that each member who may write it may empty
    // the journal, and never more bits than the database's: whoever may
    // write the journal writes the database at its roll back. Another run's
    // journal made meanwhile is as good as this one; what it is,
    // RefuseUnsafeJournal and the engine's own open judge.
    const files::MadeCompanion made = files::MakeCompanionFile(folder, journalName, databaseFile);
    if (!made.ok() && made.error != EEXIST) return notMade(made.error);
    return prepared;
}

std::optional<vb::RuntimeError> JournalProblem(const std::string& database) {
    const std::string journal = JournalPath(database);
    // Only the journal's own name may be a link: one on the way to it is
    // the database's too, and named as the database's.
    const files::Walk walk = files::WalkPath(journal, files::NoLinkAnywhere());
    if (walk.stop == files::WalkStop::Link && walk.atLastName) return linkedJournal(database, journal, walk.linkText);
    if (!walk.ok()) return std::nullopt;
    const struct stat& st = walk.end.st;
    if (!S_ISREG(st.st_mode)) return notAFile(database, journal, st);
    const files::UniqueFd opened(
        ::openat(walk.folder.get(), walk.endName.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (opened.valid() || (errno != EACCES && errno != EPERM)) return std::nullopt;
    return blockedBy(database, "Lo impide el diario de la base de datos, '" + journal + "', que es " + whose(st) +
                                   ", y en el que este usuario no puede escribir.");
}

}  // namespace db
