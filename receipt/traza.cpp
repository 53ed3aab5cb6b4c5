#include "receipt/traza.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/app_state.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/temporary_file.h"
#include "platform/vb/unique_fd.h"
#include "platform/vb/win1252.h"

namespace receipt {

namespace {

const std::string kTraceFile = "Trace.txt";

// The bytes of "Trace.txt" when it is a regular file that another name
// reaches too (a hard link anyone may have made), and its read and write
// bits: read from the file opened, never through a link. False for
// anything else.
bool readLinkedTrace(std::string& bytes, mode_t& bits) {
    const vb::UniqueFd fd(::open(kTraceFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st{};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) return false;
    bits = st.st_mode & 0666;
    return vb::ReadBytes(fd.get(), bytes) == 0;
}

// A new "Trace.txt" of the old bytes and the line, with the old one's bits
// (every user of the suite adds to it), put in place of the name: nothing is
// written through the other name, which keeps the old bytes.
void replaceTrace(std::string bytes, mode_t bits, std::string_view line) {
    vb::TemporaryFile file(kTraceFile);
    if (::fchmod(file.fd(), bits) != 0) throw vb::FileError::ofSystem(errno, kTraceFile);
    vb::AppendWin1252(line, bytes);
    bytes += "\r\n";
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file.fd(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw vb::FileError::ofSystem(errno, kTraceFile);
        written += static_cast<std::size_t>(n);
    }
    const vb::FileFate fate = file.putInPlace();
    if (!fate.inPlace()) throw vb::FileFateError(vb::SystemErrorNumber(fate.error), kTraceFile, fate);
}

void appendLine(std::string_view pTexto) {
    vb::FileTable& files = core::app().files;
    int16_t fileNumber = files.FreeFile();
    files.Open(kTraceFile, vb::FileTable::Mode::Append, fileNumber);
    try {
        files.PrintLine(fileNumber, pTexto);
    } catch (const vb::RuntimeError&) {
        // The trace file is released before the failure goes on up.
        try {
            files.Close(fileNumber);
        } catch (const vb::RuntimeError&) {
        }
        throw;
    }
    files.Close(fileNumber);
}

}  // namespace

void Traza(std::string_view pTexto) {
    try {
        appendLine(pTexto);
    } catch (const vb::FileError&) {
        // Refused for another name reaching it: the trace goes on under its
        // own name in a file of this run's.
        std::string bytes;
        mode_t bits = 0;
        if (!readLinkedTrace(bytes, bits)) throw;
        replaceTrace(std::move(bytes), bits, pTexto);
    }
}

std::string TraceInTheWay() {
    struct stat st{};
    if (::lstat(kTraceFile.c_str(), &st) != 0) return "";
    if (S_ISLNK(st.st_mode)) return "es un enlace simbólico, que no se sigue";
    if (S_ISFIFO(st.st_mode)) return "es una tubería con nombre, que no se abre";
    if (S_ISDIR(st.st_mode)) return "es una carpeta";
    if (!S_ISREG(st.st_mode)) return "no es un archivo común";
    return "";
}

}  // namespace receipt
