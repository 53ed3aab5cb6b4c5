#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "platform/files/pending_folder.h"
#include "platform/files/shared_files.h"
#include "platform/files/temporary_file.h"

namespace files {

// The language's numbered sequential files: Open ... As #n, Print #n,
// Line Input #n, EOF(n), Close #n and FreeFile. Text inside the program is
// UTF-8; the files hold Windows-1252 bytes and every written line ends in
// CR LF. Failures are RuntimeErrors with the language's numbers:
// 52 bad file number, 53 file not found, 54 bad file mode, 55 file already
// open, 57 device I/O error, 61 disk full, 62 input past end of file,
// 75 path/file access error, 76 path not found.
//
// A file opened for Output is written under a unique temporary name and
// renamed over its target when it is closed, so a reader never sees half a
// file, two writers never share one, and a symbolic link standing at the
// target is replaced, never followed. Replacing it needs only its folder's
// permission, never the file's own, except in a folder with the sticky bit:
// there another's file is written in place when its bits let this user
// (WriteInPlace), else the failure names its owner. A file whose write
// failed, or that is discarded, leaves the target as it was.
// The temporary file is a TemporaryFile (platform/files/temporary_file.h).

class FileTable {
public:
    enum class Mode { Output, Append, Input };

    // The steps a fault injector is asked about.
    enum class Step { Open, Write, Close, SyncFolder };
    // Lets tests make the disk fail: asked before each open, line write and
    // close of a written file (and each block of a copy), and before the
    // sync of the folder a written file was put in; a non-zero errno makes
    // that step fail as the system would have (ENOSPC: disk full).
    using FaultInjector = std::function<int(Step step, const std::string& path)>;

    // When written lines reach the disk: each at once (a failing write is
    // the line that failed), or in blocks of kBufferSize bytes and at Close
    // (for long reports, and for short files that are put in place only
    // whole anyway; a write error then comes from the line that filled the
    // block, or from Close).
    enum class Flush { EachLine, WhenFull };
    static constexpr std::size_t kBufferSize = 64 * 1024;

    FileTable() = default;
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // The lowest number from 1 that no open file holds.
    int16_t FreeFile() const;
    // Output creates the file anew (replacing one of that name when it is
    // closed), Append adds to its end (creating it when absent; a symbolic
    // link there is refused with 75, never followed), Input reads it. The
    // file is not locked against other processes. An Input file is read by
    // the rules of its folder (platform/files/shared_files.h): a link is refused
    // (75) in a shared folder, so nobody can make the program read one of its
    // user's files instead, and only a regular file is read (a device, a pipe
    // or a folder is refused, 75).
    // An Output file's temporary lies beside it: a file whose dead writer's
    // temporary must be found again is opened through its folder's pending
    // folder (below).
    void Open(const std::string& path, Mode mode, int16_t number, Flush flush = Flush::EachLine);
    // Opens for Output the file `name` written through the open pending
    // folder `folder` (TemporaryFile::Place): waiting there, or going into
    // its folder. Messages name it by its path.
    void Open(const PendingFolderHandle& folder, std::string_view name, TemporaryFile::Place place, int16_t number,
              Flush flush = Flush::EachLine);
    // Writes one line followed by CR LF. After a failed write the file keeps
    // failing with the same number and is never put in place.
    void PrintLine(int16_t number, std::string_view text);
    // Reads up to a carriage return; a line feed right after it is skipped,
    // and a last line without an ending is read too.
    std::string LineInput(int16_t number);
    bool Eof(int16_t number);
    // Closes the file; an Output file is then put in place of its target.
    // A failure (including an earlier failed write) removes the temporary
    // file, leaves the target as it was and is raised.
    void Close(int16_t number);
    // The same for an Output file whose bytes the run reads back: `written`
    // gets them from the descriptor that wrote them, before the file is put
    // in place, so that nothing put at its name afterwards is ever read.
    void Close(int16_t number, std::string& written);
    // Opens for Input the bytes a run kept of a file it wrote (Close's
    // `written`), named `path` in messages: nothing is read from the disk.
    void OpenWritten(const std::string& path, std::string bytes, int16_t number);
    void CloseAll();
    // Writes what an Output or Append file holds back and has the system
    // keep it, so that a disk that is full shows now, not at Close.
    void FlushToDisk(int16_t number);
    // Closes without putting an Output file in place: its target stays as it
    // was. Never fails; a free number does nothing.
    void discard(int16_t number);
    void discardAll();

    // Copies a whole file (the language's FileCopy): the copy is written
    // beside the destination and renamed over it, as an Output file is.
    // The source is read as an Input file is.
    void FileCopy(const std::string& source, const std::string& destination);
    // The same into the open pending folder's folder as `name`, written
    // through the pending folder.
    void FileCopy(const std::string& source, const PendingFolderHandle& folder, std::string_view name);

    // The same from `bytes`, a file's the run kept (Close's `written`):
    // nothing is read at any name.
    void WriteCopy(const std::string& bytes, const PendingFolderHandle& folder, std::string_view name);

    void injectFaults(FaultInjector injector) { injector_ = std::move(injector); }
    // Lets tests act as another run between the creation of each temporary
    // file and its lock (TemporaryFile::BeforeLock).
    void beforeTemporaryLock(TemporaryFile::BeforeLock hook) { beforeLock_ = std::move(hook); }
    // Lets tests see each line as it is handed to PrintLine (UTF-8, without
    // its line end), also the lines of a file that is later discarded.
    using LineObserver = std::function<void(const std::string& path, std::string_view line)>;
    void observeLines(LineObserver observer) { observer_ = std::move(observer); }

    bool IsOpen(int16_t number) const { return files_.count(number) != 0; }
    std::size_t OpenCount() const { return files_.size(); }
    // Path of an open file ("" when the number is free).
    std::string PathOf(int16_t number) const;

private:
    struct File {
        std::FILE* handle = nullptr;
        Mode mode = Mode::Input;
        std::string path;
        std::unique_ptr<TemporaryFile> temporary;  // Output: the file being written for `path`
        int failure = 0;        // run-time number of a failed write
        Flush flush = Flush::EachLine;
        std::string buffer;     // WhenFull: bytes not yet written
        std::unique_ptr<std::string> kept;  // OpenWritten: the bytes read, where they never move
    };
    void close(int16_t number, std::string* written);
    File& find(int16_t number);
    // Writes bytes through to the system; raises (and marks an Output file
    // failed) when that fails.
    void write(File& file, std::string_view bytes);
    // Writes a WhenFull file's held bytes as one block and empties the
    // buffer, whether the write worked or not.
    void writeBuffer(File& file);
    int injected(Step step, const std::string& path) const;
    using TemporaryMaker = std::function<std::unique_ptr<TemporaryFile>()>;
    // Checks a file opened for writing as Open does, then takes it.
    void checkOpening(const std::string& path, Mode mode, int16_t number);
    // Opens an Output file for `path` written into the temporary `make` creates.
    void openOutput(const std::string& path, int16_t number, Flush flush, const TemporaryMaker& make);
    // Copies `source` into the temporary `make` creates for `destination`,
    // then puts it in place.
    void copyInto(const std::string& source, const std::string& destination, const TemporaryMaker& make);
    // Hands a copy's bytes, block by block, to `sink` (0 to go on, or an
    // errno); 0, or the errno of a failed read.
    using Sink = std::function<int(const char* block, std::size_t size)>;
    using Blocks = std::function<int(const Sink& sink)>;
    // Writes the bytes `blocks` gives into the temporary `make` creates for
    // `destination`, then puts it in place; a failed read is the device's (57).
    void copyFrom(const Blocks& blocks, const std::string& destination, const TemporaryMaker& make);
    std::map<int16_t, File> files_;
    FaultInjector injector_;
    TemporaryFile::BeforeLock beforeLock_;
    LineObserver observer_;
};

}  // namespace files
