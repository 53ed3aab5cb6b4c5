#include "platform/ini/profile_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/files/shared_files.h"
#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"
#include "platform/vb/win1252.h"

namespace ini::text {

namespace {

// Windows-1252 upper case of one byte: ASCII, the accented letters and the
// four pairs of 0x8A-0x9F (Š, Œ, Ž, Ÿ). The same pairs as vb::UCase.
constexpr std::array<unsigned char, 256> kUpper1252 = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0x9E] = 0x8E;
    t[0xFF] = 0x9F;
    return t;
}();

unsigned char upper1252(char c) { return kUpper1252[static_cast<unsigned char>(c)]; }

}  // namespace

FileBytes readFile(const std::string& file) { return readFile(files::PlaceFile(file)); }

FileBytes readFile(const files::FilePlace& place) {
    // Never waiting on a pipe planted in the file's place, and refusing a
    // link in a shared folder (it may be anyone's); one in the user's own
    // folder is followed among the user's own files.
    files::OpenedFile opened = files::OpenRegularFile(place);
    switch (opened.error) {
    case 0: break;
    case ENOENT:
    case ENOTDIR: return {ReadStatus::FileMissing, {}, {}, opened.error, {}};
    case EISDIR: return {ReadStatus::FileIsFolder, {}, {}, opened.error, {}};
    default: return {ReadStatus::FileUnreadable, {}, {}, opened.error, opened};
    }
    const files::UniqueFd& fd = opened.fd;
    const struct stat& st = opened.st;

    // Sized once from the file; a file that grows meanwhile (or reports no
    // size, as /proc does) is read on in chunks.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0));
    std::size_t have = 0;
    char more[4096];  // the end is found here, so a file of its stated size is never copied
    for (;;) {
        const bool full = have == bytes.size();
        ssize_t got = full ? ::read(fd.get(), more, sizeof more)
                           : ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {ReadStatus::FileUnreadable, {}, {}, errno, {}};
        }
        if (got == 0) break;
        if (full) bytes.append(more, static_cast<std::size_t>(got));
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return {ReadStatus::Found, std::move(bytes), st, 0, {}};
}

std::string_view lineEndOf(std::string_view bytes) {
    const Line first = lineAt(bytes, 0);
    std::string_view end = bytes.substr(first.stop, first.next - first.stop);
    return end.empty() ? std::string_view("\r\n") : end;
}

std::string_view trimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

bool sectionOf(std::string_view line, std::string_view& name) {
    std::string_view t = trimBlanks(line);
    if (t.size() < 2 || t.front() != '[') return false;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    name = trimBlanks(t.substr(1, close - 1));
    return true;
}

bool keyOf(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = trimBlanks(line.substr(0, eq));
    if (key.empty() || key.front() == ';') return false;
    value = line.substr(eq + 1);
    return true;
}

NameMatch::NameMatch(std::string_view name, bool utf8) : utf8_(utf8) {
    if (utf8) {
        wanted_ = vb::UCase(name);
        return;
    }
    wanted_ = vb::ToWin1252(name);
    // A character the code page lacks became "?": no name in the file is it.
    possible_ = vb::FromWin1252(wanted_) == name;
    for (char& c : wanted_) c = static_cast<char>(upper1252(c));
}

bool NameMatch::operator()(std::string_view candidate) const {
    // Upper and lower case of a letter take the same number of bytes in
    // both encodings, so a length that differs settles it without a copy.
    if (!possible_ || candidate.size() != wanted_.size()) return false;
    if (utf8_) return vb::UCase(candidate) == wanted_;
    for (std::size_t i = 0; i < candidate.size(); ++i)
        if (upper1252(candidate[i]) != static_cast<unsigned char>(wanted_[i])) return false;
    return true;
}

std::string encode(std::string_view utf8, bool fileIsUtf8) {
    return fileIsUtf8 ? std::string(utf8) : vb::ToWin1252(utf8);
}

std::string decode(std::string_view bytes, bool fileIsUtf8, std::size_t maxChars) {
    if (!fileIsUtf8) return vb::FromWin1252(bytes.substr(0, maxChars));
    // Broken sequences become U+FFFD: what leaves here is valid UTF-8.
    std::string out;
    std::size_t i = 0;
    for (std::size_t n = 0; n < maxChars && i < bytes.size(); ++n) vb::appendUtf8(vb::decodeUtf8(bytes, i), out);
    return out;
}

}  // namespace ini::text
