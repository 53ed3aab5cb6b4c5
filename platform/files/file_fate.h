#pragma once
#include <sys/types.h>

#include <string>

#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace files {

// What became of a file on its way to its name: told by the call that moves
// it, and carried as it is to the message that says it.
struct FileFate {
    enum class Kind {
        Placed,          // under its name, its folder kept on the disk
        PlacedUnsynced,  // under its name, but its folder's names may not outlive a power loss
        Waits,           // not moved: it waits under its name in its pending folder
        Lost,            // not under its name, and nothing of it waits
    };
    // Said by the step that moved the file, never assumed: a fate nobody
    // told has no default to read as placed.
    FileFate() = delete;
    constexpr FileFate(Kind kind_, int error_ = 0, bool foreignRemoved_ = false, bool everyNameTaken_ = false)
        : kind(kind_), error(error_), foreignRemoved(foreignRemoved_), everyNameTaken(everyNameTaken_) {}

    Kind kind;
    // The errno of the failure; 0 when placed. EMLINK: the file had a name
    // outside the run's (a link from elsewhere), so its bytes may be anyone's.
    int error;
    // Something not the run's stood at the file's name and was removed.
    bool foreignRemoved;
    // EEXIST: the file was offered its name and every numbered one after it
    // (-2 to -999), each taken; otherwise its one name was.
    bool everyNameTaken;
    // The owner of the file at its name, which its sticky folder keeps for
    // him (and the folder's owner) to replace, and which this user may not
    // write in place either; kNoOwner when no such file was in the way.
    static constexpr uid_t kNoOwner = static_cast<uid_t>(-1);
    uid_t keptBy = kNoOwner;
    // The other user whose own folder the file is in, when the new file
    // could not be left his there: nothing was replaced; kNoOwner otherwise.
    uid_t notGivenTo = kNoOwner;
    // What that owner's entry is (its type bits; 0 unknown), and whether the
    // file has another name too, which would show bytes written into it.
    mode_t keptKind = 0;
    bool keptLinked = false;
    // Why that file was not written in place, when keptBy names its owner.
    enum class Kept {
        NotWritable,   // this user may not write it (or another name reaches it)
        OtherGroup,    // its group (keptGroup) is not its folder's
        BeingWritten,  // another run writes it now: otherUser's (kNoOwner: unknown)
        NoRoomAside,   // no room on the disk to keep its earlier bytes aside
        AsideRefused,  // its aside file is otherUser's and this user may not use it
    };
    Kept kept = Kept::NotWritable;
    gid_t keptGroup = 0;
    uid_t otherUser = kNoOwner;
    // Written in place over the file at its name, it failed on the way and
    // the earlier bytes could not be put back yet: neither file stands
    // whole, and the earlier bytes wait aside for the next run to put back.
    bool halfWritten = false;

    // The one test of whether the file is under its name.
    bool inPlace() const { return kind == Kind::Placed || kind == Kind::PlacedUnsynced; }
    // In place with nothing to say of it: its folder kept on the disk too.
    bool whole() const { return inPlace() && error == 0; }
    static FileFate placed(bool foreignRemoved = false) { return {Kind::Placed, 0, foreignRemoved}; }
    static FileFate lost(int err, bool foreignRemoved = false) { return {Kind::Lost, err, foreignRemoved}; }
    static FileFate waits(int err, bool foreignRemoved = false) { return {Kind::Waits, err, foreignRemoved}; }
};

// A written file that did not end as it should, raised by a call that has no
// other way to tell it (the language's Close): the file's error, and its fate
// as the step that decided it found it.
class FileFateError : public FileError {
public:
    FileFateError(int number, std::string path, FileFate fate_) : FileError(number, std::move(path), fate_.error), fate(fate_) {}
    FileFate fate;
};

}  // namespace files
