#pragma once
#include <sys/types.h>

#include <string>

#include "platform/files/file_error.h"
#include "platform/files/outcome.h"
#include "platform/vb/runtime_error.h"

namespace files {

// What became of a file on its way to its name: told by the call that moves
// it, and carried as it is to the message that says it. Where it did not
// land whole, its account (Outcome) says why: the errno (EMLINK: the file
// had a name outside the run's, a link from elsewhere, so its bytes may be
// anyone's) and whose entry or folder kept it.
struct [[nodiscard]] FileFate : Outcome {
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
        : Outcome{error_}, kind(kind_), foreignRemoved(foreignRemoved_), everyNameTaken(everyNameTaken_) {}
    constexpr FileFate(Kind kind_, const Outcome& why) : Outcome(why), kind(kind_) {}

    Kind kind;
    // Something not the run's stood at the file's name and was removed.
    bool foreignRemoved = false;
    // EEXIST: the file was offered its name and every numbered one after it
    // (-2 to -999), each taken; otherwise its one name was.
    bool everyNameTaken = false;
    // Written in place over the file at its name, it failed on the way and
    // the earlier bytes could not be put back yet: neither file stands
    // whole, and the earlier bytes wait aside for the next run to put back.
    bool halfWritten = false;

    // A fate is told by where the file is, not by its errno alone.
    bool ok() const = delete;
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
