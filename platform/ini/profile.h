#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/shared_files.h"

namespace ini {

// Private-profile INI files as the suite shares them: Windows-1252 bytes,
// CR LF line ends, "[Section]" headers and "Key=Value" lines. Sections and
// keys are matched without regard to case. Texts cross this interface as
// UTF-8. A file edited by hand may also end its lines with LF or a lone CR,
// and may start with a UTF-8 byte-order mark, which makes it a UTF-8 file.

// Longest value a read gives back, in characters; the rest is cut.
inline constexpr std::size_t kMaxValue = 254;

// What reading one key found.
enum class ReadStatus {
    Found,           // the key is there (its value may be empty)
    KeyMissing,      // the file was read; the section or the key is not in it
    FileMissing,     // no file of that name
    FileUnreadable,  // the file is there but cannot be read (permissions, I/O, not a file)
    FileIsFolder,    // a folder stands where the file should be
};

struct ReadResult {
    ReadStatus status;
    std::string value;  // as GetPrivateProfileString gives it; "" unless Found
    int error = 0;      // FileUnreadable: the errno of the read
    files::Outcome refused;  // FileUnreadable for a link not followed (linkRefused): which, and where it leads
};

// One key read: the file is read once, whole, and walked line by line
// without a copy per line.
ReadResult ReadProfileString(std::string_view section, std::string_view key, const std::string& file);

// Several keys of one section from one read of the file, in the order asked.
std::vector<ReadResult> ReadProfileStrings(std::string_view section, std::initializer_list<std::string_view> keys,
                                           const std::string& file);

// The value of a key exactly as it stands after "=" (blanks kept: callers
// trim where they need to), cut at kMaxValue characters. An absent file,
// section or key gives `fallback`.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, const std::string& file);

// Writes "Key=Value" into the section: the key's line is replaced where it
// exists, added at the end of its section otherwise, and the section is
// added at the end of the file when absent. Every other line keeps its
// bytes. The file is replaced whole (written aside under a fresh name, then
// renamed), so a failure leaves the old file as it was. Line breaks in the
// value are dropped, since they would make lines of their own. A UTF-8 file
// gets the line in UTF-8. The file is kept on the disk (with its folder)
// before this returns, and keeps its permission bits and group where the
// user owns it (platform/files/shared_files.h: ReplaceFile); a link to it in
// the user's own folder is followed among the user's own files, and the
// file it names is the one read and written. Where the file lies is decided
// once, for the read and the write alike.
// False when the file cannot be written or kept on the disk, and when it
// exists but cannot be read (it is left alone rather than replaced by its
// one new line).
struct WriteOutcome {
    int cause = 0;            // 0 when written and kept, else the errno
    std::string written;      // the file written (or meant): the one a followed link names
    files::Outcome refused;  // the link not followed (linkRefused), where that is the cause
    // The whole fate of the replace, for the words of why it was kept:
    // whose file a sticky folder kept from this user (keptByOwner), or
    // whose own folder the new file could not be left to (NotLeftToOwner).
    files::FileFate fate = files::FileFate::lost(0);
};
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& file, WriteOutcome* outcome = nullptr,
                               const files::FolderSyncFault& folderSyncFault = {});

// Why a write failed, in the user's words: the link refused, or the
// system's cause.
std::string DescribeWriteFailure(const WriteOutcome& outcome);

// The "Windows folder" where the suite keeps its INI file: $WINDIR, else
// ${XDG_CONFIG_HOME:-$HOME/.config}/velmora.
std::string WindowsFolder();

// A file named without a folder, in the Windows folder.
std::string InWindowsFolder(std::string_view fileName);

}  // namespace ini
