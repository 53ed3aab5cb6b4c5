/*
 * Reads the start of a plain receipt already standing at a path and compares the document number
 * on its DOCUMENTO line with the one given, so that a receipt of another document is reported
 * instead of replaced. Head gathers the raw bytes, which are converted from Windows-1252, split
 * into lines, and matched against the label the plain receipt writes.
 */
#include "receipt/other_declaration.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/shared_files.h"
#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"
#include "receipt/body.h"

namespace receipt {

namespace {

// A plain receipt is a few hundred bytes; its DOCUMENTO line comes first.
constexpr std::size_t kLargestRead = 64 * 1024;

std::string Head(int fd) {
    std::string bytes;
    char buffer[4096];
    // Reading stops at end of file, on an error other than EINTR, or once at least kLargestRead
    // bytes are held, which can overshoot it by less than one buffer.
    while (bytes.size() < kLargestRead) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace

std::string OtherDeclaration(const std::string& plainPath, std::string_view pNumDoc) {
    const files::OpenedFile file = files::OpenRegularFile(plainPath, O_RDONLY);
    if (file.error) return "";
    const std::string text = vb::FromWin1252(Head(file.fd.get()));
    // "DOCUMENTO      : RUC  20511122233": the type's name, two blanks and
    // the number, as the plain receipt writes it.
    const std::string label = Label(kBodyRows[0], Destination::Plain);
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.starts_with(label)) continue;
        const std::string value = line.substr(label.size());
        // For "RUC  20511122233" the last double blank splits off "20511122233"; a value with no
        // double blank is taken whole as the number.
        const std::size_t split = value.rfind("  ");
        const std::string number = vb::Trim(split == std::string::npos ? value : value.substr(split + 2));
        // Only the first line starting with the label decides; any later one is never looked at.
        return number == vb::Trim(pNumDoc) ? "" : vb::Trim(value);
    }
    return "";
}

}  // namespace receipt
