#include "platform/vb/folder_bits.h"

#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/vb/file_identity.h"
#include "platform/vb/folder_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/random_letters.h"
#include "platform/vb/what_stands.h"

namespace vb {

namespace {

constexpr std::size_t kUniqueLetters = 12;
constexpr std::string_view kEnd = ".tmp";
// New temporaries tried before giving up: one taken or removed by another
// run is a lost race that rarely repeats.
constexpr int kAttempts = 8;

std::string temporaryOf(const std::string& name) {
    return "." + name + "." + RandomLetters(kUniqueLetters) + std::string(kEnd);
}

bool isTemporaryOf(std::string_view entry, const std::string& name) {
    return entry.size() == 1 + name.size() + 1 + kUniqueLetters + kEnd.size() && entry[0] == '.' &&
           entry.substr(1, name.size()) == name && entry[1 + name.size()] == '.' && entry.ends_with(kEnd);
}

// Removes the temporaries of the folder `name` in `parent` that runs killed
// while making it left: empty folders that no living maker holds (a maker
// holds its temporary locked until it is in place). One this user may not
// open is some maker's first moment or a dead run's: removed when empty; a
// living maker that loses its temporary makes another.
void removeDeadTemporaries(int parent, const std::string& name) {
    // A folder its users pass through without listing it keeps them.
    const UniqueFd listed(::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listed.valid()) return;
    std::vector<std::string> found;
    ForEachFolderEntryOf(listed.get(), [&](int, const FolderEntry& entry) {
        if (!entry.isRegularFile && isTemporaryOf(entry.name, name)) found.emplace_back(entry.name);
    });
    for (const std::string& temporary : found) {
        const UniqueFd held(::openat(listed.get(), temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st{};
        if (held.valid() ? TakeWritersLock(held.get()) != 0 || ::fstat(held.get(), &st) != 0
                         : errno != EACCES ||
                               ::fstatat(listed.get(), temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                               !S_ISDIR(st.st_mode))
            continue;
        RemoveIfStill(listed.get(), temporary, FileId::of(st));
    }
}

std::string groupName(gid_t group) {
    std::vector<char> buffer(16384);
    struct group entry{};
    struct group* found = nullptr;
    const std::string number = std::to_string(group);
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->gr_name)
        return number;
    return std::string(found->gr_name) + " (" + number + ")";
}

}  // namespace

FileError BitsTaken::failure(const std::string& path) const {
    return groupRefused ? GroupRefused(error, path, group) : FileError::ofSystem(error, path);
}

FileError GroupRefused(int err, std::string path, gid_t group) {
    FileError failure = FileError::ofSystem(err, std::move(path));
    failure.detail = "al darle el grupo " + groupName(group) + " de su carpeta";
    return failure;
}

BitsTaken TakeFolderBits(int made, int folder, Sticky sticky) {
    struct stat st{}, parent{};
    if (::fstat(made, &st) != 0 || ::fstat(folder, &parent) != 0) return {errno};
    if (st.st_uid != ::geteuid()) return {};
    mode_t bits = parent.st_mode & (S_ISDIR(st.st_mode) ? 03777 : 0666);
    if (sticky == Sticky::Dropped) bits &= ~S_ISVTX;
    BitsTaken taken;
    // The group first: a change of group may clear the setgid bit.
    const bool regroup = st.st_gid != parent.st_gid;
    if (regroup && ::fchown(made, static_cast<uid_t>(-1), parent.st_gid) != 0) {
        // Left in the maker's group: that group gets no more than everyone,
        // and no setgid bit hands it on to what is made inside.
        const mode_t group = (bits >> 3) & 07, others = bits & 07;
        if (group & ~others) taken = {errno, true, parent.st_gid};
        bits = (bits & ~(S_ISGID | 070)) | ((group & others) << 3);
    }
    if ((regroup || (st.st_mode & 07777) != bits) && ::fchmod(made, bits) != 0 && taken.ok()) taken = {errno};
    return taken;
}

MadeFolder MakeFolder(int parent, const std::string& name, Sticky sticky, const FolderMadeHook& afterMake,
                      const std::string& parentPath) {
    removeDeadTemporaries(parent, name);
    MadeFolder result;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string temporary = temporaryOf(name);
        // Its bits are given on its descriptor below; until then it is the
        // maker's alone, under a name nobody looks for.
        if (::mkdirat(parent, temporary.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            result.result = {errno};
            return result;
        }
        UniqueFd made(::openat(parent, temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st{}, named{};
        if (!made.valid()) {
            // No descriptor left, say: nothing of it stays.
            result.result = {errno};
            ::unlinkat(parent, temporary.c_str(), AT_REMOVEDIR);
            return result;
        }
        // Taken for a dead run's and removed before it was held: another.
        if (TakeWritersLock(made.get()) != 0 || ::fstat(made.get(), &st) != 0 ||
            ::fstatat(parent, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(st, named))
            continue;
        if (afterMake) afterMake(InFolder(parentPath, temporary));
        result.result = TakeFolderBits(made.get(), parent, sticky);
        if (!result.result.ok()) {
            RemoveIfStill(parent, temporary, FileId::of(st));
            return result;
        }
        if (::renameat2(parent, temporary.c_str(), parent, name.c_str(), RENAME_NOREPLACE) == 0) {
            // In place: no longer a temporary for anyone to keep.
            ::flock(made.get(), LOCK_UN);
            result.fd = std::move(made);
            return result;
        }
        const int err = errno;
        // Removed by a run that took it for a dead one: made again.
        if (err == ENOENT) continue;
        RemoveIfStill(parent, temporary, FileId::of(st));
        result.result = {err};
        return result;
    }
    result.result = {EAGAIN};
    return result;
}

std::optional<FileError> MakeFolders(const std::string& path) {
    if (path.empty()) return FileError::ofSystem(ENOENT, path, true);
    // Gone through without reading: a folder on the way may let its users
    // pass without listing it.
    UniqueFd at(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at.valid()) return FileError::ofSystem(errno, path, true);
    for (std::size_t start = 0; start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        const std::string reached = path.substr(0, end);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        // A folder already there is gone through as its user named it.
        int next = ::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0 && errno == ENOENT) {
            MadeFolder made = MakeFolder(at.get(), name);
            if (made.fd.valid()) {
                next = made.fd.release();
            } else if (made.result.error == EEXIST) {
                // Made meanwhile by another run.
                next = ::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            } else {
                return made.result.failure(reached);
            }
        }
        // What stands in the way is said: a file or anything else that is
        // no folder by what it is, a folder not to be passed by its cause.
        if (next < 0) {
            const int err = errno;
            struct stat st{};
            if (err == ENOTDIR && ::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISDIR(st.st_mode))
                return StandsInTheWay(75, reached, st, err);
            return FileError::ofSystem(err, path, true);
        }
        at.reset(next);
    }
    return std::nullopt;
}

}  // namespace vb
