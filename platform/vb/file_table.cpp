#include "platform/vb/file_table.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/vb/runtime_error.h"
#include "platform/vb/win1252.h"

namespace vb {

namespace {

[[noreturn]] void fail(int number) {
    switch (number) {
    case 52: case 53: case 54: case 55: case 61: case 62: case 75: case 76:
        throw RuntimeError(number);
    default: throw RuntimeError(57);
    }
}

// The run-time number of a failed open, told apart by what is missing.
int openFailure(const std::string& path, int err) {
    if (err == ENOENT || err == ENOTDIR) {
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return 76;
        return 53;
    }
    if (err == ENOSPC) return 61;
    return 75;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

FileTable::~FileTable() { CloseAll(); }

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

void FileTable::Open(const std::string& path, Mode mode, int16_t number, Flush flush) {
    if (number < 1 || number > 511) fail(52);
    if (files_.count(number)) fail(55);
    // A file the program holds open for writing cannot be opened again, and
    // one it reads cannot be opened for writing.
    for (const auto& [n, file] : files_) {
        if ((file.mode != Mode::Input || mode != Mode::Input) && sameFile(file.path, path)) fail(55);
    }
    if (mode != Mode::Input) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) fail(75);
    }
    const char* how = mode == Mode::Output ? "wb" : mode == Mode::Append ? "ab" : "rb";
    errno = 0;
    std::FILE* handle = std::fopen(path.c_str(), how);
    if (!handle) fail(openFailure(path, errno));
    if (mode == Mode::Input) {
        struct stat st{};
        if (::fstat(fileno(handle), &st) != 0 || S_ISDIR(st.st_mode)) {
            std::fclose(handle);
            fail(75);
        }
    }
    File file{handle, mode, path, mode == Mode::Input ? Flush::EachLine : flush, {}};
    if (file.flush == Flush::WhenFull) {
        // The blocks go straight to the system: nothing stays behind in the
        // C library to fail again at close.
        std::setvbuf(handle, nullptr, _IONBF, 0);
        file.buffer.reserve(kBufferSize + 256);
    }
    files_[number] = std::move(file);
}

void FileTable::write(File& file, std::string_view bytes) {
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.handle) == bytes.size();
    ok = ok && std::fflush(file.handle) == 0;
    if (!ok) {
        int err = errno;
        std::clearerr(file.handle);
        fail(err == ENOSPC ? 61 : 57);
    }
}

void FileTable::PrintLine(int16_t number, std::string_view text) {
    File& file = find(number);
    if (file.mode == Mode::Input) fail(54);
    if (file.flush == Flush::WhenFull) {
        AppendWin1252(text, file.buffer);
        file.buffer += "\r\n";
        if (file.buffer.size() < kBufferSize) return;
        // The block goes out whole or is dropped: the error is reported
        // once, by this line, and later lines do not repeat it.
        std::string block;
        block.swap(file.buffer);
        file.buffer.reserve(kBufferSize + 256);
        write(file, block);
        return;
    }
    // Flushed line by line so that a failing write is the line that failed.
    std::string bytes = ToWin1252(text);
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
    return FromWin1252(bytes);
}

void FileTable::Close(int16_t number) {
    auto it = files_.find(number);
    if (it == files_.end()) return;  // closing a free number does nothing, as in the language
    File file = std::move(it->second);
    files_.erase(it);
    int failure = 0;
    if (!file.buffer.empty()) {
        try {
            write(file, file.buffer);
        } catch (const RuntimeError& e) {
            failure = e.number;
        }
    }
    errno = 0;
    if (std::fclose(file.handle) != 0 && failure == 0) failure = errno == ENOSPC ? 61 : 57;
    if (failure) fail(failure);
}

void FileTable::CloseAll() {
    while (!files_.empty()) {
        try {
            Close(files_.begin()->first);
        } catch (const RuntimeError&) {
            // The file is released even when its last bytes could not be written.
        }
    }
}

std::string FileTable::PathOf(int16_t number) const {
    auto it = files_.find(number);
    return it == files_.end() ? std::string() : it->second.path;
}

}  // namespace vb
