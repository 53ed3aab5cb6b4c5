#include "platform/ini/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"

namespace ini {

namespace {

// One line of the file: its bytes without the line end.
struct Line {
    std::string bytes;
    std::string end;  // "\r\n", "\n" or "" on a last line without one
};

std::optional<std::vector<Line>> readLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        std::size_t stop = nl;
        std::string end = "\n";
        if (stop > start && text[stop - 1] == '\r') {
            --stop;
            end = "\r\n";
        }
        lines.push_back({text.substr(start, stop - start), end});
        start = nl + 1;
    }
    return lines;
}

std::string trimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

bool sameText(std::string_view a, std::string_view b) {
    return vb::UCase(a) == vb::UCase(b);
}

// The section a header line opens, if the line is one.
std::optional<std::string> sectionOf(const std::string& bytes) {
    std::string t = trimBlanks(bytes);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trimBlanks(vb::FromWin1252(t.substr(1, close - 1)));
}

struct KeyLine {
    std::string key;
    std::string value;
};

std::optional<KeyLine> keyOf(const std::string& bytes) {
    auto eq = bytes.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string key = trimBlanks(vb::FromWin1252(bytes.substr(0, eq)));
    if (key.empty() || key[0] == ';') return std::nullopt;
    return KeyLine{key, bytes.substr(eq + 1)};
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, const std::string& file) {
    auto lines = readLines(file);
    if (!lines) return std::string(fallback);
    bool inSection = false;
    for (const auto& line : *lines) {
        if (auto s = sectionOf(line.bytes)) {
            inSection = sameText(*s, section);
            continue;
        }
        if (!inSection) continue;
        auto k = keyOf(line.bytes);
        if (k && sameText(k->key, key)) {
            std::string bytes = k->value.substr(0, kMaxValue);
            return vb::FromWin1252(bytes);
        }
    }
    return std::string(fallback);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& file) {
    std::string clean;
    for (char c : value)
        if (c != '\r' && c != '\n') clean += c;
    std::string newLine = vb::ToWin1252(key) + "=" + vb::ToWin1252(clean);

    std::vector<Line> lines = readLines(file).value_or(std::vector<Line>{});
    // Lines written anew take the file's own line end; CR LF for a new file.
    std::string eol = "\r\n";
    if (!lines.empty() && lines.front().end == "\n") eol = "\n";

    bool inSection = false, sectionFound = false, done = false;
    std::size_t lastOfSection = 0;  // index after the section's last non-blank line
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = sectionOf(lines[i].bytes)) {
            if (inSection) break;
            inSection = sameText(*s, section);
            if (inSection) {
                sectionFound = true;
                lastOfSection = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (!trimBlanks(lines[i].bytes).empty()) lastOfSection = i + 1;
        auto k = keyOf(lines[i].bytes);
        if (k && sameText(k->key, key)) {
            lines[i].bytes = newLine;
            if (lines[i].end.empty()) lines[i].end = eol;
            done = true;
        }
    }
    if (!done) {
        if (!lines.empty() && lines.back().end.empty()) lines.back().end = eol;
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastOfSection), Line{newLine, eol});
        } else {
            lines.push_back({"[" + vb::ToWin1252(section) + "]", eol});
            lines.push_back({newLine, eol});
        }
    }

    std::string temp = file + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const auto& line : lines) out << line.bytes << line.end;
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string WindowsFolder() {
    if (const char* w = std::getenv("WINDIR"); w && *w) return w;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/velmora";
}

std::string InWindowsFolder(std::string_view fileName) {
    std::string folder = WindowsFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + std::string(fileName);
}

}  // namespace ini
