#pragma once
#include <span>
#include <string>

namespace printout {

class PrintJob;

namespace page4 {

// How a row of page 4 is drawn; every row is one band 270 twips high.
enum class RowKind {
    Head,         // head at 300, frame 150-11000
    DoubleHead,   // head whose frame is 540 high, enclosing the column heads
    ColumnHeads,  // "RUC" at 7000 (frame 6000-8500), "MONTO" at 9500 (8500-11000)
    Answer,       // label, value at 9000 in 8900-11000
    Box,          // label, box number at 8550 in 8500-8900, value at 9000
    Name,         // label, value at 8950 in 8900-11000, no box number
    Description,  // label, the location description at 6700, no value frame
    Total,        // label framed to 6000, box number, amount cell
    Beneficiary,  // label to 6000, RUC box and value, amount box and cell
};

// The value text of a row and how it becomes its cell.
enum class Rule {
    None,
    YesNo,        // "SI" for exactly "1", else "NO"
    Domicile,     // "DOMICILIADO" for exactly "1", else "NO DOMICILIADO"
    BlankYesNo,   // " " for "", "SI" for "1", else "NO"
    Zone,         // " " for "", "ZONA 1" for "0", else "ZONA 2"
    Date,         // "yyyymmdd" as "dd/mm/yyyy"
    Stored,       // the stored text, unformatted
    ZoneCode,     // at least two digits ("07")
    Amount,       // the amount cell of the box
};

// Where a value comes from: box `box` of aCasilla, or a copy the
// declaration query keeps in a field of its own.
struct Source {
    int box = 0;
    std::string PrintJob::*field = nullptr;
};

struct Row {
    RowKind kind;
    const char* text = "";      // label or head
    bool bold = false;
    int size = 0;               // points; 0 is the body size iTamaLetra
    const char* number = "";    // box number at 8550
    Source source{};            // value at 9000 (8950 on name rows)
    Rule rule = Rule::None;
    const char* rucNumber = ""; // beneficiary rows: RUC box number at 6050
    int rucBox = 0;             // and its stored value at 6500
};

// Section 5, its title first, and section 6, its title first.
std::span<const Row> identification();
std::span<const Row> complementary();

// The stored text a row's value is made of.
const std::string& sourceText(const PrintJob& job, const Source& s);
// Box n's stored text right-aligned in 16 characters.
std::string storedCell(PrintJob& job, int n);
// The cell a row draws at 9000 (or 8950): its value text right-aligned in
// 16 characters, or the amount cell.
std::string valueCell(PrintJob& job, const Row& r);
// The cell of the description row: the names of box 812's location code,
// right-aligned in 40 characters; 40 blanks for a blank code.
std::string descriptionCell(PrintJob& job);

}  // namespace page4
}  // namespace printout
