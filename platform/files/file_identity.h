#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/files/outcome.h"

namespace files {

// What a file is, whatever names reach it: its device and inode. Every
// decision on a file in a shared folder compares what was opened or moved
// with what stands at a name by this, never by the name alone.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    static FileId of(const struct stat& st) { return {st.st_dev, st.st_ino}; }
    bool operator==(const FileId&) const = default;
};

// Whether two looks saw one file.
inline bool SameFile(const struct stat& a, const struct stat& b) { return FileId::of(a) == FileId::of(b); }

// What stands at a name a file was just moved to.
enum class Landed {
    Ours,     // the file moved, and no other name reaches it
    Linked,   // the file moved, but another name reaches it too (a link made from elsewhere)
    Foreign,  // something else: swapped in at the file's name before the move
    Missing,  // nothing
};

// What stands at `name` in the open folder `folder` once the file `file`
// was moved there, looked at without following a link; `seen` (when given)
// receives that look.
Landed WhatLanded(int folder, const std::string& name, FileId file, struct stat* seen = nullptr);

// Removes `name` in the open folder `folder` when it still is the file
// `seen` (a folder only when empty), never following a link: 0, EEXIST when
// something else stands there now, ENOTEMPTY for a folder with something
// in it, or the errno of the failure.
Outcome RemoveIfStill(int folder, const std::string& name, FileId seen);

// Takes what a move put at `name` in the open folder `folder` that was not
// the file meant (`seen`, swapped in before the move) off that name: it is
// removed, or, a folder with something in it, moved back where it came from
// (`fromName` in the open folder `fromFolder`), its contents never touched.
// 0 once it no longer stands at `name`, else the errno.
Outcome TakeOffName(int folder, const std::string& name, const struct stat& seen, int fromFolder,
                const std::string& fromName);

// Takes, without waiting, the lock a writer holds on its file until the
// file is in place or dropped: 0 when taken (no living writer holds it),
// EWOULDBLOCK while a living writer holds it, or the errno of a failure.
Outcome TakeWritersLock(int fd);

}  // namespace files
