/*
 * Looks at what a name leads to through a single O_PATH open, so nothing at the name is read or
 * waited on.
 */
#include "platform/files/look_through.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/files/unique_fd.h"

namespace files {

Look LookThrough(int folder, const std::string& name) {
    Look look;
    const UniqueFd opened(::openat(folder, name.c_str(), O_PATH | O_CLOEXEC));
    if (!opened.valid() || ::fstat(opened.get(), &look.st) != 0) look.error = errno;
    return look;
}

}  // namespace files
