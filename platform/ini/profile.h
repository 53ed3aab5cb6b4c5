#pragma once
#include <string>
#include <string_view>

namespace ini {

// Private-profile INI files as the suite shares them: Windows-1252 bytes,
// CR LF line ends, "[Section]" headers and "Key=Value" lines. Sections and
// keys are matched without regard to case. Texts cross this interface as
// UTF-8.

// Longest value a read gives back, in characters; the rest is cut.
inline constexpr std::size_t kMaxValue = 254;

// The value of a key exactly as it stands after "=" (blanks kept: callers
// trim where they need to), cut at kMaxValue characters. An absent file,
// section or key gives `fallback`.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, const std::string& file);

// Writes "Key=Value" into the section: the key's line is replaced where it
// exists, added at the end of its section otherwise, and the section is
// added at the end of the file when absent. Every other line keeps its
// bytes. The file is replaced whole (written aside, then renamed), so a
// failure leaves the old file as it was. Line breaks in the value are
// dropped, since they would make lines of their own. False when the file
// cannot be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& file);

// The "Windows folder" where the suite keeps its INI file: $WINDIR, else
// ${XDG_CONFIG_HOME:-$HOME/.config}/velmora.
std::string WindowsFolder();

// A file named without a folder, in the Windows folder.
std::string InWindowsFolder(std::string_view fileName);

}  // namespace ini
