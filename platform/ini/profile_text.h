#pragma once
// The bytes of an INI file and the walk over its lines, shared by reading
// and writing. Nothing here splits the file into per-line copies: a line is
// a range of the one buffer the file was read into.
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ini/profile.h"
#include "platform/files/shared_files.h"

namespace ini::text {

// The whole file read once, or why it could not be.
struct FileBytes {
    ReadStatus status;  // Found when read; FileMissing, FileUnreadable or FileIsFolder
    std::string bytes;
    struct stat look{};  // the file read, as it was opened
    int error = 0;       // why it could not be read: the errno
    files::Outcome refused;  // ELOOP: the link not followed (linkRefused)
};

// Reads a regular file whole, by the rules of its folder
// (platform/files/shared_files.h). Anything else (a folder, a device, a pipe)
// is not read, so a planted pipe can neither block nor feed it endlessly.
FileBytes readFile(const files::FilePlace& place);
FileBytes readFile(const std::string& file);

// A UTF-8 byte-order mark at the start says the file is UTF-8; without one
// it is Windows-1252, as the suite writes it.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline bool startsWithBom(std::string_view bytes) { return bytes.substr(0, 3) == kUtf8Bom; }

// One line: its bytes are [start, stop), its line end [stop, next).
// CR LF, LF and a lone CR each end a line.
struct Line {
    std::size_t start, stop, next;
};

// The line that begins at `from`.
inline Line lineAt(std::string_view bytes, std::size_t from) {
    std::size_t stop = from;
    const std::size_t n = bytes.size();
    while (stop < n && bytes[stop] != '\n' && bytes[stop] != '\r') ++stop;
    std::size_t next = stop;
    if (next < n) {
        if (bytes[next] == '\r' && next + 1 < n && bytes[next + 1] == '\n') next += 2;
        else next += 1;
    }
    return {from, stop, next};
}

// The file's own line end, from its first line; CR LF when it has none.
std::string_view lineEndOf(std::string_view bytes);

std::string_view trimBlanks(std::string_view s);

// The name between "[" and "]" when the line is a section header.
bool sectionOf(std::string_view line, std::string_view& name);

// The key before "=" (trimmed) and the value after it, when the line is a
// key line; a key starting with ";" is a comment.
bool keyOf(std::string_view line, std::string_view& key, std::string_view& value);

// Compares names in the file's own encoding without regard to case, with no
// copy per line: the wanted name is encoded and upper-cased once.
class NameMatch {
public:
    NameMatch(std::string_view name, bool utf8);
    bool operator()(std::string_view candidate) const;

private:
    bool utf8_;
    bool possible_ = true;  // false when the name has characters the file cannot hold
    std::string wanted_;
};

// A name or value in the file's encoding, from UTF-8.
std::string encode(std::string_view utf8, bool fileIsUtf8);
// A value of the file as UTF-8: at most `maxChars` characters.
std::string decode(std::string_view bytes, bool fileIsUtf8, std::size_t maxChars);

}  // namespace ini::text
