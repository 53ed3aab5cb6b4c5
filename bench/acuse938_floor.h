// The floor of one receipt run, on bare SQLite and POSIX calls: the work
// the user's result needs by the shortest path. One immediate transaction
// registers the spool row (the two greatest numbers read, the next file name
// added) and is committed once the positioned receipt is in place; three
// reads fetch what the receipt shows (the declaration's header row, the
// document type's name, the taxpayer's name); the four files the program
// leaves (the positioned receipt, the plain one, its text conversion and
// the text copy in TMP) are each written under a temporary name, synced and
// renamed, with the program's bytes; and the trace gets its two lines.
#pragma once
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>

namespace bench_receipt {

// The receipt the benchmark's suite holds.
inline constexpr const char* kRuc = "20511122233";
inline constexpr const char* kBase = "0938200000A00012345";

// Steps one statement with text values; column `column` of its first row.
inline std::string firstValue(sqlite3* db, const char* sql, std::initializer_list<const char*> values,
                              int column = 0, bool* failed = nullptr) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        if (failed) *failed = true;
        return out;
    }
    int i = 0;
    for (const char* v : values) sqlite3_bind_text(st, ++i, v, -1, SQLITE_STATIC);
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (first && sqlite3_column_text(st, column))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        first = false;
    }
    if (rc != SQLITE_DONE && failed) *failed = true;
    sqlite3_finalize(st);
    return out;
}

// Written under a temporary name of this process beside the target, synced,
// closed and renamed over the target.
inline bool writeSynced(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string temporary = folder + "/." + name + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temporary.c_str(), (folder + "/" + name).c_str()) == 0;
}

// 0 when the run did its work.
inline int receiptFloor(const char* database, const std::string& rptFolder, const std::string& tmpFolder,
                        const std::string& trace) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 5000);
    bool failed = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK;
    const std::string sequence =
        firstValue(db, "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ?", {"RPJ002"}, 0, &failed);
    const std::string last = firstValue(db, "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL", {}, 0, &failed);
    char name[32], next[32], stamp[32];
    std::snprintf(name, sizeof name, "%08ld.PRN", std::atol(last.c_str()) + 1);
    std::snprintf(next, sizeof next, "%06ld", std::atol(sequence.c_str()) + 1);
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &t);
    firstValue(db,
               "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
               "VALUES ('RPJ002', ?, ?, ?, 'DEMO', 6, ?)",
               {next, name, stamp, kRuc}, 0, &failed);
    const std::string amount = firstValue(
        db, "SELECT efectivo FROM CAB WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND PERIODO = ? AND Formulario = ?",
        {kRuc, "2000", "0938"}, 0, &failed);
    const std::string type =
        firstValue(db, "SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?", {"044", "6"}, 0, &failed);
    const std::string taxpayer =
        firstValue(db, "SELECT Nombre FROM CONT WHERE Tip_doc_d = 6 AND Doc_id_d = ?", {kRuc}, 0, &failed);
    if (failed || amount.empty()) {
        sqlite3_close(db);
        return 1;
    }

    char date[16], time[16];
    std::strftime(date, sizeof date, "%d/%m/%Y", &t);
    std::strftime(time, sizeof time, "%H:%M:%S", &t);
    std::string docType = type.size() > 31 ? type.substr(31, 12) : "RUC";
    docType.erase(0, docType.find_first_not_of(' '));
    docType.erase(docType.find_last_not_of(' ') + 1);
    const std::string body[] = {
        "DOCUMENTO       : " + (docType.empty() ? std::string("RUC") : docType) + "  " + kRuc,
        std::string("RAZON SOCIAL    : ") + taxpayer,
        "FORMULARIO      : 0938-VXD Renta Anual 2000",
        "PERIODO         : 2000",
        "FORMA DE PAGO   : EFECTIVO",
        "IMPORTE A PAGAR : S/. 1,500,000",
        std::string("NC 00012345  Fec.Generaci\xF3n: ") + date};
    const int ys[] = {1500, 1750, 2000, 2250, 2500, 2750, 4000};
    std::string positioned =
        "<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n<!Orientacion!>V<!/Orientacion!>\r\n"
        "<!Color!>&H80000005&<!/Color!>\r\n";
    positioned += std::string("pPos|300|350|") + date + "|True|10|0|\r\n";
    positioned += std::string("pPos|300|600|") + time + "|True|10|0|\r\n";
    positioned += "pPos|4000|850|CONSTANCIA DE PRESENTACION|True|10|0|\r\n";
    std::string plain;
    for (int i = 0; i < 7; ++i) {
        positioned += "pPos|300|" + std::to_string(ys[i]) + "|" + body[i] + "|False|10|0|\r\n";
        // The plain receipt's captions are one character narrower.
        std::string line = body[i];
        if (i < 6) line.erase(15, 1);
        if (i == 6) plain += " \r\n";
        plain += line + "\r\n";
    }

    bool ok = writeSynced(rptFolder, name, positioned);
    ok = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    sqlite3_close(db);
    ok = ok && writeSynced(rptFolder, std::string(kBase) + ".PRN", plain);
    ok = ok && writeSynced(rptFolder, std::string(kBase) + ".txt", plain);
    ok = ok && writeSynced(tmpFolder, std::string(kBase) + ".TXT", plain);
    if (!ok) return 1;
    const int fd = ::open(trace.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
    const std::string line =
        std::string("SELECT * FROM CAB WHERE Tip_doc_d= 6 AND Doc_id_d='") + kRuc +
        "'  AND PERIODO='2000' AND Formulario='0938'\r\n";
    const std::string traced = line + line;
    ok = ::write(fd, traced.data(), traced.size()) == static_cast<ssize_t>(traced.size());
    ok = ::close(fd) == 0 && ok;
    return ok ? 0 : 1;
}

}  // namespace bench_receipt
