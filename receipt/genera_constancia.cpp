#include "receipt/genera_constancia.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/pending_reports.h"
#include "core/registrar_spool.h"
#include "core/spool_text.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vb/convert.h"
#include "platform/files/current_folder.h"
#include "platform/files/file_table.h"
#include "platform/files/paths.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "receipt/argumento.h"
#include "receipt/cabecera_constancia.h"
#include "receipt/error_text.h"
#include "receipt/queries.h"
#include "receipt/body.h"
#include "receipt/imprime_linea.h"
#include "receipt/services.h"
#include "receipt/plain_receipt.h"
#include "receipt/receipt_file.h"
#include "receipt/traza.h"
#include "suite/report_number.h"

namespace receipt {

namespace {

// A failure as a run-time error: number and text.
vb::RuntimeError AsError(const std::exception& e) {
    if (const auto* error = dynamic_cast<const vb::RuntimeError*>(&e)) return *error;
    return vb::RuntimeError(vb::ErrorNumber(e), vb::DescribeError(e));
}

// One step of the receipt: a failure abandons the step and the run goes on.
// Returns the failure, nothing when the step ran.
template <typename Action>
std::optional<vb::RuntimeError> Step(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const std::exception& e) {
        return AsError(e);
    }
}

std::string TextItem(const std::optional<vb::RuntimeError>& error) {
    if (!error) return "";
    return error->description.empty() ? "Error " + std::to_string(error->number) : vb::DescribeError(*error);
}

// The registration's step as its message tells it: a file or folder that
// stopped it (the report folder's pending folder) is named.
template <typename Action>
std::string RegisterText(Action&& action) {
    try {
        action();
        return "";
    } catch (const files::FileError& e) {
        return e.path + ": " + vb::DescribeError(e);
    } catch (const std::exception& e) {
        return TextItem(AsError(e));
    }
}

// The document type as the register's 16-bit column takes the argument's two
// characters: a whole number is stored, any other text is a conversion error.
int16_t DocTypeRecord(std::string_view pTipoDoc) {
    std::string trimmed = vb::Trim(pTipoDoc);
    if (!vb::IsNumeric(trimmed)) throw vb::RuntimeError(3421);
    return vb::CInt(vb::CDbl(trimmed));
}

// Traces the CAB query; a line that cannot be added is noted with the
// trace's other failures.
void TraceQuery(const ReceiptArgument& arg, Receipt& r) {
    if (auto failure = Step([&] { Traza(HeaderQueryText(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo)); })) {
        const std::string trace = files::InFolder(files::CurrentFolder(), "Trace.txt");
        bool said = false;
        for (const core::FileOutcome& f : r.trace) said = said || f.target == trace;
        if (!said) {
            std::vector<core::FileOutcome> noted;
            NoteFile(noted, trace, *failure);
            // Why no line is added to it, where the number alone does not say.
            if (const std::string why = TraceInTheWay(); !why.empty()) noted.back().reason += " (" + why + ")";
            r.trace.push_back(std::move(noted.back()));
        }
    }
}

// Runs the CAB query; nothing when it cannot run.
std::optional<db::Recordset> QueryHeader(const ReceiptArgument& arg, std::string& error) {
    std::optional<db::Recordset> rs;
    error = TextItem(Step([&] { rs = HeaderQuery(arg.pTipoDoc, arg.pNumDoc, arg.pFormulario, arg.pPeriodo); }));
    return rs;
}

// The body of one receipt for the current CAB row, a line at a time to
// `emit`. A line whose value cannot be built is left out, listed, rather
// than written with another's text.
template <typename Emit>
void WriteBody(const db::Recordset& cab, const ReceiptArgument& arg, Destination destination, Emit&& emit,
                   Receipt& r) {
    const Groups groups = RowGroups(cab);
    for (const BodyRow& row : kBodyRows) {
        if (!groups.isActive(row.group, destination)) continue;
        std::string line;
        auto error = Step([&] {
            std::string text = Label(row, destination) + RowValue(row, cab, arg);
            line = destination == Destination::Positioned ? PositionedLine(row.y, text) : core::SpoolLine(text);
        });
        if (error) {
            r.omittedLines.push_back({destination == Destination::Positioned ? "posicionada" : "plana",
                                      std::string(row.caption), error->number, vb::DescribeError(*error)});
            continue;
        }
        emit(line);
    }
}

// The plain receipt written from its lines; kept where its declaration was
// found.
void WithPlainReceipt(Receipt& r) {
    r.plain = WritePlainReceipt(r.plainName, r.plainLines, r.headerRows > 0, r.files, r.plainBytes);
}

}  // namespace

Receipt GeneraConstancia(std::string_view pTipoDoc, std::string_view pNumDoc,
                            std::string_view pFormulario, std::string_view pPeriodo,
                            std::string_view pNroConstancia, std::string_view pCaracter) {
    core::AppState& g = core::app();
    const ReceiptArgument arg{std::string(pTipoDoc),  std::string(pNumDoc),
                              std::string(pFormulario), std::string(pPeriodo),
                              std::string(pCaracter), std::string(pNroConstancia)};
    Receipt r;
    r.base = arg.pFormulario + arg.pPeriodo + arg.pCaracter + arg.pNroConstancia;
    r.plainName = PlainReceiptName(arg);

    // The row is added first, as the main program's numbering expects, and
    // lands only when the positioned receipt is in place.
    std::optional<core::SpoolRegistration> registration;
    r.errorRegister = RegisterText([&] {
        registration.emplace(*g.gDB, g.gUsuario, "RPJ002", DocTypeRecord(pTipoDoc), pNumDoc, programClock(),
                             std::vector<std::string>{g.gRutaRpt}, g.reportSteps);
        r.fileSpool = registration->fileName();
        r.errorSettled = core::SettledLossesMessage(registration->settledLosses());
    });

    // The positioned receipt: one complete receipt per CAB row, all on page 0.
    // Without a registered name there is no file to write.
    {
        std::optional<ReceiptFile> positioned;
        // Written where it waits for its row (core/pending_reports.h).
        if (!r.fileSpool.empty()) {
            positioned.emplace(
                [&](files::FileTable& files, int16_t number) {
                    // A report folder that cannot be used is this file's failure.
                    files.Open(registration->reportFolder(), r.fileSpool, files::TemporaryFile::Place::Waiting, number,
                               kWholeFile);
                },
                files::InFolder(g.gRutaRpt, r.fileSpool), r.files);
        }
        std::string error;
        bool anyRow = false;
        TraceQuery(arg, r);
        if (std::optional<db::Recordset> cab = QueryHeader(arg, error)) {
            for (; !cab->eof(); cab->moveNext()) {
                anyRow = true;
                if (!positioned) continue;
                positioned->writes([] { CabeceraConstancia(); });
                WriteBody(*cab, arg, Destination::Positioned,
                          [&](const std::string& line) { positioned->writes([&] { ImprimeLinea(line); }); }, r);
            }
        }
        bool put = positioned && positioned->finish(anyRow).inPlace();

        // The plain receipt's lines: the first CAB row only, then a blank
        // line and NC. Read before the row is committed, in its transaction,
        // so that they are recorded with it.
        {
            // Its reads (the header row, the document type, the taxpayer)
            // see one state of the database and take its read lock once.
            db::ReadTransaction reads(*g.gDB);
            std::optional<db::Recordset> cab = QueryHeader(arg, r.errorQuery);
            if (cab) {
                r.headerRows = static_cast<int>(cab->recordCount());
                if (!cab->eof())
                    WriteBody(*cab, arg, Destination::Plain,
                              [&](const std::string& line) { r.plainLines.push_back(line); }, r);
            }
        }
        // The plain receipt's lines go with the row, so that a run killed
        // after the commit leaves them for the next run to write its files
        // from; a row that could not take them is not committed.
        if (put && r.headerRows > 0) {
            if (auto failure = Step([&] { RecordPlainReceipt(*g.gDB, r.fileSpool, r.plainName, r.plainLines); })) {
                r.errorRegister = TextItem(failure);
                put = false;
            }
        }
        // Kept with its row, or removed when the row cannot be committed.
        if (put) {
            try {
                registration->keep();
            } catch (const core::ReportNotInPlace& e) {
                r.placing = e.files();
                if (e.unsynced()) r.registerUnsynced = core::UnsyncedText(*e.unsynced());
            } catch (const core::RegistrationUnknown& e) {
                r.registerUnknown = e.message();
            } catch (const std::exception& e) {
                // A failure after the row landed takes nothing back: the
                // receipt is registered, and what failed is said as such.
                (registration->landed() ? r.registeredFailure : r.errorRegister) = TextItem(AsError(e));
            }
        }
        // Registered only when its row is known to be in the register.
        r.spoolKept = put && registration->landed();
        registration.reset();
    }
    // The plain receipt's query is traced with no transaction held: a trace
    // that is replaced takes the register's write lock, which no read
    // transaction may hold (Traza).
    TraceQuery(arg, r);

    WithPlainReceipt(r);
    return r;
}

}  // namespace receipt
