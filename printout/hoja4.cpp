// Page 4: identification and complementary information, drawn row by row
// from the tables of page4_rows.cpp.
#include "printout/hoja4.h"

#include <cstdint>
#include <string>

#include "printout/page4_rows.h"
#include "printout/page_cursor.h"

namespace printout {

namespace {

using page4::Row;
using page4::RowKind;

constexpr int16_t kPage = 3;

// Every row is one band: texts at the text line, frames from the frame
// top, 50 twips above it, to 270 below the frame top.
void label(PageCursor& c, const Row& r, int to = 11000) {
    c.text(300, 0, r.text, r.bold, static_cast<int16_t>(r.size));
    c.frame(150, 0, to, 270);
}
// A head; the two-row head's frame also holds the column heads below.
void head(PageCursor& c, const Row& r, int height) {
    c.text(300, 0, r.text, r.bold, static_cast<int16_t>(r.size));
    c.frame(150, 0, 11000, height);
}
void number(PageCursor& c, const char* n) {
    c.text(8550, 0, n);
    c.frame(8500, 0, 8900, 270);
}
// Label and value; the value cell is made only once the label is drawn.
void value(PageCursor& c, const Row& r, int x) {
    label(c, r);
    c.text(x, 0, page4::valueCell(c.job, r));
    c.frame(8900, 0, 11000, 270);
}
void box(PageCursor& c, const Row& r, int labelEnd) {
    label(c, r, labelEnd);
    number(c, r.number);
    c.text(9000, 0, page4::valueCell(c.job, r));
    c.frame(8900, 0, 11000, 270);
}

const Step kColumnHeads[] = {
    textAt(7000, 0, "RUC"),
    frameAt(6000, 0, 8500, 270),
    textAt(9500, 0, "MONTO"),
    frameAt(8500, 0, 11000, 270),
};

void row(PageCursor& c, const Row& r) {
    switch (r.kind) {
        case RowKind::Head: head(c, r, 270); break;
        case RowKind::DoubleHead: head(c, r, 540); break;
        case RowKind::ColumnHeads: c.draw(kColumnHeads); break;
        case RowKind::Answer: value(c, r, 9000); break;
        case RowKind::Name: value(c, r, 8950); break;
        case RowKind::Box: box(c, r, 11000); break;
        case RowKind::Total: box(c, r, 6000); break;
        case RowKind::Description: {
            // The lookups come before the row's first command.
            std::string cell = page4::descriptionCell(c.job);
            label(c, r);
            c.text(6700, 0, std::move(cell));
            break;
        }
        case RowKind::Beneficiary:
            label(c, r, 6000);
            c.text(6050, 0, r.rucNumber);
            c.frame(6000, 0, 6400, 270);
            c.text(6500, 0, page4::storedCell(c.job, r.rucBox));
            c.frame(6400, 0, 8500, 270);
            number(c, r.number);
            c.text(9000, 0, page4::valueCell(c.job, r));
            c.frame(8900, 0, 11000, 270);
            break;
    }
}

}  // namespace

void pHoja4(PageOutput& out, PrintJob& job) {
    PageCursor c(out, job, kPage);
    c.newPage();
    for (const Row& r : page4::identification()) {
        row(c, r);
        c.down(270);
    }
    // Section 6 goes on below on the same page; nothing follows its last row.
    const auto rows = page4::complementary();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        row(c, rows[i]);
        if (i + 1 < rows.size()) c.down(270);
    }
}

}  // namespace printout
