// The floor of one receipt run, on bare SQLite and POSIX calls: all the work
// the receipt's result requires, by the shortest path. It takes the
// single-instance lock, reads the four keys of the INI file in the Windows
// folder and makes the system folder the current one, cuts the fixed-column
// argument, and opens the database. One immediate transaction first settles
// what a killed run left in the report folder's pending folder (a waiting
// report whose row exists is put in place, one without is removed, and so
// are temporaries no writer holds), then registers the spool row (the two
// greatest numbers read, the next file name added, its number's run
// cleared); the positioned pass
// appends its query to the trace, reads the declaration's header rows and,
// for each, the document type's and the taxpayer's names, and the positioned
// receipt waits, synced with its pending folder, until the row is committed,
// then is put in place and its folder synced. The plain pass reads the
// same rows for the plain receipt before the commit, and its lines are
// committed with the row (table ReceiptFiles, read first for what a killed
// run left, and cleared of them once the three plain files are in place, in
// a commit of its own); the plain receipt already at its name is read for
// the document it names. The conversion reads the plain receipt
// back and writes its text file, and the copy reads that back into TMP,
// whose pending folder is cleared of dead temporaries at the start. Each of
// those files is written under a temporary name in its folder's pending
// folder, held locked, synced and renamed over its target, and the folder
// synced. Texts from the database are
// written in Windows-1252 with the files' markers in them made blanks. The
// bytes are the program's.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

namespace bench_receipt {

// The receipt the benchmark's suite holds.
inline constexpr const char* kRuc = "20511122233";
inline constexpr const char* kBase = "0938200000A00012345";
// The program's argument for it.
inline constexpr const char* kArgument = "0620511122233    0938200000A00012345";

inline std::string trimmed(const std::string& s) {
    const std::size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// Characters [from, from + n) of `s`, as far as it reaches.
inline std::string cut(const std::string& s, std::size_t from, std::size_t n) {
    return from >= s.size() ? std::string() : s.substr(from, n);
}

// One statement with text values; each row to `row`.
template <class Row>
bool eachRow(sqlite3* db, const char* sql, std::initializer_list<std::string> values, Row&& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    int i = 0;
    for (const std::string& v : values) sqlite3_bind_text(st, ++i, v.c_str(), static_cast<int>(v.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

inline std::string column(sqlite3_stmt* st, int c, bool* null = nullptr) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    if (null) *null = t == nullptr;
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, c))) : std::string();
}

// The first column of the first row; "" when none.
inline std::string firstValue(sqlite3* db, const char* sql, std::initializer_list<std::string> values,
                              bool* failed) {
    std::string out;
    bool first = true;
    if (!eachRow(db, sql, values, [&](sqlite3_stmt* st) {
            if (first) out = column(st, 0);
            first = false;
        }))
        *failed = true;
    return out;
}

inline std::string pendingOf(const std::string& folder) { return folder + "/.pending"; }

// The temporary name of this process for `name`: ".<name>.<pid>.tmp".
inline std::string temporaryName(const std::string& name) {
    return "." + name + "." + std::to_string(::getpid()) + ".tmp";
}

// Has the system keep a folder's names.
inline bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Makes `folder`'s pending folder when missing, syncs it into `folder`
// (another run may have made it and not synced it yet) and removes the
// temporaries in it that no writer holds locked; the other regular files in
// it are returned.
inline std::vector<std::string> preparePending(const std::string& folder) {
    std::vector<std::string> waiting;
    const std::string pending = pendingOf(folder);
    ::mkdir(pending.c_str(), 0777);
    syncFolder(folder);
    const int fd = ::open(pending.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return waiting;
    alignas(8) char buffer[4096];
    ssize_t got;
    while ((got = ::getdents64(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < got;) {
            dirent64 entry;
            std::memcpy(&entry, buffer + at, offsetof(dirent64, d_name));
            const char* name = buffer + at + offsetof(dirent64, d_name);
            at += entry.d_reclen;
            if (entry.d_type != DT_REG) continue;
            if (name[0] != '.') {
                waiting.emplace_back(name);
            } else if (std::strlen(name) > 5 && std::strcmp(name + std::strlen(name) - 4, ".tmp") == 0) {
                const int held = ::openat(fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0) ::unlinkat(fd, name, 0);
                if (held >= 0) ::close(held);
            }
        }
    }
    ::close(fd);
    return waiting;
}

inline bool writeAll(int fd, const std::string& bytes) {
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// Written under a temporary name of this process in the folder's pending
// folder, held locked while written, synced, renamed over the target, and
// the folder synced.
inline bool writeSynced(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string temporary = pendingOf(folder) + "/" + temporaryName(name);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ok && ::fsync(fd) == 0 && std::rename(temporary.c_str(), (folder + "/" + name).c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    ok = ::close(fd) == 0 && ok;
    return ok && syncFolder(folder);
}

// A numbered report written, synced, into the pending folder under its own
// name, where it waits for its row.
inline bool writeWaiting(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = pendingOf(folder) + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes) && syncFolder(pendingOf(folder));
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// A waiting report put in place; one that another run moved first is there.
inline bool putInPlace(const std::string& folder, const std::string& name) {
    const std::string target = folder + "/" + name;
    struct stat st {};
    return (std::rename((pendingOf(folder) + "/" + name).c_str(), target.c_str()) == 0 && syncFolder(folder)) ||
           (errno == ENOENT && ::stat(target.c_str(), &st) == 0);
}

// A text from the database as the files hold it: Windows-1252 (a character
// it lacks as "?"), its line breaks and field separators as blanks when
// `separators`, and a marker's opening "<!" blanked.
inline std::string fileText(const std::string& text, bool separators) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += (c == '\r' || c == '\n' || (separators && c == '|')) ? ' ' : static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
            out += '?';
        }
    }
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '<' && out[i + 1] == '!') out[i] = ' ';
    return out;
}

// A whole file's bytes; false when it cannot be read.
inline bool readWhole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    bytes.resize(ok ? static_cast<std::size_t>(st.st_size) : 0);
    ok = ok && ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && ok;
}

// One line appended to the trace file in the current folder.
inline bool appendTrace(const std::string& line) {
    const int fd = ::open("Trace.txt", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string bytes = line + "\r\n";
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && ok;
}

// The INI file's values of `keys` in section Options ("" when absent): the
// first line of each key counts, names match without regard to case.
inline std::vector<std::string> readIni(const std::string& path, std::initializer_list<const char*> keys) {
    std::vector<std::string> values(keys.size());
    std::string bytes;
    if (!readWhole(path, bytes)) return values;
    std::vector<bool> found(keys.size());
    bool inSection = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = trimmed(bytes.substr(at, end - at));
        at = end + 1;
        if (!line.empty() && line.front() == '[') {
            inSection = strcasecmp(line.c_str(), "[Options]") == 0;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos) continue;
        const std::string name = trimmed(line.substr(0, equals));
        std::size_t i = 0;
        for (const char* key : keys) {
            if (!found[i] && strcasecmp(name.c_str(), key) == 0) {
                values[i] = trimmed(line.substr(equals + 1)).substr(0, 254), found[i] = true;
            }
            ++i;
        }
    }
    return values;
}

// An amount grouped by thousands; "0" stays "0", any other zero is empty.
inline std::string amountText(const std::string& value) {
    const std::string t = trimmed(value);
    if (t == "0") return "0";
    const double n = std::round(std::atof(t.c_str()));
    if (n == 0) return "";
    std::string digits = std::to_string(static_cast<long long>(std::fabs(n)));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return (n < 0 ? "-" : "") + digits;
}

// The header row's columns the receipt shows.
struct Header {
    std::string efectivo, cheque, bank, chequeNumber, rectifica;
    bool efectivoNull = false, chequeNull = false;
};

// The body lines of one receipt, caption padded to `width` before ": ",
// each with its place on the page.
inline std::vector<std::pair<int, std::string>> bodyLines(sqlite3* db, const Header& h, int type,
                                                         const std::string& number, const std::string& form,
                                                         const std::string& period, std::size_t width,
                                                         bool* failed) {
    const auto label = [width](const char* caption) {
        std::string s = caption;
        s.resize(width, ' ');
        return s + ": ";
    };
    std::string docType = "RUC";
    eachRow(db, "SELECT Funcion FROM PARAM WHERE Numero = '044' AND Argumento = ?", {std::to_string(type)},
            [&](sqlite3_stmt* st) { docType = trimmed(cut(column(st, 0), 31, 12)); });
    const std::string taxpayer =
        trimmed(firstValue(db, "SELECT Nombre FROM CONT WHERE Tip_doc_d = ? AND Doc_id_d = ?",
                           {std::to_string(type), number}, failed));
    const std::string shownPeriod =
        cut(period, 4, 2) == "00" ? cut(period, 0, 4) : cut(period, 4, 2) + "/" + cut(period, 0, 4);
    std::vector<std::pair<int, std::string>> lines{{1500, label("DOCUMENTO") + docType + "  " + number},
                                                   {1750, label("RAZON SOCIAL") + taxpayer},
                                                   {2000, label("FORMULARIO") + form + "-VXD Renta Anual 2000"},
                                                   {2250, label("PERIODO") + shownPeriod}};
    const std::string amount = label("IMPORTE A PAGAR") + "S/. ";
    const bool cash = !h.efectivoNull && !trimmed(h.efectivo).empty();
    const bool cheque = !h.chequeNull && !trimmed(h.cheque).empty();
    if (cash) {
        lines.push_back({2500, label("FORMA DE PAGO") + "EFECTIVO"});
        lines.push_back({2750, amount + amountText(h.efectivo)});
    }
    if (cheque) {
        std::string bankName;
        eachRow(db, "SELECT Funcion FROM PARAM WHERE Numero = '004' AND Argumento = ?", {trimmed(h.bank)},
                [&](sqlite3_stmt* st) { bankName = trimmed(column(st, 0)); });
        lines.push_back({2500, label("FORMA DE PAGO") + "CHEQUE"});
        lines.push_back({2750, label("BANCO") + trimmed(h.bank) + " - " + bankName});
        lines.push_back({3000, label("NUMERO CHEQUE") + trimmed(h.chequeNumber)});
        lines.push_back({3250, amount + amountText(h.cheque)});
    }
    if (!h.efectivoNull && !h.chequeNull && !cash && !cheque) {
        lines.push_back({2500, label("FORMA DE PAGO") + "EFECTIVO"});
        lines.push_back({2750, amount + amountText(h.efectivo)});
    }
    if (std::atof(h.rectifica.c_str()) != 0) lines.push_back({3500, label("RECTIFICA A") + h.rectifica});
    return lines;
}

// The single-instance lock: a file of this user's runtime folder, held
// until `fd` is closed. -1 when another copy holds it or it cannot be made.
inline int takeLock() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime || ::stat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return -1;
    const std::string path = std::string(runtime) + "/acuse938_floor.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// 0 when the run did its work.
inline int receiptFloor(const std::string& argument) {
    const int lock = takeLock();
    if (lock < 0) return 3;
    struct Release {
        int fd;
        ~Release() { ::close(fd); }
    } release{lock};

    const char* windows = std::getenv("WINDIR");
    const std::vector<std::string> ini = readIni(std::string(windows ? windows : "") + "/QZ512.INI",
                                                 {"SysPath", "DBPath", "DBName", "SysUser"});
    const std::string& sysPath = ini[0];
    if (sysPath.empty() || ::chdir(sysPath.c_str()) != 0) return 1;
    const std::string rpt = sysPath + "RPT", tmp = sysPath + "TMP";
    preparePending(tmp);
    const std::string typeText = cut(argument, 0, 2), number = cut(argument, 2, 15), form = cut(argument, 17, 4),
                      period = cut(argument, 21, 6), character = cut(argument, 27, 1),
                      receiptNumber = cut(argument, 28, 8);
    const std::string base = form + period + character + receiptNumber;
    const int type = std::atoi(typeText.c_str());
    const std::string key = trimmed(number), queryPeriod = cut(period, 4, 2) == "00" ? cut(period, 0, 4) : period;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2((ini[1] + ini[2]).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    // The commit synced into the database's folder, as the receipt's is.
    sqlite3_exec(db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr);
    // Registered receipts whose plain files a killed run left unwritten
    // (none here), and the plain receipt of this number read for the
    // document it names.
    bool failed = !eachRow(db,
                           "SELECT ReceiptFiles.Archivo FROM ReceiptFiles JOIN SPOOL ON SPOOL.Archivo = "
                           "ReceiptFiles.Archivo",
                           {}, [](sqlite3_stmt*) {});
    std::string earlier;
    readWhole(rpt + "/" + base + ".PRN", earlier);
    if (!earlier.empty() && earlier.find(key) == std::string::npos) return 1;
    failed = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK || failed;
    for (const std::string& waiting : preparePending(rpt)) {
        bool registered = false;
        if (waiting.size() > 8 && waiting[8] == '.')
            eachRow(db, "SELECT 1 FROM SPOOL WHERE substr(Archivo, 1, 8) = ? LIMIT 1", {waiting.substr(0, 8)},
                    [&](sqlite3_stmt*) { registered = true; });
        if (registered)
            putInPlace(rpt, waiting);
        else
            ::unlink((pendingOf(rpt) + "/" + waiting).c_str());
    }
    const std::string sequence =
        firstValue(db, "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = 'RPJ002'", {}, &failed);
    const std::string last = firstValue(db, "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL", {}, &failed);
    char name[32], next[32], stamp[32], date[16], clock[16];
    std::snprintf(name, sizeof name, "%08ld.PRN", std::atol(last.c_str()) + 1);
    std::snprintf(next, sizeof next, "%06ld", std::atol(sequence.c_str()) + 1);
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &t);
    std::strftime(date, sizeof date, "%d/%m/%Y", &t);
    std::strftime(clock, sizeof clock, "%H:%M:%S", &t);
    firstValue(db,
               "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
               "VALUES ('RPJ002', ?, ?, ?, ?, ?, ?)",
               {next, name, stamp, ini[3], std::to_string(type), number}, &failed);
    // No earlier report's run of this number stays.
    firstValue(db, "DELETE FROM ReportRuns WHERE Archivo = ?", {name}, &failed);

    // The header rows of the declaration, as each pass reads them.
    const std::string traced = std::string("SELECT * FROM CAB WHERE Tip_doc_d= ") + std::to_string(type) +
                               " AND Doc_id_d='" + key + "'  AND PERIODO='" + queryPeriod + "' AND Formulario='" +
                               form + "'";
    const auto headers = [&] {
        std::vector<Header> rows;
        failed = !appendTrace(traced) || failed;
        failed = !eachRow(db,
                          "SELECT efectivo, cheque, bcolibrad, nrocheque, rectifica FROM CAB WHERE Tip_doc_d = ?"
                          " AND Doc_id_d = ? AND PERIODO = ? AND Formulario = ?",
                          {std::to_string(type), key, queryPeriod, form},
                          [&](sqlite3_stmt* st) {
                              Header h;
                              h.efectivo = column(st, 0, &h.efectivoNull);
                              h.cheque = column(st, 1, &h.chequeNull);
                              h.bank = column(st, 2), h.chequeNumber = column(st, 3), h.rectifica = column(st, 4);
                              rows.push_back(std::move(h));
                          }) ||
                 failed;
        return rows;
    };

    // The positioned receipt: one receipt per header row.
    std::string positioned;
    const std::vector<Header> rows = headers();
    for (const Header& h : rows) {
        positioned +=
            "<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n<!Orientacion!>V<!/Orientacion!>\r\n"
            "<!Color!>&H80000005&<!/Color!>\r\n";
        positioned += std::string("pPos|300|350|") + date + "|True|10|0|\r\n";
        positioned += std::string("pPos|300|600|") + clock + "|True|10|0|\r\n";
        positioned += "pPos|4000|850|CONSTANCIA DE PRESENTACION|True|10|0|\r\n";
        for (const auto& [y, line] : bodyLines(db, h, type, key, form, period, 16, &failed))
            positioned += "pPos|300|" + std::to_string(y) + "|" + fileText(line, true) + "|False|10|0|\r\n";
        positioned += "pPos|300|4000|NC " + receiptNumber + "  Fec.Generaci\xF3n: " + date + "|False|10|0|\r\n";
    }
    bool ok = !failed && !rows.empty() && writeWaiting(rpt, name, positioned);

    // The plain receipt: the first header row, a blank line and NC, its
    // lines committed with the row.
    std::string plain;
    const std::vector<Header> again = headers();
    if (!again.empty()) {
        for (const auto& line : bodyLines(db, again.front(), type, key, form, period, 15, &failed))
            plain += fileText(line.second, false) + "\r\n";
        plain += " \r\nNC " + receiptNumber + "  Fec.Generaci\xF3n: " + date + "\r\n";
    }
    firstValue(db, "INSERT OR REPLACE INTO ReceiptFiles (Archivo, Constancia, Lineas) VALUES (?, ?, ?)",
               {name, base + ".PRN", plain}, &failed);
    ok = ok && !failed;
    const bool committed = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && !committed) ::unlink((pendingOf(rpt) + "/" + name).c_str());
    ok = ok && committed && putInPlace(rpt, name);
    ok = ok && !failed && !again.empty() && writeSynced(rpt, base + ".PRN", plain);

    // The conversion reads the plain receipt back: tag lines dropped, a page
    // break marked, an empty or blank line written as one blank.
    std::string report, text;
    ok = ok && readWhole(rpt + "/" + base + ".PRN", report);
    bool newPage = false;
    for (std::size_t at = 0; ok && at < report.size();) {
        std::size_t end = report.find('\r', at);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(at, end - at);
        at = end + 1;
        if (at < report.size() && report[at] == '\n') ++at;
        if (const std::size_t tag = line.find("<!"); tag != std::string::npos) {
            if (line.compare(tag, 6, "<!np!>") == 0) newPage = true;
            continue;
        }
        if (newPage) text += "\x0F\r\n", newPage = false;
        text += (line.find_first_not_of(' ') == std::string::npos ? std::string(" ") : line) + "\r\n";
    }
    ok = ok && writeSynced(rpt, base.substr(0, base.find('.')) + ".txt", text);

    // The copy reads the text file back into TMP.
    std::string copy;
    ok = ok && readWhole(rpt + "/" + base.substr(0, base.find('.')) + ".txt", copy);
    ok = ok && writeSynced(tmp, base + ".TXT", copy);
    // Its files in place, the plain lines go.
    if (ok) firstValue(db, "DELETE FROM ReceiptFiles WHERE Archivo = ?", {name}, &failed);
    sqlite3_close(db);
    return ok && !failed ? 0 : 1;
}

}  // namespace bench_receipt
