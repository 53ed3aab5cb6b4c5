#include "receipt/traza.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "core/app_state.h"
#include "core/report_steps.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/temporary_file.h"
#include "platform/files/file_words.h"
#include "platform/vb/win1252.h"

namespace receipt {

namespace {

const std::string kTraceFile = "Trace.txt";

// The bytes of "Trace.txt" when it is a regular file that another name
// reaches too (a hard link anyone may have made), and its look: read from
// the file opened, by the rules of its folder. False for anything else.
bool readLinkedTrace(std::string& bytes, struct stat& look) {
    const files::OpenedFile opened = files::OpenRegularFile(kTraceFile);
    if (opened.error || opened.st.st_nlink < 2) return false;
    look = opened.st;
    return files::ReadBytes(opened.fd.get(), bytes).ok();
}

// A new "Trace.txt" of the old bytes and the line put in place of the name,
// keeping the old one's bits where they may be kept (every user of the suite
// adds to it): nothing is written through the other name, which keeps the
// old bytes.
void replaceTrace(std::string bytes, const struct stat& old, std::string_view line) {
    vb::AppendWin1252(line, bytes);
    bytes += "\r\n";
    const files::FileFate fate = files::ReplaceFile(kTraceFile, bytes, &old);
    if (!fate.inPlace()) throw files::FileFateError(vb::SystemErrorNumber(fate.error), kTraceFile, fate);
}

void appendLine(std::string_view pTexto) {
    files::FileTable& files = core::app().files;
    int16_t fileNumber = files.FreeFile();
    files.Open(kTraceFile, files::FileTable::Mode::Append, fileNumber);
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

// Whether "Trace.txt" is a regular file that another name reaches too.
bool traceLinked() {
    const files::OpenedFile opened = files::OpenRegularFile(kTraceFile);
    return !opened.error && opened.st.st_nlink >= 2;
}

}  // namespace

void Traza(std::string_view pTexto) {
    try {
        appendLine(pTexto);
        return;
    } catch (const files::FileError&) {
        if (!traceLinked()) throw;
    }
    // Refused for another name reaching it: the trace goes on under its own
    // name in a file of this run's, made under the register's write lock,
    // so that no other receipt replaces it from the same old bytes and drops
    // this run's line, or this run another's. Under the lock it may be found
    // replaced already, and takes the line as any trace does.
    core::AppState& g = core::app();
    db::Transaction lock(*g.gDB);
    try {
        appendLine(pTexto);
    } catch (const files::FileError&) {
        std::string bytes;
        struct stat old{};
        if (!readLinkedTrace(bytes, old)) throw;
        if (g.reportSteps) g.reportSteps(core::ReportStep::TraceRead, kTraceFile);
        replaceTrace(std::move(bytes), old, pTexto);
    }
    lock.commit();
}

std::string TraceInTheWay() {
    // What stands at its name in the folder the run entered, opened as
    // itself (never through a link, never waited on) and looked at there.
    const files::OpenedFile found = files::OpenRegularFileAt(AT_FDCWD, kTraceFile, O_PATH);
    const mode_t mode = found.st.st_mode;
    if (mode == 0 || S_ISREG(mode)) return "";
    return "es " + files::KindOfEntry(mode) + (S_ISLNK(mode) ? ", que no se sigue" : S_ISFIFO(mode) ? ", que no se abre" : "");
}

}  // namespace receipt
