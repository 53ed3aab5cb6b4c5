// The floor of one receipt run, on bare SQLite and POSIX calls: the work
// the user's result needs by the shortest path. One transaction registers
// the spool row (the two greatest numbers read, the next file name added),
// three reads fetch what the receipt shows (the declaration's rows, the
// document type, the taxpayer's name), two files are written under
// temporary names, synced and renamed, and one trace line is appended.
#pragma once
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench_receipt {

// Steps one statement with text values; the first column of its first row.
inline std::string firstValue(sqlite3* db, const char* sql, std::initializer_list<const char*> values) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return out;
    int i = 0;
    for (const char* v : values) sqlite3_bind_text(st, ++i, v, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        if (out.empty() && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

inline bool writeSynced(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    ::close(fd);
    return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// 0 when the run did its work.
inline int receiptFloor(const char* database, const std::string& rptFolder, const std::string& trace) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 5000);
    int failed = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const std::string sequence =
        firstValue(db, "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ?", {"RPJ002"});
    const std::string last = firstValue(db, "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL", {});
    char name[32], next[32];
    std::snprintf(name, sizeof name, "%08ld.PRN", std::atol(last.c_str()) + 1);
    std::snprintf(next, sizeof next, "%06ld", std::atol(sequence.c_str()) + 1);
    firstValue(db,
               "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
               "VALUES ('RPJ002', ?, ?, '2001-01-01 00:00:00', 'DEMO', 6, '20511122233')",
               {next, name});
    failed |= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const std::string cab = firstValue(
        db, "SELECT * FROM CAB WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND PERIODO = ? AND Formulario = ?",
        {"20511122233", "2000", "0938"});
    const std::string type = firstValue(db, "SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?",
                                        {"044", "6"});
    const std::string taxpayer =
        firstValue(db, "SELECT Nombre FROM CONT WHERE Tip_doc_d = 6 AND Doc_id_d = ?", {"20511122233"});
    sqlite3_close(db);
    if (failed || cab.empty()) return 1;

    const std::string line = "pPos|300|1500|DOCUMENTO       : RUC  20511122233 " + taxpayer + type + "|\r\n";
    std::string positioned, plain;
    for (int i = 0; i < 12; ++i) positioned += line;
    for (int i = 0; i < 5; ++i) plain += line;
    if (!writeSynced(rptFolder + "/" + name, positioned)) return 1;
    if (!writeSynced(rptFolder + "/0938200000A00012345.PRN", plain)) return 1;
    const int fd = ::open(trace.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 1;
    const std::string traced = "SELECT * FROM CAB WHERE Tip_doc_d=6\r\n";
    const bool ok = ::write(fd, traced.data(), traced.size()) == static_cast<ssize_t>(traced.size());
    ::close(fd);
    return ok ? 0 : 1;
}

}  // namespace bench_receipt
