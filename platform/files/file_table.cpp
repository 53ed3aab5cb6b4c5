#include "platform/files/file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/files/file_fate.h"
#include "platform/files/file_identity.h"
#include "platform/files/paths.h"
#include "platform/files/pending_folder.h"
#include "platform/files/temporary_file.h"
#include "platform/files/file_error.h"
#include "platform/files/file_words.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/unique_fd.h"
#include "platform/vb/win1252.h"
#include "platform/files/write_in_place.h"

namespace files {

namespace {

[[noreturn]] void fail(int number) { throw vb::RuntimeError(number); }

// A failure of the file at `path`: a path not found names its folder.
[[noreturn]] void fail(int number, const std::string& path) {
    if (number == 76) throw FileError(number, std::filesystem::path(path).parent_path().string());
    throw FileError(number, path);
}

// Whether two opens name one file. A written file is the name itself (a link
// there is replaced or refused, never followed); a read one is what it names.
bool sameFile(const std::string& a, bool followA, const std::string& b, bool followB) {
    struct stat sa{}, sb{};
    auto look = [](const std::string& p, bool follow, struct stat& st) {
        return (follow ? ::stat(p.c_str(), &st) : ::lstat(p.c_str(), &st)) == 0;
    };
    const bool hasA = look(a, followA, sa), hasB = look(b, followB, sb);
    if (hasA && hasB) return SameFile(sa, sb);
    // One that exists is not one that does not.
    if (hasA != hasB) return false;
    // Neither exists yet (a file being written is not under its name): the
    // same name in the same folder.
    const std::filesystem::path pa(a), pb(b);
    const std::filesystem::path na = pa.filename(), nb = pb.filename();
    if (!na.empty() && na != "." && na != ".." && !nb.empty() && nb != "." && nb != "..") {
        if (na != nb) return false;
        struct stat fa{}, fb{};
        const std::string da = pa.parent_path().empty() ? "." : pa.parent_path().string();
        const std::string db = pb.parent_path().empty() ? "." : pb.parent_path().string();
        if (::stat(da.c_str(), &fa) == 0 && ::stat(db.c_str(), &fb) == 0)
            return SameFile(fa, fb);
    }
    std::error_code ea, eb;
    auto ca = std::filesystem::weakly_canonical(a, ea);
    auto cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// What an opened file's refusal is numbered: a link, a folder or no regular
// file at all is in the way (75), else as the open failed.
[[noreturn]] void failOpening(const std::string& path, int err) {
    fail(err == ELOOP || err == EISDIR || err == ENXIO ? 75 : OpenFailureNumber(path, err), path);
}

// A file opened to read (an Input file, a copy's source) by the rules of
// its folder; its descriptor, or raises.
int openToRead(const std::string& path) {
    const FilePlace place = PlaceFile(path);
    OpenedFile opened = OpenRegularFile(place, O_RDONLY);
    if (opened.error) failOpening(path, opened.error);
    // Another's write in place that a kill left unfinished: its earlier
    // bytes are put back before a byte is read.
    if (!place.usersOwn)
        if (const Outcome mended = MendBeforeReading(place.folder.get(), place.name); !mended.ok()) {
            throw HalfWritten(mended.error, path,
                              InFolder(std::filesystem::path(path).parent_path().string(), AsideName(place.name)));
        }
    // Left non-blocking: a regular file, the only kind taken, takes no notice.
    return opened.fd.release();
}

// A folder standing at a written file's name is in the way, named as it is:
// looked at in the folder the temporary is held in. Anything else is
// replaced whatever its own permission (its folder's is all a rename needs),
// or in a sticky folder written in place or said as its owner's.
void refuseFolderAtTarget(const TemporaryFile& temporary, const std::string& path) {
    struct stat st{};
    if (::fstatat(temporary.targetFolderFd(), temporary.targetName().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(st.st_mode))
        throw StandsInTheWay(75, path, st);
}

// Puts a written file in place of `path`, or raises why not; one that is in
// place with its folder not synced says so. The error names the file, whose
// fate it tells, also where its folder went missing.
void putInPlace(TemporaryFile& temporary, const std::string& path) {
    const FileFate placed = temporary.putInPlace();
    if (placed.whole()) return;
    const bool missing = placed.error == ENOENT || placed.error == ENOTDIR;
    throw FileFateError(missing ? OpenFailureNumber(path, ENOENT) : vb::SystemErrorNumber(placed.error), path, placed);
}

}  // namespace

FileTable::~FileTable() { discardAll(); }

int16_t FileTable::FreeFile() const {
    int16_t n = 1;
    while (files_.count(n)) ++n;
    return n;
}

FileTable::File& FileTable::find(int16_t number) {
    auto it = files_.find(number);
    if (it == files_.end()) fail(52);
    return it->second;
}

int FileTable::injected(Step step, const std::string& path) const {
    return injector_ ? injector_(step, path) : 0;
}

void FileTable::checkOpening(const std::string& path, Mode mode, int16_t number) {
    if (number < 1 || number > 511) fail(52);
    if (files_.count(number)) fail(55);
    // A file the program holds open for writing cannot be opened again, and
    // one it reads cannot be opened for writing.
    for (const auto& [n, file] : files_) {
        if ((file.mode != Mode::Input || mode != Mode::Input) &&
            sameFile(file.path, file.mode == Mode::Input, path, mode == Mode::Input))
            fail(55, path);
    }
    if (mode != Mode::Input) {
        if (int err = injected(Step::Open, path)) fail(OpenFailureNumber(path, err), path);
    }
}

void FileTable::openOutput(const std::string& path, int16_t number, Flush flush, const TemporaryMaker& make) {
    File file{nullptr, Mode::Output, path, {}, 0, flush, {}, {}};
    file.temporary = make();
    const int fd = file.temporary->duplicateFd();
    file.handle = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!file.handle) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        fail(vb::SystemErrorNumber(err), path);
    }
    // Lines and blocks go straight to the system: nothing stays behind in
    // the C library to fail again at close, and no buffer is made for it.
    std::setvbuf(file.handle, nullptr, _IONBF, 0);
    files_[number] = std::move(file);
}

void FileTable::Open(const PendingFolderHandle& folder, std::string_view name, TemporaryFile::Place place,
                     int16_t number, Flush flush) {
    const bool waiting = place == TemporaryFile::Place::Waiting;
    const std::string file(name);
    const std::string path = InFolder(waiting ? folder.pendingPath() : folder.folderPath(), file);
    checkOpening(path, Mode::Output, number);
    if (waiting) {
        // No name in a pending folder is anyone else's: a link, a pipe or an
        // empty folder there goes; what cannot be removed is named.
        // A regular file there is replaced when this one is put to wait.
        if (const int err = folder.removeNonFile(file).error; err && err != EEXIST) throw FileError::ofSystem(err, path);
    } else {
        struct stat st{};
        // A folder standing at the name is in the way, named as it is.
        if (::fstatat(folder.folderFd(), file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            throw StandsInTheWay(75, path, st);
    }
    openOutput(path, number, flush, [&] { return std::make_unique<TemporaryFile>(folder, name, place, beforeLock_); });
}

void FileTable::Open(const std::string& path, Mode mode, int16_t number, Flush flush) {
    checkOpening(path, mode, number);
    if (mode == Mode::Output) {
        openOutput(path, number, flush, [&] {
            auto temporary = std::make_unique<TemporaryFile>(path, beforeLock_);
            refuseFolderAtTarget(*temporary, path);
            return temporary;
        });
        return;
    }
    File file{nullptr, mode, path, {}, 0, Flush::EachLine, {}, {}};
    int fd = -1;
    if (mode == Mode::Append) {
        // Never through a link, and never waiting on a pipe: only a regular
        // file with no other name elsewhere (a hard link may be anyone's) is
        // added to; anything else is refused at once. One this run makes
        // takes its folder's bits: every run of a shared suite adds to it.
        bool made = false;
        OpenedFile opened = OpenOrMakeRegularFile(path, O_WRONLY | O_APPEND, made);
        if (opened.bitsNotGiven()) throw FailureOf(opened, path);
        if (opened.error) failOpening(path, opened.error);
        if (opened.st.st_nlink != 1) fail(75, path);
        fd = opened.fd.release();
    } else {
        fd = openToRead(path);
    }
    file.handle = ::fdopen(fd, mode == Mode::Append ? "ab" : "rb");
    if (!file.handle) {
        ::close(fd);
        fail(57, path);
    }
    if (mode != Mode::Input) {
        // Lines and blocks go straight to the system: nothing stays behind in
        // the C library to fail again at close, and no buffer is made for it.
        std::setvbuf(file.handle, nullptr, _IONBF, 0);
        // A held buffer grows with what is written: a short file never
        // takes the room of a full block.
        file.flush = flush;
    }
    files_[number] = std::move(file);
}

void FileTable::write(File& file, std::string_view bytes) {
    int err = injected(Step::Write, file.path);
    if (!err) {
        errno = 0;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.handle) == bytes.size();
        ok = ok && std::fflush(file.handle) == 0;
        if (!ok) {
            err = errno ? errno : EIO;
            std::clearerr(file.handle);
        }
    }
    if (err) {
        // A file that lost a line is never put in place of its target.
        if (file.mode == Mode::Output) file.failure = vb::SystemErrorNumber(err);
        fail(vb::SystemErrorNumber(err), file.path);
    }
}

void FileTable::writeBuffer(File& file) {
    struct Emptied {
        std::string& buffer;
        ~Emptied() { buffer.clear(); }
    } emptied{file.buffer};
    write(file, file.buffer);
}

void FileTable::PrintLine(int16_t number, std::string_view text) {
    File& file = find(number);
    if (file.mode == Mode::Input) fail(54);
    if (file.failure) fail(file.failure, file.path);
    if (observer_) observer_(file.path, text);
    if (file.flush == Flush::WhenFull) {
        vb::AppendWin1252(text, file.buffer);
        file.buffer += "\r\n";
        if (file.buffer.size() < kBufferSize) return;
        // The block goes out whole or is dropped: the error is reported
        // once, by this line. The buffer keeps its room for the next block.
        writeBuffer(file);
        return;
    }
    // Flushed line by line so that a failing write is the line that failed.
    std::string bytes = vb::ToWin1252(text);
    bytes += "\r\n";
    write(file, bytes);
}

bool FileTable::Eof(int16_t number) {
    File& file = find(number);
    if (file.mode != Mode::Input) return true;
    int c = std::getc(file.handle);
    if (c == EOF) return true;
    std::ungetc(c, file.handle);
    return false;
}

std::string FileTable::LineInput(int16_t number) {
    File& file = find(number);
    if (file.mode != Mode::Input) fail(54);
    int c = std::getc(file.handle);
    if (c == EOF) {
        if (std::ferror(file.handle)) fail(57);
        fail(62);
    }
    std::string bytes;
    while (c != EOF && c != '\r') {
        bytes.push_back(static_cast<char>(c));
        c = std::getc(file.handle);
    }
    if (c == '\r') {
        int next = std::getc(file.handle);
        if (next != '\n' && next != EOF) std::ungetc(next, file.handle);
    }
    if (std::ferror(file.handle)) fail(57);
    return vb::FromWin1252(bytes);
}

void FileTable::Close(int16_t number) { close(number, nullptr); }

void FileTable::Close(int16_t number, std::string& written) { close(number, &written); }

void FileTable::OpenWritten(const std::string& path, std::string bytes, int16_t number) {
    checkOpening(path, Mode::Input, number);
    File file{nullptr, Mode::Input, path, {}, 0, Flush::EachLine, {}, std::make_unique<std::string>(std::move(bytes))};
    file.handle = ::fmemopen(file.kept->data(), file.kept->size(), "rb");
    if (!file.handle) fail(7, path);
    files_[number] = std::move(file);
}

void FileTable::close(int16_t number, std::string* written) {
    auto it = files_.find(number);
    if (it == files_.end()) return;  // closing a free number does nothing, as in the language
    File file = std::move(it->second);
    files_.erase(it);
    if (file.mode == Mode::Input) {
        std::fclose(file.handle);
        return;
    }
    if (!file.buffer.empty() && !file.failure) {
        try {
            write(file, file.buffer);
        } catch (const vb::RuntimeError&) {
            // file.failure holds it for an Output file; an Append file reports below.
            if (file.mode == Mode::Append) {
                std::fclose(file.handle);
                throw;
            }
        }
    }
    int err = injected(Step::Close, file.path);
    if (std::fflush(file.handle) != 0 && !err) err = errno ? errno : EIO;
    if (std::fclose(file.handle) != 0 && !err) err = errno ? errno : EIO;
    if (file.mode == Mode::Append) {
        if (err) fail(vb::SystemErrorNumber(err), file.path);
        return;
    }
    // Read back from the file itself while it is still only the run's.
    if (written && !file.failure && !err) err = ReadBytes(file.temporary->fd(), *written).error;
    if (file.failure || err) {
        file.temporary->remove();
        fail(file.failure ? file.failure : vb::SystemErrorNumber(err), file.path);
    }
    if (injector_) file.temporary->injectFolderSyncFault([&] { return injected(Step::SyncFolder, file.path); });
    putInPlace(*file.temporary, file.path);
}

void FileTable::FlushToDisk(int16_t number) {
    File& file = find(number);
    if (file.mode == Mode::Input) return;
    if (file.failure) fail(file.failure, file.path);
    if (!file.buffer.empty()) writeBuffer(file);
    if (::fsync(fileno(file.handle)) != 0) {
        const int number57 = vb::SystemErrorNumber(errno);
        if (file.mode == Mode::Output) file.failure = number57;
        fail(number57, file.path);
    }
}

void FileTable::CloseAll() {
    while (!files_.empty()) {
        try {
            Close(files_.begin()->first);
        } catch (const vb::RuntimeError&) {
            // The file is released even when its last bytes could not be written.
        }
    }
}

void FileTable::discard(int16_t number) {
    auto it = files_.find(number);
    if (it == files_.end()) return;
    std::fclose(it->second.handle);
    // An Output file's temporary goes with it.
    files_.erase(it);
}

void FileTable::discardAll() {
    while (!files_.empty()) discard(files_.begin()->first);
}

void FileTable::FileCopy(const std::string& source, const std::string& destination) {
    copyInto(source, destination, [&] {
        auto temporary = std::make_unique<TemporaryFile>(destination, beforeLock_);
        refuseFolderAtTarget(*temporary, destination);
        return temporary;
    });
}

void FileTable::FileCopy(const std::string& source, const PendingFolderHandle& folder, std::string_view name) {
    const std::string destination = InFolder(folder.folderPath(), name);
    copyInto(source, destination, [&] {
        return std::make_unique<TemporaryFile>(folder, name, TemporaryFile::Place::InFolder, beforeLock_);
    });
}

void FileTable::copyInto(const std::string& source, const std::string& destination, const TemporaryMaker& make) {
    for (const auto& [n, file] : files_) {
        if (file.mode != Mode::Input && sameFile(file.path, false, source, true)) fail(55);
    }
    const UniqueFd in(openToRead(source));
    copyFrom([&](const Sink& sink) { return ForEachBlock(in.get(), sink).error; }, destination, make);
}

void FileTable::WriteCopy(const std::string& bytes, const PendingFolderHandle& folder, std::string_view name) {
    const std::string destination = InFolder(folder.folderPath(), name);
    // The bytes the run kept are the one block: no name is read.
    copyFrom([&](const Sink& sink) { return bytes.empty() ? 0 : sink(bytes.data(), bytes.size()); }, destination,
             [&] { return std::make_unique<TemporaryFile>(folder, name, TemporaryFile::Place::InFolder, beforeLock_); });
}

void FileTable::copyFrom(const Blocks& blocks, const std::string& destination, const TemporaryMaker& make) {
    if (int err = injected(Step::Open, destination)) fail(OpenFailureNumber(destination, err), destination);
    const std::unique_ptr<TemporaryFile> temporary = make();
    const int out = temporary->duplicateFd();
    if (out < 0) {
        const int err = errno;
        temporary->remove();
        fail(vb::SystemErrorNumber(err), destination);
    }
    int number = 0;
    const int readFailure = blocks([&](const char* block, std::size_t size) {
        if (const int err = injected(Step::Write, destination)) {
            number = vb::SystemErrorNumber(err);
            return err;
        }
        for (std::size_t done = 0; done < size;) {
            const ssize_t put = ::write(out, block + done, size - done);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                const int err = errno;
                number = vb::SystemErrorNumber(err);
                return err;
            }
            done += static_cast<std::size_t>(put);
        }
        return 0;
    });
    // A failure the sink did not number is the source's read.
    if (readFailure && !number) number = 57;
    if (!number) {
        if (int err = injected(Step::Close, destination)) number = vb::SystemErrorNumber(err);
    }
    if (::close(out) != 0 && !number) number = vb::SystemErrorNumber(errno);
    if (number) {
        temporary->remove();
        fail(number, destination);
    }
    if (injector_) temporary->injectFolderSyncFault([&] { return injected(Step::SyncFolder, destination); });
    putInPlace(*temporary, destination);
}

std::string FileTable::PathOf(int16_t number) const {
    auto it = files_.find(number);
    return it == files_.end() ? std::string() : it->second.path;
}

}  // namespace files
