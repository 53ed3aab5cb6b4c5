#include "platform/db/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/db/errors.h"
#include "platform/vb/account_names.h"
#include "platform/vb/folder_bits.h"
#include "platform/vb/unique_fd.h"

namespace db {

namespace {

constexpr const char* kSuffix = "-journal";

std::string readLink(int folder, const std::string& name) {
    std::string to(4096, '\0');
    const ssize_t got = ::readlinkat(folder, name.c_str(), to.data(), to.size());
    to.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return to;
}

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
    return "del usuario " + vb::UserName(st.st_uid) + " y del grupo " + vb::GroupName(st.st_gid);
}

// A pipe, a folder or a device at the journal's name: the engine would wait
// on a pipe, and can use none of them.
vb::RuntimeError notAFile(const std::string& database, const std::string& journal, const struct stat& st) {
    return blockedBy(database, "En el lugar del diario de la base de datos, '" + journal +
                                   "', hay algo que no es un archivo, " + whose(st) + ".");
}

}  // namespace

std::string JournalPath(const std::string& database) { return database + kSuffix; }

void PrepareJournal(int folder, const std::string& name, const std::string& database,
                    const struct stat& databaseFile) {
    const std::string journalName = name + kSuffix;
    struct stat st{};
    if (::fstatat(folder, journalName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            throw linkedJournal(database, JournalPath(database), readLink(folder, journalName));
        if (!S_ISREG(st.st_mode)) throw notAFile(database, JournalPath(database), st);
        return;
    }
    if (errno != ENOENT) return;
    // Made without a name, given its bits and group, then linked in: no one
    // ever sees it otherwise, and a run killed meanwhile leaves nothing.
    const vb::UniqueFd made(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!made.valid()) return;
    // The folder's group and bits, as every file made there, so that each
    // member may empty it; never readable by more than the database whose
    // pages it holds. One that cannot have them is left to the engine.
    if (!vb::TakeBits(made.get(), folder).ok()) return;
    struct stat now{};
    if (::fstat(made.get(), &now) != 0) return;
    const mode_t bits = now.st_mode & databaseFile.st_mode & 0666;
    if ((now.st_mode & 07777) != bits && ::fchmod(made.get(), bits) != 0) return;
    const std::string self = "/proc/self/fd/" + std::to_string(made.get());
    // Another run's journal made meanwhile is as good as this one.
    (void)::linkat(AT_FDCWD, self.c_str(), folder, journalName.c_str(), AT_SYMLINK_FOLLOW);
}

std::optional<vb::RuntimeError> JournalProblem(const std::string& database) {
    const std::string journal = JournalPath(database);
    struct stat st{};
    if (::lstat(journal.c_str(), &st) != 0) return std::nullopt;
    if (S_ISLNK(st.st_mode)) return linkedJournal(database, journal, readLink(AT_FDCWD, journal));
    if (!S_ISREG(st.st_mode)) return notAFile(database, journal, st);
    const vb::UniqueFd opened(::open(journal.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (opened.valid() || (errno != EACCES && errno != EPERM)) return std::nullopt;
    return blockedBy(database, "Lo impide el diario de la base de datos, '" + journal + "', que es " + whose(st) +
                                   ", y en el que este usuario no puede escribir.");
}

}  // namespace db
