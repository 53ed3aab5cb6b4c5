#pragma once
#include <string>
#include <string_view>

namespace vb {

// A file written under a unique temporary name and put in place of its
// target whole, so that a reader never sees half a file and two writers
// never share one. It is named ".<target>.<process id>.<8 letters>.tmp" and
// lies in the pending folder of the target's folder when that is a real
// folder, otherwise beside the target; a target inside a pending folder is
// written there, the pending folder opened as a PendingFolderHandle. Both
// folders are held open, and the file is created, put in place and removed
// through them: a link put later at either path is never followed.
class TemporaryFile {
public:
    // Creates the empty file for `target`; a FileError when its folder takes
    // none, with the language's number.
    explicit TemporaryFile(const std::string& target);
    // Removes the file unless it was put in place.
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file, to write; -1 once taken.
    int fd() const { return fd_; }
    // Hands the open file to the caller, who closes it.
    int takeFd();
    // A path that reaches this file through its held folder, for writers
    // that open files only by name.
    std::string writablePath() const;
    // Where the file lies, for messages.
    const std::string& path() const { return path_; }
    // The target's folder as named, for messages.
    const std::string& targetFolderPath() const { return targetFolderPath_; }

    // Puts the file in place of its target; 0, or the errno of a failure,
    // after which the file is removed.
    int putInPlace();
    // Puts the file in the target's folder as `name`, never over a file of
    // that name: EEXIST when it is taken (the file stays, for another name).
    int putInPlaceAs(std::string_view name);
    // Removes the file now.
    void remove();

private:
    void release();
    int fd_ = -1;
    int tempFolder_ = -1;
    int targetFolder_ = -1;
    std::string tempName_, targetName_, path_, targetFolderPath_;
};

// Whether `name` is a temporary file of TemporaryFile's whose writing process
// is gone (a run that died before it put its file in place); files of a
// process that still runs, and any other name, are not.
bool IsDeadTemporary(std::string_view name);

}  // namespace vb
