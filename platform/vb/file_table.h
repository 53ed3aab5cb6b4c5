#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace vb {

// The language's numbered sequential files: Open ... As #n, Print #n,
// Line Input #n, EOF(n), Close #n and FreeFile. Text inside the program is
// UTF-8; the files hold Windows-1252 bytes and every written line ends in
// CR LF. Failures are RuntimeErrors with the language's numbers:
// 52 bad file number, 53 file not found, 54 bad file mode, 55 file already
// open, 57 device I/O error, 61 disk full, 62 input past end of file,
// 75 path/file access error, 76 path not found.
class FileTable {
public:
    enum class Mode { Output, Append, Input };
    // When written lines reach the disk: each at once (a failing write is
    // the line that failed), or in blocks of kBufferSize bytes and at Close
    // (for long reports; a write error then comes from the line that filled
    // the block, or from Close).
    enum class Flush { EachLine, WhenFull };
    static constexpr std::size_t kBufferSize = 64 * 1024;

    FileTable() = default;
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // The lowest number from 1 that no open file holds.
    int16_t FreeFile() const;
    // Output creates the file anew (replacing one of that name), Append adds
    // to its end (creating it when absent), Input reads it. The file is not
    // locked against other processes.
    void Open(const std::string& path, Mode mode, int16_t number, Flush flush = Flush::EachLine);
    // Writes one line followed by CR LF.
    void PrintLine(int16_t number, std::string_view text);
    // Reads up to a carriage return; a line feed right after it is skipped,
    // and a last line without an ending is read too.
    std::string LineInput(int16_t number);
    bool Eof(int16_t number);
    // Writes what is still buffered and closes; 61/57 when that fails (the
    // number is free afterwards all the same).
    void Close(int16_t number);
    void CloseAll();

    bool IsOpen(int16_t number) const { return files_.count(number) != 0; }
    std::size_t OpenCount() const { return files_.size(); }
    // Path of an open file ("" when the number is free).
    std::string PathOf(int16_t number) const;

private:
    struct File {
        std::FILE* handle = nullptr;
        Mode mode = Mode::Input;
        std::string path;
        Flush flush = Flush::EachLine;
        std::string buffer;   // WhenFull: bytes not yet written
    };
    File& find(int16_t number);
    static void write(File& file, std::string_view bytes);
    std::map<int16_t, File> files_;
};

}  // namespace vb
