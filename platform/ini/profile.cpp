#include "platform/ini/profile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ini/profile_text.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/file_words.h"

namespace ini {

namespace {

using text::Line;
using text::lineAt;

// Where a file being written lies, how it was, the sync fault tests
// inject, and what is told of the write.
struct Target {
    const files::FilePlace& place;
    const struct stat* old;  // the file replaced, as it was read; null for a new file
    const files::FolderSyncFault& folderSyncFault;
    WriteOutcome& said;
};

// Writes the pieces as the whole new file, keeping the permission bits and
// group of the file they replace where they may be kept; 0 or the errno of
// the failure, with whose file or folder kept it where that is known. A
// file whose folder could not be kept on the disk is not said saved: a
// power loss may take the change back.
int replaceFile(const Target& target, std::initializer_list<std::string_view> pieces) {
    std::string bytes;
    for (std::string_view piece : pieces) bytes += piece;
    const files::FileFate fate = files::ReplaceFile(target.place, bytes, target.old, target.folderSyncFault);
    target.said.fate = fate;
    return fate.kind == files::FileFate::Kind::Placed ? 0 : (fate.error ? fate.error : EIO);
}

}  // namespace

std::vector<ReadResult> ReadProfileStrings(std::string_view section, std::initializer_list<std::string_view> keys,
                                           const std::string& file) {
    text::FileBytes f = text::readFile(file);
    if (f.status != ReadStatus::Found)
        return std::vector<ReadResult>(keys.size(), ReadResult{f.status, {}, f.error, f.refused});
    std::vector<ReadResult> results(keys.size(), ReadResult{ReadStatus::KeyMissing, {}, 0, {}});
    const std::string_view bytes = f.bytes;
    const bool utf8 = text::startsWithBom(bytes);
    const text::NameMatch isSection(section, utf8);
    std::vector<text::NameMatch> isKey;
    isKey.reserve(keys.size());
    for (std::string_view key : keys) isKey.emplace_back(key, utf8);

    std::size_t missing = keys.size();
    bool inSection = false;
    std::size_t at = utf8 ? text::kUtf8Bom.size() : 0;
    while (at < bytes.size() && missing > 0) {
        // Runs of line ends are skipped at once: a file of blank lines costs
        // a scan of its bytes and nothing per line.
        if (bytes[at] == '\n' || bytes[at] == '\r') {
            ++at;
            continue;
        }
        const Line line = lineAt(bytes, at);
        at = line.next;
        const std::string_view content = bytes.substr(line.start, line.stop - line.start);
        std::string_view name, value;
        if (text::sectionOf(content, name)) {
            inSection = isSection(name);
        } else if (inSection && text::keyOf(content, name, value)) {
            // The first line of a key is the one that counts.
            for (std::size_t i = 0; i < isKey.size(); ++i) {
                if (results[i].status == ReadStatus::Found || !isKey[i](name)) continue;
                results[i] = {ReadStatus::Found, text::decode(value, utf8, kMaxValue), 0, {}};
                --missing;
            }
        }
    }
    return results;
}

ReadResult ReadProfileString(std::string_view section, std::string_view key, const std::string& file) {
    return std::move(ReadProfileStrings(section, {key}, file).front());
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, const std::string& file) {
    ReadResult r = ReadProfileString(section, key, file);
    return r.status == ReadStatus::Found ? std::move(r.value) : std::string(fallback);
}

namespace {

int writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                       const files::FilePlace& place, const files::FolderSyncFault& folderSyncFault, WriteOutcome& said) {
    text::FileBytes f = text::readFile(place);
    // Only a missing file starts anew: one that cannot be read is kept.
    if (f.status == ReadStatus::FileMissing) f.bytes.clear();
    else if (f.status != ReadStatus::Found) {
        said.refused = f.refused;
        return f.error ? f.error : EACCES;
    }
    const Target file{place, f.status == ReadStatus::Found ? &f.look : nullptr, folderSyncFault, said};
    const std::string_view bytes = f.bytes;
    const bool utf8 = text::startsWithBom(bytes);

    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n') clean += c;
    const std::string newLine = text::encode(key, utf8) + "=" + text::encode(clean, utf8);
    // Lines written anew take the file's own line end; CR LF for a new file.
    const std::string_view eol = text::lineEndOf(bytes.substr(utf8 ? text::kUtf8Bom.size() : 0));
    const text::NameMatch isSection(section, utf8), isKey(key, utf8);

    bool inSection = false, sectionFound = false;
    std::size_t insertAt = 0;  // after the section's last non-blank line
    std::size_t at = utf8 ? text::kUtf8Bom.size() : 0;
    while (at < bytes.size()) {
        const Line line = lineAt(bytes, at);
        at = line.next;
        const std::string_view content = bytes.substr(line.start, line.stop - line.start);
        std::string_view name, old;
        if (text::sectionOf(content, name)) {
            if (inSection) break;
            inSection = isSection(name);
            if (inSection) {
                sectionFound = true;
                insertAt = line.next;
            }
            continue;
        }
        if (!inSection) continue;
        if (!text::trimBlanks(content).empty()) insertAt = line.next;
        if (text::keyOf(content, name, old) && isKey(name)) {
            const bool last = line.next == line.stop;
            // A key that already reads so is left as it is: the program
            // writes its settings at every start.
            if (!last && content == newLine) return 0;
            // The key's line is replaced; the rest keeps its bytes.
            return replaceFile(file, {bytes.substr(0, line.start), newLine, last ? eol : std::string_view(),
                                      bytes.substr(line.stop)});
        }
    }
    // A last line without its line end gets one before anything is added.
    const bool open = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' &&
                      bytes.size() > (utf8 ? text::kUtf8Bom.size() : 0);
    const std::string_view fix = open ? eol : std::string_view();
    if (sectionFound) {
        if (insertAt == bytes.size())
            return replaceFile(file, {bytes, fix, newLine, eol});
        return replaceFile(file, {bytes.substr(0, insertAt), newLine, eol, bytes.substr(insertAt), fix});
    }
    const std::string header = "[" + text::encode(section, utf8) + "]";
    return replaceFile(file, {bytes, fix, header, eol, newLine, eol});
}

}  // namespace

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& file, WriteOutcome* outcome,
                               const files::FolderSyncFault& folderSyncFault) {
    // Decided once: the file read is the file replaced.
    const files::FilePlace place = files::PlaceFile(file);
    WriteOutcome said;
    said.written = place.path;
    said.cause = writeProfileString(section, key, value, place, folderSyncFault, said);
    const bool written = said.cause == 0;
    if (outcome) *outcome = std::move(said);
    return written;
}

std::string DescribeWriteFailure(const WriteOutcome& outcome) {
    if (outcome.refused.linkRefused()) return files::DescribeRefusedLink(outcome.refused);
    const std::string cause = vb::DescribeError(files::FileError::ofSystem(outcome.cause, outcome.written));
    // Whose file or folder kept it: the one to ask.
    if (const std::string refusal = files::FileRefusalText(outcome.fate); !refusal.empty())
        return cause + " (" + refusal + ")";
    return cause;
}

std::string WindowsFolder() { return files::UsersOwnFolder(); }

std::string InWindowsFolder(std::string_view fileName) {
    std::string folder = WindowsFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + std::string(fileName);
}

}  // namespace ini
