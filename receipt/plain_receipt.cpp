#include "receipt/plain_receipt.h"

#include <exception>
#include <utility>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/files/file_table.h"
#include "platform/files/paths.h"
#include "receipt/error_text.h"
#include "receipt/imprime_linea.h"
#include "receipt/imprime_reporte.h"
#include "receipt/receipt_file.h"
#include "receipt/services.h"
#include "suite/report_number.h"

namespace receipt {

namespace {

// The lines as recorded: a line never holds a line break (core::SpoolLine).
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i) all += (i ? "\n" : "") + lines[i];
    return all;
}

std::vector<std::string> Split(const std::string& all) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = all.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(all.substr(from, end - from));
    lines.push_back(all.substr(from));
    return lines;
}

}  // namespace

std::string PlainReceiptName(const ReceiptArgument& arg) {
    return arg.pFormulario + arg.pPeriodo + arg.pCaracter + arg.pNroConstancia +
           std::string(suite::ReportNumber::kExtension);
}

void RecordPlainReceipt(db::Database& db, const std::string& registered, const std::string& plainName,
                        const std::vector<std::string>& lines) {
    db.execute("INSERT OR REPLACE INTO ReceiptFiles (Archivo, Constancia, Lineas) VALUES (?, ?, ?)",
               {registered, plainName, Joined(lines)});
}

void ForgetPlainReceipt(db::Database& db, const std::string& registered) {
    try {
        db.execute("DELETE FROM ReceiptFiles WHERE Archivo = ?", {registered});
    } catch (const std::exception&) {
        // Its files are whole: a record that stays only has the next run
        // write the same files again.
    }
}

files::FileFate WritePlainReceipt(const std::string& plainName, const std::vector<std::string>& lines, bool keep,
                               std::vector<core::FileOutcome>& files, std::string& bytes) {
    core::AppState& g = core::app();
    ReceiptFile plain(
        [&](files::FileTable& table, int16_t number) {
            // Written through the report folder's pending folder, where a
            // dead run's temporary is found and removed.
            const files::PendingFolderHandle folder(g.gRutaRpt);
            table.Open(folder, plainName, files::TemporaryFile::Place::InFolder, number, kWholeFile);
        },
        files::InFolder(g.gRutaRpt, plainName), files);
    if (keep)
        for (const std::string& line : lines) plain.writes([&] { ImprimeLinea(line); });
    return plain.finish(keep, &bytes);
}

bool WriteTextFiles(const std::string& plainName, const files::FileFate& plain, const std::string& bytes,
                    const TmpFolder& tmp, bool nameMissing, std::vector<core::FileOutcome>& files) {
    core::AppState& g = core::app();
    const std::string origin = TextFile(plainName);
    const std::string copyName = plainName.substr(0, plainName.rfind('.')) + ".TXT";
    const std::string destination = files::InFolder(g.gRutaTmp, copyName);
    // A file the run never came to write, for want of the one it is made
    // from: named all the same, with the earlier one of its name as it was.
    const auto notMade = [&](const std::string& file, const std::string& from) {
        files.push_back({"", file, files::FileFate::lost(0), "no se escribió " + from + ", del que se hace", 0});
    };
    const std::string plainPath = files::InFolder(g.gRutaRpt, plainName);

    // Without its plain receipt there is nothing to convert: the text files
    // of an earlier run stay as they were.
    if (!plain.inPlace()) {
        if (nameMissing) {
            bool plainSaid = false;
            for (const core::FileOutcome& f : files) plainSaid = plainSaid || f.target == plainPath;
            if (!plainSaid)
                files.push_back({"", plainPath, files::FileFate::lost(0), "no se pudo consultar la declaración", 0});
            notMade(origin, plainPath);
            notMade(destination, origin);
        }
        return false;
    }

    // Converted from the bytes this run wrote, whatever is at their name now.
    const Conversion conversion = ImprimeReporte(plainName, bytes);
    if (!conversion.unsaid.empty())
        showMessage("No se pudo convertir " + plainPath + " en " + origin + ":\n" + conversion.unsaid,
                    Icon::Critical, kReceiptTitle);
    files.insert(files.end(), conversion.files.begin(), conversion.files.end());
    if (conversion.reportMissing || !conversion.text.inPlace()) {
        // The text file's own failure was said by the conversion.
        notMade(destination, origin);
        return false;
    }

    // The copy takes exactly the text that the conversion wrote, read back
    // from the text file itself: the report folder is others' too, and
    // nothing put at its name since is copied.
    try {
        if (!tmp.handle) throw *tmp.failure;
        g.files.WriteCopy(conversion.textBytes, *tmp.handle, copyName);
    } catch (const vb::RuntimeError& e) {
        // Said with the others; what stopped it is named where it is not
        // the copy itself (the TMP folder's pending folder).
        files.push_back(NotWritten(e, destination));
        return false;
    }
    return true;
}

void WriteLeftPlainReceipts(const TmpFolder& tmp) {
    core::AppState& g = core::app();
    // Only a record whose row is there: both land in one commit.
    const db::Recordset left =
        g.gDB->query("SELECT ReceiptFiles.Archivo, ReceiptFiles.Constancia, ReceiptFiles.Lineas FROM ReceiptFiles "
                     "JOIN SPOOL ON SPOOL.Archivo = ReceiptFiles.Archivo ORDER BY ReceiptFiles.Archivo");
    for (const auto& row : left.rows()) {
        const std::string registered = row.at(0).text(), plainName = row.at(1).text();
        std::vector<core::FileOutcome> files;
        std::string bytes;
        const files::FileFate plain = WritePlainReceipt(plainName, Split(row.at(2).text()), true, files, bytes);
        const bool whole = WriteTextFiles(plainName, plain, bytes, tmp, true, files);
        // A file in place whose folder was not kept on the disk is no
        // missing file: the record goes once all three are there.
        if (whole) ForgetPlainReceipt(*g.gDB, registered);
        if (!files.empty())
            showMessage(core::FatesMessage("La constancia registrada como " + files::InFolder(g.gRutaRpt, registered) +
                                               " no tenía todos sus archivos, y estos no quedaron como debían:",
                                           files),
                        Icon::Critical, kReceiptTitle);
    }
}

}  // namespace receipt
