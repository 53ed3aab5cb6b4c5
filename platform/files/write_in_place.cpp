#include "platform/files/write_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/files/companion_file.h"
#include "platform/files/file_identity.h"
#include "platform/files/folder_bits.h"
#include "platform/files/shared_files.h"

namespace files {

namespace {

// How often, and how far apart, the writer's lock of another member who
// writes the file in place just now is asked for: his write takes moments.
constexpr int kLockTries = 20;
constexpr long kLockPauseNs = 10'000'000;

constexpr const char* kAsideEnd = ".undo";

// What heads a complete aside copy: written last, once the earlier bytes
// after it are kept on the disk, so that a copy cut short by a kill never
// passes for one.
struct Header {
    char magic[16];
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
};
constexpr char kMagic[16] = "in-place undo 1";
constexpr off_t kBody = 64;
static_assert(sizeof(Header) <= kBody);

int takeLockSoon(int fd) {
    for (int attempt = 1;; ++attempt) {
        const int err = TakeWritersLock(fd).error;
        if (err != EWOULDBLOCK || attempt == kLockTries) return err;
        const struct timespec pause{0, kLockPauseNs};
        ::nanosleep(&pause, nullptr);
    }
}

// Who holds the writer's lock on the file `st`, as the system's table of
// locks says; kNoOwner when it cannot tell.
uid_t lockHolder(const struct stat& st) {
    std::ifstream locks("/proc/locks");
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long>(st.st_ino));
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        fields >> number >> kind;
        if (kind == "->") continue;  // one waiting, not holding
        fields >> mode >> access >> pid >> file;
        if (kind != "FLOCK" || file != wanted) continue;
        struct stat process{};
        if (::stat(("/proc/" + pid).c_str(), &process) == 0) return process.st_uid;
    }
    return Outcome::kNoOwner;
}

int writeAt(int to, const char* bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t put = ::pwrite(to, bytes, size, at);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes += put;
        size -= static_cast<std::size_t>(put);
        at += put;
    }
    return 0;
}

// Copies `length` bytes of `from` at `fromAt` to `to` at `toAt`, a block
// at a time: what it takes never grows with the file. 0 or the errno; a
// file shorter than said is an EIO.
int copyRange(int from, off_t fromAt, int to, off_t toAt, off_t length) {
    char block[65536];
    while (length > 0) {
        const std::size_t want = length < static_cast<off_t>(sizeof block) ? static_cast<std::size_t>(length)
                                                                          : sizeof block;
        const ssize_t got = ::pread(from, block, want, fromAt);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;
        if (const int err = writeAt(to, block, static_cast<std::size_t>(got), toAt)) return err;
        fromAt += got;
        toAt += got;
        length -= got;
    }
    return 0;
}

int sizeOf(int fd, off_t& size) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) return errno;
    size = st.st_size;
    return 0;
}

// The whole of `from` written over `to` from its start, `to` cut to its
// size and kept on the disk: 0 or the errno of the step that failed.
int overwrite(int from, off_t size, int to) {
    if (const int err = copyRange(from, 0, to, 0, size)) return err;
    if (::ftruncate(to, size) != 0 || ::fsync(to) != 0) return errno;
    return 0;
}

bool noRoom(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

using Refusal = Outcome::Refusal;

FileFate keptBy(int refused, uid_t owner, Refusal why = Refusal::NotWritable) {
    return {FileFate::Kind::Lost, {refused, why, owner}};
}

// The same, with what stands there and whether it has another name: a pipe
// or a second name is said as what it is, not as a file this user may not write.
FileFate keptFor(int refused, const struct stat& st) {
    FileFate fate = keptBy(refused, st.st_uid);
    fate.whatStands = st.st_mode & S_IFMT;
    fate.otherName = S_ISREG(st.st_mode) && st.st_nlink > 1;
    return fate;
}

FileFate beingWritten(int err, const struct stat& file) {
    FileFate fate = keptBy(err, file.st_uid, Refusal::BeingWritten);
    fate.otherUser = lockHolder(file);
    return fate;
}

// Whether no one may use the aside copy `aside` who may not use the file
// `file`: no more bits, and group bits only for the file's group.
bool narrowEnough(const struct stat& aside, const struct stat& file) {
    const mode_t others = file.st_mode & 07;
    const mode_t group = aside.st_gid == file.st_gid ? file.st_mode & 070 : others << 3;
    return (aside.st_mode & 07000) == 0 && (aside.st_mode & 07 & ~others) == 0 &&
           (aside.st_mode & 070 & ~group) == 0;
}

// The aside copy of the file `name` (seen as `file`) opened to read and
// write, made when missing and `make` says so; Placed, or why it cannot be
// used (Lost, `owner` the file's, `otherUser` the copy's: AsideRefused).
FileFate openAside(int folder, const std::string& name, const struct stat& file, bool make, UniqueFd& aside) {
    const std::string asideName = AsideName(name);
    OpenedFile opened = OpenRegularFileAt(folder, asideName, O_RDWR);
    if (opened.error == ENOENT && !make) return FileFate::placed();
    if (opened.error == ENOENT) {
        // The file's group and no more bits than it has: it appears as it
        // must or not at all.
        MadeCompanion made = MakeCompanionFile(folder, asideName, file);
        if (made.ok()) {
            // Its name must outlive a power loss as its bytes will.
            if (::fsync(folder) != 0) return FileFate::lost(errno);
            aside = std::move(made.fd);
            return FileFate::placed();
        }
        if (made.error != EEXIST) return FileFate::lost(made.error);
        opened = OpenRegularFileAt(folder, asideName, O_RDWR);
    }
    if (opened.error || opened.st.st_nlink != 1 || !narrowEnough(opened.st, file)) {
        struct stat st = opened.st;
        if (opened.error && ::fstatat(folder, asideName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return FileFate::lost(errno);
        FileFate fate = keptBy(EACCES, file.st_uid, Refusal::AsideRefused);
        fate.otherUser = st.st_uid;
        return fate;
    }
    aside = std::move(opened.fd);
    return FileFate::placed();
}

int emptyAside(int aside) { return ::ftruncate(aside, 0) == 0 && ::fsync(aside) == 0 ? 0 : errno; }

// How many earlier bytes of the file `file` the aside copy `aside` holds,
// complete: none (-1) when it holds none of this file's, or is cut short.
off_t earlierKept(int aside, const struct stat& file) {
    struct stat kept{};
    Header header{};
    if (::fstat(aside, &kept) != 0 || kept.st_size < kBody ||
        ::pread(aside, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
        return -1;
    const bool complete = std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
                          kept.st_size == kBody + static_cast<off_t>(header.size);
    return complete && header.device == file.st_dev && header.inode == file.st_ino ? static_cast<off_t>(header.size)
                                                                                   : -1;
}

// Puts back into `file` the earlier bytes its complete aside copy holds,
// and empties the copy; one cut short, or left by a file since replaced
// whole, is only emptied. 0 or the errno that left the file as it was.
int mend(int aside, int file) {
    struct stat st{}, kept{};
    if (::fstat(file, &st) != 0 || ::fstat(aside, &kept) != 0) return errno;
    if (kept.st_size == 0) return 0;
    if (const off_t size = earlierKept(aside, st); size >= 0) {
        if (const int err = copyRange(aside, kBody, file, 0, size)) return err;
        if (::ftruncate(file, size) != 0 || ::fsync(file) != 0) return errno;
    }
    return emptyAside(aside);
}

// Keeps the earlier bytes of `file` aside in `aside`, on the disk, the
// header last: 0, or the errno (the copy emptied again).
int keepAside(int file, int aside) {
    struct stat st{};
    if (::fstat(file, &st) != 0) return errno;
    if (::ftruncate(aside, 0) != 0) return errno;
    // The room first: a disk too full says so before a byte moves.
    if (::fallocate(aside, 0, 0, kBody + st.st_size) != 0 && noRoom(errno)) return errno;
    int err = copyRange(file, 0, aside, kBody, st.st_size);
    if (!err && (::ftruncate(aside, kBody + st.st_size) != 0 || ::fsync(aside) != 0)) err = errno;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.device = st.st_dev;
    header.inode = st.st_ino;
    header.size = static_cast<std::uint64_t>(st.st_size);
    if (!err) err = writeAt(aside, reinterpret_cast<const char*>(&header), sizeof header, 0);
    if (!err && ::fsync(aside) != 0) err = errno;
    if (err) (void)emptyAside(aside);
    return err;
}

// Writes the `size` bytes of `from` over `file` (`owner`'s) whole or not at
// all, its earlier bytes kept in `aside` meanwhile.
FileFate writeKeepingAside(int from, off_t size, int file, int aside, uid_t owner) {
    // An unfinished write another run left: its earlier bytes go back first.
    if (const int err = mend(aside, file)) {
        FileFate failed = FileFate::lost(err);
        failed.halfWritten = true;
        return failed;
    }
    if (const int err = keepAside(file, aside))
        return noRoom(err) ? keptBy(ENOSPC, owner, Refusal::NoRoomAside) : FileFate::lost(err);
    // The room for the new bytes next: a disk that is full refuses here,
    // before a byte of the file moves.
    if (size > 0 && ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && noRoom(errno)) {
        const int err = errno;
        (void)emptyAside(aside);
        return FileFate::lost(err);
    }
    int err = overwrite(from, size, file);
    // Done once the aside copy is empty: till then a run would put the
    // earlier bytes back.
    if (!err) err = emptyAside(aside);
    if (!err) return FileFate::placed();
    FileFate failed = FileFate::lost(err);
    failed.halfWritten = mend(aside, file) != 0;
    return failed;
}

}  // namespace

std::string AsideName(const std::string& name) { return "." + name + kAsideEnd; }

FileFate WriteInPlace(int from, int folder, const std::string& name, int refused) {
    struct stat in{};
    if (::fstat(folder, &in) != 0 || (in.st_mode & S_ISVTX) == 0) return FileFate::lost(refused);
    const OpenedFile target = OpenRegularFileAt(folder, name, O_RDWR);
    if (target.error == ENOENT) return FileFate::lost(ENOENT);
    if (target.error) {
        // Its bits refuse this user, or it is no file to write into: whose
        // it is tells him whom to ask.
        struct stat st{};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != ::geteuid())
            return keptFor(refused, st);
        return FileFate::lost(refused);
    }
    const struct stat& was = target.st;
    if (was.st_uid == ::geteuid()) return FileFate::lost(refused);
    // The folder's group is the one its members share: a file of another
    // group is not theirs to write, whoever of that group this user is.
    if (was.st_gid != in.st_gid) {
        FileFate fate = keptBy(refused, was.st_uid, Refusal::OtherGroup);
        fate.group = was.st_gid;
        return fate;
    }
    // Another name would show these bytes where nobody asked for them.
    if (was.st_nlink != 1) return keptFor(refused, was);
    const int fd = target.fd.get();
    if (const int err = takeLockSoon(fd)) return err == EWOULDBLOCK ? beingWritten(err, was) : FileFate::lost(err);
    // Its owner's save may have replaced it while the lock was asked for:
    // these bytes would go into a file no name shows.
    if (struct stat now{}; ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(now, was)) {
        FileFate fate = keptBy(EAGAIN, was.st_uid, Refusal::BeingWritten);
        fate.otherUser = now.st_mode != 0 ? now.st_uid : Outcome::kNoOwner;
        return fate;
    }
    off_t size = 0;
    if (const int err = sizeOf(from, size)) return FileFate::lost(err);
    UniqueFd aside;
    if (FileFate opened = openAside(folder, name, was, true, aside); !opened.inPlace()) return opened;
    const FileFate fate = writeKeepingAside(from, size, fd, aside.get(), was.st_uid);
    // Its maker removes it once empty; another's stays, empty, for the next
    // writer to use.
    struct stat made{};
    if (::fstat(aside.get(), &made) == 0 && made.st_uid == ::geteuid() && made.st_size == 0)
        (void)RemoveIfStill(folder, AsideName(name), FileId::of(made));
    return fate;
}

FileFate HoldForReplace(int folder, const std::string& name, UniqueFd& held) {
    // Only a sticky folder's files are ever written in place.
    if (!IsSticky(folder)) return FileFate::placed();
    OpenedFile target = OpenRegularFileAt(folder, name, O_RDWR);
    if (target.error == EACCES) target = OpenRegularFileAt(folder, name, O_RDONLY);
    if (target.error) return FileFate::placed();
    if (const int err = takeLockSoon(target.fd.get()))
        return err == EWOULDBLOCK ? beingWritten(err, target.st) : FileFate::lost(err);
    // What a dead writer left half done is put back first, should this
    // rename fail; it is replaced whole anyway when it does not.
    (void)MendWrittenInPlace(folder, name, target.fd.get());
    held = std::move(target.fd);
    return FileFate::placed();
}

Outcome MendBeforeReading(int folder, const std::string& name) {
    struct stat aside{};
    if (!IsSticky(folder) || ::fstatat(folder, AsideName(name).c_str(), &aside, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(aside.st_mode) || aside.st_size == 0)
        return {};
    const OpenedFile target = OpenRegularFileAt(folder, name, O_RDWR);
    if (target.error == EACCES) {
        // Who may not write the file may not mend it: only a copy that
        // holds its earlier bytes says it is half written.
        const OpenedFile kept = OpenRegularFileAt(folder, AsideName(name), O_RDONLY);
        const OpenedFile file = OpenRegularFileAt(folder, name, O_PATH);
        return {!kept.error && !file.error && earlierKept(kept.fd.get(), file.st) >= 0 ? EACCES : 0};
    }
    if (target.error) return {};
    if (const int err = takeLockSoon(target.fd.get())) return {err};
    return MendWrittenInPlace(folder, name, target.fd.get());
}

Outcome MendWrittenInPlace(int folder, const std::string& name, int file) {
    struct stat st{};
    if (::fstat(file, &st) != 0) return {errno};
    UniqueFd aside;
    const FileFate opened = openAside(folder, name, st, false, aside);
    if (!opened.inPlace()) return opened;
    return {aside.valid() ? mend(aside.get(), file) : 0};
}

}  // namespace files
