#pragma once
// What a name leads to, for an answer only: looked at on the descriptor
// its one open gave, opened to be looked at and never read (O_PATH), so
// nothing at the name makes the run wait, and nothing is decided on a name
// looked up a second time.
#include <sys/stat.h>

#include <string>

namespace files {

// The look: `st` once `error` is 0, else the errno of the open.
struct Look {
    struct stat st{};
    int error = 0;
    // Whether it is of `kind` (S_IFDIR, S_IFREG, ...).
    bool is(mode_t kind) const { return error == 0 && (st.st_mode & S_IFMT) == kind; }
};

// What `name` in the open folder `folder` (AT_FDCWD: the current folder)
// leads to, a link at it or on its way followed.
Look LookThrough(int folder, const std::string& name);

}  // namespace files
