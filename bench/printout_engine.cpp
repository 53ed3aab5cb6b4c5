// The print-out engine beside the floor of its work: the twelve-page stream
// printed (the report registered, each command drawn on the printer, here a
// PDF file as the program's printer makes it, and its line in the spool
// file, the document ended, the file put in place and its row committed)
// against the same work on bare SQLite, POSIX calls and a bare QPainter on
// the same kind of printer, and the file alone; the stream drawn into the
// preview's twelve pages; and the preview's whole load (count, query, page
// run) over a small database. After each print its file and SPOOL row are
// taken away, untimed, so that every run meets the same register. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so
// that product and floors share the machine's load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "bench/printout_environment.h"
#include "bench/printout_painting.h"
#include "platform/draw/display_list.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/units.h"
#include "bench/printout_stream.h"
#include "core/app_state.h"
#include "suite/schema.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/draw/surface.h"
#include "tests/support/test_platform.h"
#include "platform/files/file_table.h"
#include "platform/vb/win1252.h"
#include "printout/frm_v_previa.h"

namespace {

namespace cmd = printout::cmd;

using bench_printout::Environment;
using bench_printout::environment;

const std::vector<printout::Command>& stream() {
    static const std::vector<printout::Command> f = bench_printout::Stream();
    return f;
}

// The spool file's lines of the stream, as the engine writes them.
std::vector<std::string> streamLines() {
    Environment& e = environment();
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    v->pImpritext(cmd::Cabecera(4));
    const std::string targetFile = bench_printout::keptSpoolPath(e.appState.files.PathOf(v->iArchivo));
    for (const auto& c : stream()) v->pImpritext(c);
    v->pImpritext(cmd::Fin());
    std::vector<std::string> out;
    {
        files::FileTable t;
        t.Open(targetFile, files::FileTable::Mode::Input, 1);
        while (!t.Eof(1)) out.push_back(t.LineInput(1));
    }
    e.restore();
    return out;
}

// A PDF printer as the program makes one when asked to print to a file.
std::unique_ptr<QPrinter> pdfPrinter(const std::string& file) {
    bench_printout::app();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(QString::fromStdString(file));
    return printer;
}

// The whole print of the stream, as the preview's run prints it: the
// header command registers the report, each command is drawn and written,
// the printer's document is ended and the end command puts the file in place.
void printStream(printout::frmVPrevia& v) {
    v.pImpritext(cmd::Cabecera(4));
    for (const auto& c : stream()) v.pImpritext(c);
    environment().testPlatform.printer().endDoc();
    v.pImpritext(cmd::Fin());
}

// What the print draws: every call the printer receives, in order.
const draw::DisplayList& printedDrawing() {
    static const draw::DisplayList drawing = [] {
        Environment& e = environment();
        draw::DisplayList d;
        e.testPlatform.drawing = &d;
        {
            auto v = e.topWindow();
            v->sDestino = "IMPRIMIR";
            printStream(*v);
        }
        e.testPlatform.drawing = nullptr;
        e.restore();
        return d;
    }();
    return drawing;
}

// The print as the user waits for it: the report registered (its SPOOL
// row added and its file opened), the stream's commands drawn on the
// printer and written, the document ended, and the file synced, put in
// place and its row committed.
void BM_PrintedStream(benchmark::State& state) {
    Environment& e = environment();
    std::unique_ptr<QPrinter> printer = pdfPrinter(e.dir + "/product.pdf");
    qtui::PainterSurface surface(*printer);
    e.testPlatform.drawing = &surface;
    auto v = e.topWindow();
    v->sDestino = "IMPRIMIR";
    for (auto _ : state) {
        printStream(*v);
        state.PauseTiming();
        e.restore();
        state.ResumeTiming();
    }
    e.testPlatform.drawing = nullptr;
    state.counters["comandos"] = static_cast<double>(stream().size());
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(e.dir + "/product.pdf"));
}
BENCHMARK(BM_PrintedStream)->Unit(benchmark::kMillisecond);

// The spool file's bytes, as the engine writes them.
const std::string& streamBytes() {
    static const std::string everything = [] {
        std::string t;
        for (const auto& l : streamLines()) t += vb::ToWin1252(l) + "\r\n";
        return t;
    }();
    return everything;
}

// The file as the engine puts it in place: created under a temporary name
// of its own beside the target, written, synced, closed and renamed.
bool writeInPlace(const std::string& filePath, const std::string& bytes, int lines) {
    const std::string tempPath = filePath + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    if (lines <= 1) {
        ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    } else {
        // In blocks of the engine's size.
        for (std::size_t from = 0; ok && from < bytes.size(); from += files::FileTable::kBufferSize) {
            const std::size_t n = std::min(files::FileTable::kBufferSize, bytes.size() - from);
            ok = ::write(fd, bytes.data() + from, n) == static_cast<ssize_t>(n);
        }
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(tempPath.c_str(), filePath.c_str()) == 0;
}

// Floor of the file alone: the same bytes in one write, synced, under a
// temporary name and renamed, as the engine puts its file in place.
void BM_FloorOneWrite(benchmark::State& state) {
    Environment& e = environment();
    const std::string& everything = streamBytes();
    const std::string filePath = e.dir + "/RPT/piso1.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        e.restore();
        state.ResumeTiming();
        if (!writeInPlace(filePath, everything, 1)) {
            state.SkipWithError("the floor's file was not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(everything.size());
}
BENCHMARK(BM_FloorOneWrite)->Unit(benchmark::kMillisecond);

// One statement on bare SQLite with text values; the first column of its
// first row ("" when none).
std::string firstValue(sqlite3* h, const char* sql, std::initializer_list<const char*> values) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) return "?";
    int i = 0;
    for (const char* v : values) sqlite3_bind_text(st, ++i, v, -1, SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (out.empty() && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? out : "?";
}

// The drawing of a print by a bare QPainter on `printer`: the same texts,
// lines and boxes in the same fonts, page by page. False when the printer
// could not be opened.
bool drawBare(const draw::DisplayList& drawing, QPrinter& printer) {
    QPainter p;
    if (!p.begin(&printer)) return false;
    const double k = printer.logicalDpiY() / 1440.0;
    draw::Font font;
    bool fontChanged = true;
    double ascent = 0;
    QPen pen(Qt::black);
    const double penScale = printer.logicalDpiY() > 150 ? printer.logicalDpiY() / 96.0 : 1.0;
    pen.setWidthF(penScale);
    for (const draw::DrawOp& op : drawing.ops()) {
        using K = draw::DrawOp::Kind;
        switch (op.kind) {
            case K::FontName: font.name = op.text, fontChanged = true; break;
            case K::FontSize: font.size = op.number, fontChanged = true; break;
            case K::FontBold: font.bold = op.number != 0, fontChanged = true; break;
            case K::FontItalic: font.italic = op.number != 0, fontChanged = true; break;
            case K::FontUnderline: font.underline = op.number != 0, fontChanged = true; break;
            case K::DrawWidth: pen.setWidthF(std::max(1.0, op.number) * penScale); break;
            case K::ForeColor: pen.setColor(qtui::toQColor(static_cast<forms::Color>(op.number))); break;
            case K::Text:
                if (fontChanged) {
                    QFont f = qtui::toQFont(font);
                    f.setPointSizeF(font.size);
                    p.setFont(QFont(f, &printer));
                    ascent = QFontMetricsF(p.font(), &printer).ascent();
                    fontChanged = false;
                }
                p.setPen(pen.color());
                p.drawText(QPointF(op.x1 * k, op.y1 * k + ascent), QString::fromStdString(op.text));
                break;
            case K::Line:
                p.setPen(pen);
                p.drawLine(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k));
                break;
            case K::Box:
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k)).normalized());
                break;
            case K::NewPage: printer.newPage(); break;
            case K::EndDoc:
            case K::AbortDoc: p.end(); break;
        }
    }
    return !p.isActive() || p.end();
}

// Floor of the whole print: the work its result needs by the shortest path,
// on bare SQLite, POSIX calls and a bare QPainter. In one immediate
// transaction the two greatest numbers are read and the report's SPOOL row
// added; the same drawing is drawn on a PDF printer of the same kind and
// its document ended; the same bytes are written in the engine's blocks
// under a temporary name, synced and renamed; then the row is committed.
void BM_PrintFloor(benchmark::State& state) {
    Environment& e = environment();
    const std::string& everything = streamBytes();
    const draw::DisplayList& drawing = printedDrawing();
    std::unique_ptr<QPrinter> printer = pdfPrinter(e.dir + "/floor.pdf");
    sqlite3* h = e.appState.gDB->handle();
    for (auto _ : state) {
        bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const std::string sequence =
            firstValue(h, "SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ?", {"RPJ001"});
        const std::string last = firstValue(h, "SELECT max(substr(Archivo, 1, 8)) FROM SPOOL", {});
        char nameText[32], next[32];
        std::snprintf(nameText, sizeof nameText, "%08ld.PRN", std::atol(last.c_str()) + 1);
        std::snprintf(next, sizeof next, "%06ld", std::atol(sequence.c_str()) + 1);
        ok = ok && firstValue(h,
                               "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d,"
                               " doc_id_d) VALUES ('RPJ001', ?, ?, '2001-01-01 00:00:00', 'DEMO', 6,"
                               " '20100000009')",
                               {next, nameText}) != "?";
        ok = ok && drawBare(drawing, *printer);
        ok = ok && writeInPlace(e.appState.gDirRpt + "/" + nameText, everything, 2);
        ok = sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        if (!ok) {
            state.SkipWithError("the floor's print failed");
            break;
        }
        state.PauseTiming();
        e.restore();
        state.ResumeTiming();
    }
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(e.dir + "/floor.pdf"));
    state.counters["bytes"] = static_cast<double>(everything.size());
}
BENCHMARK(BM_PrintFloor)->Unit(benchmark::kMillisecond);

void BM_StreamInPreview(benchmark::State& state) {
    Environment& e = environment();
    for (auto _ : state) {
        state.PauseTiming();
        auto v = e.topWindow();
        v->sDestino = "Picprevia";
        state.ResumeTiming();
        for (const auto& c : stream()) v->pImpritext(c);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StreamInPreview)->Unit(benchmark::kMillisecond);

// The preview as the user opens it: the window's load (count, page run of
// five pages of the stream, page 1 shown).
void BM_PreviewLoad(benchmark::State& state) {
    Environment& e = environment();
    auto pageNumber = [](int h) {
        return [h](printout::PageOutput& v, printout::PrintJob&) {
            if (h == 0) v.pImpritext(cmd::Cabecera(4));
            for (const auto& c : bench_printout::Page(h)) v.pImpritext(c);
        };
    };
    const printout::ReportPages pages{pageNumber(0), pageNumber(1), pageNumber(2), pageNumber(3), pageNumber(4),
                                        {}, {}};
    for (auto _ : state) {
        state.PauseTiming();
        auto v = e.topWindow(pages);
        state.ResumeTiming();
        v->openModal();
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewLoad)->Unit(benchmark::kMillisecond);

}  // namespace
