#pragma once
// What a suite's report folders and its register SPOOL say of each other:
// the files under a final report name ("00000012.PRN" in the report
// folder, "00000012.pdf" or "00000012-2.pdf" in the PDF folder) whose number
// has no row, the rows whose files are missing, and what waits in the
// folders' pending folders. For the kill harnesses.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/db/database.h"
#include "platform/files/file_table.h"

namespace report_register {

namespace fs = std::filesystem;

struct State {
    int filesWithoutRow = 0;
    int rowsWithoutFile = 0;
    int waiting = 0;       // files in a pending folder, numbered or temporary
    int waitingReports = 0;  // of those, whole files named by a report number
    int notWhole = 0;      // files of rows that are not whole
    std::string problem;   // the first file or row found wrong
};

// The eight-digit number of a final report name, "" for any other name.
inline std::string numberOf(const std::string& name, const std::string& extension) {
    if (name.size() < 8 + extension.size() || !name.ends_with(extension)) return "";
    for (int i = 0; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return "";
    const std::string rest = name.substr(8, name.size() - 8 - extension.size());
    if (!rest.empty() && (rest.size() < 2 || rest[0] != '-' || rest.find_first_not_of("0123456789", 1) != std::string::npos))
        return "";
    if (!rest.empty() && extension == ".PRN") return "";  // a spool file has its number only
    return name.substr(0, 8);
}

inline std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline bool wholePdf(const fs::path& file) {
    const std::string all = bytesOf(file);
    return all.starts_with("%PDF") && all.find("%%EOF", all.size() > 32 ? all.size() - 32 : 0) != std::string::npos;
}

// `codRep` is the report code whose rows must have their files; `pdf` the
// PDF folder ("" when the reports have no PDF copies); `firstLine` what a
// whole spool file of that code starts with.
inline State inspect(db::Database& db, const fs::path& rpt, const fs::path& pdf, const std::string& codRep,
                     const std::string& firstLine) {
    State s;
    auto note = [&s](const std::string& what) {
        if (s.problem.empty()) s.problem = what;
    };
    std::set<std::string> numbers;
    const db::Recordset all = db.query("SELECT Archivo FROM SPOOL");
    for (const auto& row : all.rows()) numbers.insert(row.at(0).text().substr(0, 8));
    std::set<std::string> pdfNumbers;
    for (const fs::path& folder : {rpt, pdf}) {
        if (folder.empty()) continue;
        const std::string extension = folder == rpt ? ".PRN" : ".pdf";
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            const std::string number = numberOf(name, extension);
            if (number.empty()) continue;
            if (folder == pdf) {
                pdfNumbers.insert(number);
                if (!wholePdf(e.path())) ++s.notWhole, note("a PDF not whole: " + name);
            }
            if (!numbers.count(number)) ++s.filesWithoutRow, note("a file without its row: " + name);
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(files::PendingFolder(folder.string()), ec)) {
            ++s.waiting;
            if (!e.path().filename().string().starts_with(".")) ++s.waitingReports;
        }
    }
    const db::Recordset ofCode = db.query("SELECT Archivo FROM SPOOL WHERE CodRep = ?", {codRep});
    for (const auto& row : ofCode.rows()) {
        const std::string name = row.at(0).text();
        const fs::path file = rpt / name;
        if (!fs::exists(file)) {
            ++s.rowsWithoutFile, note("a row without its file: " + name);
            continue;
        }
        const std::string all = bytesOf(file);
        if (!all.starts_with(firstLine) || !all.ends_with("\r\n")) ++s.notWhole, note("a spool file not whole: " + name);
        if (!pdf.empty() && !pdfNumbers.count(name.substr(0, 8)))
            ++s.rowsWithoutFile, note("a row without its PDF: " + name);
    }
    return s;
}

}  // namespace report_register
