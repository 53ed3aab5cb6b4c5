#pragma once
#include <string>
#include <utility>

#include "platform/vb/runtime_error.h"

namespace files {

// A file's failure that knows the file or folder it is about, so that a
// message can name it: the folder for a path not found (76), else the file.
class FileError : public vb::RuntimeError {
public:
    FileError(int number, std::string path_, int cause_ = 0)
        : vb::RuntimeError(number), path(std::move(path_)), cause(cause_) {}
    // The failure of a system call, numbered by SystemErrorNumber; made, as
    // every wording of a file's failure, in file_words.cpp.
    static FileError ofSystem(int err, std::string path, bool missingIsFolder = false);
    std::string path;
    // The errno it came from, where a system call failed; else 0.
    int cause = 0;
};

}  // namespace files
