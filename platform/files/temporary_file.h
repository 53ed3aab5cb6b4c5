#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_fate.h"
#include "platform/files/file_identity.h"

namespace files {

class PendingFolderHandle;

// A file written under a unique temporary name and put in place of its
// target whole, so that a reader never sees half a file and two writers
// never share one. It is named as temporary_name.h says, created with
// O_EXCL and never through a link, and written only through the descriptor
// that made it, never opened again by name. Its writer holds it locked until
// it is put in place or removed, and never waits for that lock: a new
// temporary that another run took or removed before its writer held it is
// given up for another one. A temporary written through a pending folder
// lies there, where a later run removes it once nobody holds it
// (RemoveUnheldTemporary); one beside a target named by its path alone stays
// when its writer dies. Both folders are held open, and the file is put in
// place and removed through them: a link put later at either path is never
// followed. In a sticky folder, where a temporary a killed run left would be
// its maker's alone to remove, the file is made without a name (O_TMPFILE)
// and named only just before its rename, or never when it is written in
// place; a file system without unnamed files gets a named one as above.
// Only the run's own bytes land: a file that another name reaches
// (a link made from elsewhere) is never put in place nor copied from.
class TemporaryFile {
public:
    // Where a file written through a pending folder goes: into the pending
    // folder itself under its name, to wait there (a report's file until its
    // row is kept), or into the pending folder's own folder.
    enum class Place { Waiting, InFolder };

    // Called with the path of each new temporary between its creation and
    // its lock: lets tests play another run that takes or removes it first.
    using BeforeLock = std::function<void(const std::string& path)>;

    // A file for `target` as the user names it, written beside the target.
    // A FileError when its folder takes none, with the language's number;
    // when every new temporary was taken or removed by another run, 75
    // naming the last one.
    explicit TemporaryFile(const std::string& target, const BeforeLock& beforeLock = {});
    // A file for `name` in the open folder `folder` (any descriptor of it,
    // also O_PATH), written beside it; `folderPath` names that folder in
    // messages. The folder is held as it was opened, whatever is at its
    // path meanwhile. It takes the bits and group of `replaces`, the file
    // it is to replace as that was opened, where the user owns that file,
    // else its folder's (TakeBits); a FileError when they cannot be given.
    TemporaryFile(int folder, const std::string& folderPath, std::string_view name,
                  const struct stat* replaces = nullptr);
    // A file named `name` written through the open pending folder `folder`.
    TemporaryFile(const PendingFolderHandle& folder, std::string_view name, Place place,
                  const BeforeLock& beforeLock = {});
    // Removes the file unless it was put in place.
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file, to write and read back; it stays open until the file is
    // put in place or removed.
    int fd() const { return fd_; }
    // A new descriptor of the same open file, for a caller that closes what
    // it writes through (the lock stays with this object).
    int duplicateFd() const;
    // Where the file lies, for messages.
    const std::string& path() const { return path_; }
    // The target, for messages.
    std::string targetPath() const;
    // The target's folder, held open, and the target's name in it: what
    // stands at that name is looked at there, never by its path.
    int targetFolderFd() const { return targetFolder_; }
    const std::string& targetName() const { return targetName_; }

    // Has the system keep the file's bytes, puts the file in place of its
    // target and has the system keep the target's folder: Placed, or
    // PlacedUnsynced when only the folder could not be synced, or Lost with
    // nothing of this file under either name. Where the rename is refused
    // because a sticky folder keeps the target its owner's, the bytes are
    // written into the target in place when this user may write it
    // (WriteInPlace), else Lost naming its owner (keptByOwner). In a sticky
    // folder the file replaced is held by its writer's lock meanwhile
    // (HoldForReplace): Lost naming who writes it when another does. A temporary
    // swapped or removed while it was written is written anew from the
    // descriptor, unless its file has a name elsewhere. A file put to wait in a pending folder is
    // then held by it (PendingFolderHandle::holdWaiting), and one whose
    // folder could not be synced is removed again: it must not wait on a
    // name that may not last. Whatever else stands at a waiting name (a
    // link, a pipe, an empty folder) is removed first.
    FileFate putInPlace();
    // The same into the target's folder as `name`, never over a file of that
    // name: Lost with EEXIST when it is taken (the file stays, for another name).
    FileFate putInPlaceAs(std::string_view name);
    // Removes the file now.
    void remove();
    // Lets tests make the sync of the target's folder fail: asked before it,
    // a non-zero errno is that sync's failure.
    void injectFolderSyncFault(std::function<int()> fault) { folderSyncFault_ = std::move(fault); }

private:
    TemporaryFile() = default;
    // A new, empty temporary for the same target in the same folders.
    static TemporaryFile beside(const TemporaryFile& like);
    void create(const std::string& folderForMessages, const std::string& fileForMessages, const BeforeLock& beforeLock);
    // Locks the new file without waiting; 0 when it is held and still under
    // its name, EWOULDBLOCK when another holds it, ENOENT when it is no
    // longer under its name, or the errno of a failure.
    int hold();
    // Makes the file unnamed in its folder (O_TMPFILE), held and with its
    // bits; false where the file system has no unnamed files.
    bool makeUnnamed(const std::string& folderForMessages, const std::string& fileForMessages);
    // Gives the unnamed file a new temporary's name: 0 or the errno.
    int nameNow();
    FileFate putAs(const std::string& name, bool replace, int rounds);
    // Whether another name than the run's reaches the file: `named` names
    // it still is the run's own.
    bool linkedElsewhere(bool named) const;
    void release();
    int fd_ = -1;
    int tempFolder_ = -1;
    int targetFolder_ = -1;
    // Made without a name, not named yet.
    bool unnamed_ = false;
    // The pending folder the file waits in once in place, which then holds it.
    const PendingFolderHandle* waitingIn_ = nullptr;
    std::function<int()> folderSyncFault_;
    // The file replaced, as it was opened, whose bits and group it keeps.
    std::optional<struct stat> replaces_;
    FileId id_;
    std::string tempName_, targetName_, path_, tempFolderPath_, targetFolderPath_;
};

// Hands every block of the open file `from`, read from its start whatever
// its offset, to `each`, which answers 0 to go on or an errno to stop: 0,
// or the errno of the read or of `each` that stopped it.
Outcome ForEachBlock(int from, const std::function<int(const char* block, std::size_t size)>& each);
// Copies every byte of the open file `from`, read from its start whatever
// its offset, to the end of `to`; 0 or the errno of the failure.
Outcome CopyBytes(int from, int to);
// Every byte of the open file `from`, read from its start whatever its
// offset, into `bytes`; 0 or the errno of the failure.
Outcome ReadBytes(int from, std::string& bytes);

// Removes the temporary file `name` in the open folder `folderFd` when it is
// one of TemporaryFile's (IsTemporaryName) and no writer holds it (one that
// died before it put its file in place), or, another user's that this user may not open to
// test its lock, when it is unchanged for kSurelyDeadSeconds: 0 once it was
// removed. Any other name stays (EINVAL), and so do a file a writer still
// holds (EWOULDBLOCK) and another's too young to be a dead run's (EBUSY).
Outcome RemoveUnheldTemporary(int folderFd, std::string_view name);

}  // namespace files
