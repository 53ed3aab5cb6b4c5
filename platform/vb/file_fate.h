#pragma once

namespace vb {

// What became of a file on its way to its name: told by the call that moves
// it, and carried as it is to the message that says it.
struct FileFate {
    enum class Kind {
        Placed,          // under its name, its folder kept on the disk
        PlacedUnsynced,  // under its name, but its folder's names may not outlive a power loss
        Waits,           // not moved: it waits under its name in its pending folder
        Lost,            // not under its name, and nothing of it waits
    };
    Kind kind = Kind::Placed;
    // The errno of the failure; 0 when placed. EMLINK: the file had a name
    // outside the run's (a link from elsewhere), so its bytes may be anyone's.
    int error = 0;
    // Something not the run's stood at the file's name and was removed.
    bool foreignRemoved = false;

    bool inPlace() const { return kind == Kind::Placed || kind == Kind::PlacedUnsynced; }
    static FileFate lost(int err, bool foreignRemoved = false) { return {Kind::Lost, err, foreignRemoved}; }
    static FileFate waits(int err, bool foreignRemoved = false) { return {Kind::Waits, err, foreignRemoved}; }
};

}  // namespace vb
