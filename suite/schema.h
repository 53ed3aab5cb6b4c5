#pragma once
#include <string>
#include <vector>

namespace db { class Database; }

namespace suite {

// The tables of the suite's database, as the suite creates them. The
// declaration tables and HDET keep exactly their column order with cNumero
// last (the record control number reads them by position); CONT keeps
// Doc_id_d second and Nombre fourth (the taxpayer list reads them so).
//
// Storage: texts compare without regard to case (COLLATE NOCASE); 16-bit
// and long integers are INTEGER; doubles REAL; fixed-point amounts
// ("CURRENCY TEXT") their exact decimal text, "1.0455"; dates ISO text,
// "2001-03-15" and "2001-03-15 10:20:30".
struct SchemaColumn {
    const char* name;
    const char* type;  // "TEXT", "INTEGER", "REAL", "CURRENCY TEXT", "DATE TEXT", "DATETIME TEXT"
};

struct SchemaTable {
    const char* name;
    std::vector<SchemaColumn> columns;
    // Columns of the row's key, indexed; unique where one key has one row.
    std::vector<const char*> key;
    bool uniqueKey;
};

const std::vector<SchemaTable>& SuiteTables();

// The statements that create one table and its index.
std::string TableStatements(const SchemaTable& table);

// Creates every table and index in a database that has none of them.
void CreateSchema(db::Database& db);

// What the report register needs beside table SPOOL, made where missing
// when a program opens the database: the indexes that numbering a report
// file searches (the greatest sequence of a report code, the greatest file
// number), so that its cost does not grow with the reports kept, and table
// ReportRuns, which holds the run that registered a report whose copies wait
// outside the report folder (core/pending_reports.h), and table
// ReceiptFiles, which holds a registered receipt's plain lines until its
// plain files are in place (receipt/plain_receipt.h). No statement of the
// suite's own sees them, so a database with or without them reads and writes
// the same.
const std::string& ReportRegisterStatements();

}  // namespace suite
