// The annex pages of the box-103, 105 and 150 assistants.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/field_text.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "printout/annex_rows.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "printout/reporte_anexos.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

// kRowMask formats each stored box value into aMonto, kSumMask turns it into an ungrouped whole
// number for Val to add, and kAmountMask formats what is finally printed.
constexpr const char* kRowMask = "#,###,###,##0";
constexpr const char* kSumMask = "#########0";
constexpr const char* kAmountMask = "###,###,###,##0";

// One section: its boxes, title and total label.
struct Section {
    // Inclusive box range; a box minus first indexes aMonto, so last minus first must stay below
    // 26.
    int first;
    int last;
    const char* title;
    const char* total;
    std::span<const AnnexRow> (*rows)();
};

// Boxes 520 to 545 are 26 boxes, which fill aMonto exactly.
const Section kAdditions{520, 545,
                         "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta"
                         " Imponible)",
                         "TOTAL ADICIONES", additionRows};
const Section kDeductions{546, 552,
                           "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la"
                           " Renta Imponible)",
                           "TOTAL DEDUCCIONES", deductionRows};
const Section kInvestments{553, 554,
                           "III.-  ASISTENTE DE LA CASILLA 150 (Inversiones en Sector Agrario y/o"
                           " Amazonía)",
                           "TOTAL CASILLA 150", investmentRows};

// Section I breaks its page after this row.
constexpr std::size_t kLastRowOfFirstPage = 19;

// The working state of one call, fresh each time.
class Annexes1 {
public:
    // The cursor starts on the page after the last declaration page.
    Annexes1(PageOutput& out, PrintJob& job)
        : job_(job), c_(out, job, Pos16(job.iUltimaHoja) + 1) {}

    void run() {
        dSuma1 = read(kAdditions);
        draw(kAdditions, dSuma1);
        c_.down(540);

        dSuma1 = 0;
        dSuma2 = read(kDeductions);
        draw(kDeductions, dSuma2);
        c_.down(540);

        dSuma2 = read(kInvestments);
        draw(kInvestments, dSuma2);
    }

private:
    // Reads the section's rows into aMonto (emptied first) and returns
    // their total; the rows are read whole before anything is drawn.
    double read(const Section& s) {
        // Cleared so that a box without a row prints empty rather than a value from the previous
        // section.
        aMonto.fill("");
        double sum = 0;
        // The flag and gCorrel go into the key, and the same flag chooses HDET over DET below.
        const auto key = job_.declarationKey(core::RucText::Trimmed)
                             .sendingIf(job_.bGl_recti, job_.gCorrel);
        db::Params queryValues = key.values();
        // The two bounds follow the key's values, matching the two placeholders after key.where().
        queryValues.emplace_back(s.first);
        queryValues.emplace_back(s.last);
        std::string sql = std::string(job_.bGl_recti ? "SELECT * FROM HDET" : "SELECT * FROM DET") +
                          key.where() + " AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ? ORDER BY Casilla";
        for (db::Recordset rs = job_.query(std::move(sql), queryValues); !rs.eof(); rs.moveNext()) {
            // For example, Casilla "547" in section II gives slot 1; a box outside the section
            // raises run-time error 9.
            const int slot = vb::CInt(vb::Val(rs["Casilla"].text())) - s.first;
            if (slot < 0 || slot >= static_cast<int>(aMonto.size())) throw vb::RuntimeError(9);
            const std::string value = core::FieldText(rs["i_valor"]);
            aMonto[static_cast<std::size_t>(slot)] = vb::Format(value, kRowMask);
            // Each value is added as the whole number kSumMask shows, so the printed total is
            // built from rounded amounts.
            sum += vb::Val(vb::Format(value, kSumMask));
        }
        return sum;
    }

    void draw(const Section& s, double sum) {
        c_.text(300, 0, s.title, true, 9);
        c_.frame(150, 0, 11000, 270);
        c_.down(270);

        const auto rows = s.rows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const AnnexRow& row = rows[r];
            int n = 0;
            for (const char* line : row.lines) {
                if (!line) break;
                c_.text(300, 270 * n, line);
                ++n;
            }
            // A row is never less than two lines high, even with a one-line label.
            const int h = std::max(270 * n, 540);
            c_.frame(150, 0, 11000, h);
            // Each row's box must lie within its section, or this index leaves aMonto.
            const std::string& shown = aMonto[static_cast<std::size_t>(row.box - s.first)];
            c_.text(9000, 0, amount(shown));
            c_.frame(8900, 0, 11000, h);
            if (&s == &kAdditions && r + 1 == kLastRowOfFirstPage) {
                c_.iPagina = Pos16(job_.iUltimaHoja) + 2;
                c_.top();
                c_.newPage();
            } else {
                c_.down(h);
            }
        }

        c_.text(300, 0, s.total);
        c_.frame(150, 0, 11000, 540);
        // The total printed is the sum of the rows that were read, not a stored box.
        c_.text(9000, 0, amount(vb::CStr(sum)));
        c_.frame(8900, 0, 11000, 540);
    }

    std::string amount(const std::string& text) {
        return job_.util().AlineaDerecha(vb::Format(text, kAmountMask), 16);
    }

    PrintJob& job_;
    PageCursor c_;
    std::array<std::string, 26> aMonto{};
    double dSuma1 = 0;
    double dSuma2 = 0;
};

}  // namespace

// A fresh Annexes1 on each call, so aMonto and the sums never carry over between calls.
void ReporteAnexos1(PageOutput& out, PrintJob& job) { Annexes1(out, job).run(); }

}  // namespace printout
