#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/file_outcome.h"
#include "platform/files/file_fate.h"

namespace receipt {

// A receipt line that could not be built and was left out.
struct OmittedLine {
    std::string receipt;  // "posicionada" or "plana"
    std::string caption;  // the line's caption ("RAZON SOCIAL", "NC", ...)
    int number = 0;
    std::string text;
};

// What one receipt run leaves behind, for the start-up to report.
struct Receipt {
    // Form code, period, column-28 character and receipt number joined: the
    // plain receipt's name without ".PRN".
    std::string base;
    // The plain receipt's name in the report folder: base and ".PRN".
    std::string plainName;
    // The name registered in SPOOL ("" when the registration failed).
    std::string fileSpool;
    // Its row was kept: the positioned receipt was put in place under that
    // name. Otherwise the row was taken back with the file.
    bool spoolKept = false;
    std::string errorRegister;
    // Its row was kept, and these of its files are not in place as they
    // should be (core::ReportNotInPlace).
    std::vector<core::FileOutcome> placing;
    // Its row was found in the register after its commit was said failed:
    // why it was (core::UnsyncedText); "" otherwise.
    std::string registerUnsynced;
    // Its commit was said failed and the register could not be read again:
    // whether its row is there is not known, and its file waits for the next
    // settling (core::RegistrationUnknown's message); "" otherwise.
    std::string registerUnknown;
    // Its row landed, and then something unforeseen failed before its file
    // was in place: what, said as the failure of a registered receipt; ""
    // otherwise.
    std::string registeredFailure;
    // What the registration's settling removed of other registered reports
    // (core::SettledLossesMessage); "" when nothing.
    std::string errorSettled;
    // CAB rows found for the declaration key; -1 when the query failed.
    int headerRows = -1;
    std::string errorQuery;
    // The files that did not end as they should: not written (an earlier
    // file of that name as it was), or in place with their folder not kept
    // on the disk. Each is said once, with what became of it.
    std::vector<core::FileOutcome> files;
    // The trace's lines that could not be written, with why: said with the
    // files, but a receipt written whole with its row is no failure for them
    // (a caller that files again would register it twice).
    std::vector<core::FileOutcome> trace;
    std::vector<OmittedLine> omittedLines;
    // What became of the plain receipt, and the bytes the run wrote into it,
    // read back from the file itself (its conversion never reads its name).
    files::FileFate plain = files::FileFate::lost(0);
    std::string plainBytes;
    // The plain receipt's lines as built, recorded with a kept row
    // (RecordPlainReceipt).
    std::vector<std::string> plainLines;
};

// Registers the receipt in SPOOL as "RPJ002" (the row lands only with the
// positioned receipt's file and the plain receipt's lines), writes the
// positioned receipt (one receipt per CAB row) under the registered name and
// the plain receipt (first CAB row) as gRutaRpt + base + ".PRN", tracing the
// CAB query twice.
// Each step goes on after a failing one; a line that cannot be built is left
// out and listed. A receipt file is put in place only when its declaration
// was found and every write of it succeeded; otherwise a file of that name
// stays as it was. Every file it opens is closed before it returns.
Receipt GeneraConstancia(std::string_view pTipoDoc, std::string_view pNumDoc,
                            std::string_view pFormulario, std::string_view pPeriodo,
                            std::string_view pNroConstancia, std::string_view pCaracter);

}  // namespace receipt
