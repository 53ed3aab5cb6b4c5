/*
 * Builds a FileError from an errno, keeping the errno as its cause.
 */
#include "platform/files/file_error.h"

#include <utility>

namespace files {

FileError FileError::ofSystem(int err, std::string path, bool missingIsFolder) {
    return FileError(vb::SystemErrorNumber(err, missingIsFolder), std::move(path), err);
}

}  // namespace files
