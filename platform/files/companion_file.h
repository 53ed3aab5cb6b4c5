#pragma once
// A file made beside another to serve it (a database's journal, a file's
// aside copy): whoever may write the other may empty it, and no one else
// may write it, since what it holds goes back into the other.
#include <sys/stat.h>

#include <string>

#include "platform/files/outcome.h"
#include "platform/files/unique_fd.h"

namespace files {

// The companion made, open to read and write, or why not.
struct MadeCompanion : Outcome {
    UniqueFd fd;
};

// Makes the empty file `name` in the open folder `folder` beside the file
// seen as `like`: with its group and its read and write bits (the maker's
// own always), never more; a maker outside that group gives the group no
// more than everyone. Given them before it has its name, it appears with
// them or not at all, never over anything and never through a link: made
// without a name and linked in, or, where the file system has no unnamed
// files or nothing can name one, made under a temporary name of its own and
// linked from there. EEXIST when something stands at the name (made
// meanwhile by another run); else the errno of the failure.
MadeCompanion MakeCompanionFile(int folder, const std::string& name, const struct stat& like);

// Gives the unnamed open file `fd` (O_TMPFILE) the name `name` in the open
// folder `folder`, never over anything: 0 or the errno. Without the right to
// link a descriptor itself, it is linked through its entry in /proc, which
// names that very file; ENOENT where that is out of reach too.
int GiveName(int fd, int folder, const std::string& name);

}  // namespace files
