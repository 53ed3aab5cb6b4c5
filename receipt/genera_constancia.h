#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/file_fate.h"

namespace receipt {

// A file the run could not write whole: it was not put in place (Lost), so
// an earlier file of that name is as it was; or one in place whose folder
// the system could not be made to keep (PlacedUnsynced).
struct FailedFile {
    std::string path;
    int number = 0;
    std::string text;  // the error's text in Spanish
    vb::FileFate::Kind fate = vb::FileFate::Kind::Lost;
};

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
    // Its row was kept but its file could not be put in place: the message
    // that names where it waits and where it should go.
    std::string errorPlacing;
    // What the registration's settling removed of other registered reports
    // (core::SettledLossesMessage); "" when nothing.
    std::string errorSettled;
    // CAB rows found for the declaration key; -1 when the query failed.
    int headerRows = -1;
    std::string errorQuery;
    std::vector<FailedFile> failedFiles;
    std::vector<OmittedLine> omittedLines;
    // The plain receipt was written whole and put in place (its folder
    // perhaps not kept on the disk: then it is in failedFiles too).
    bool plainWritten = false;
};

// Registers the receipt in SPOOL as "RPJ002" (the row lands only with the
// positioned receipt's file), writes the positioned receipt
// (one receipt per CAB row) under the registered name and the plain receipt
// (first CAB row) as gRutaRpt + base + ".PRN", tracing the CAB query twice.
// Each step goes on after a failing one; a line that cannot be built is left
// out and listed. A receipt file is put in place only when its declaration
// was found and every write of it succeeded; otherwise a file of that name
// stays as it was. Every file it opens is closed before it returns.
Receipt GeneraConstancia(std::string_view pTipoDoc, std::string_view pNumDoc,
                            std::string_view pFormulario, std::string_view pPeriodo,
                            std::string_view pNroConstancia, std::string_view pCaracter);

}  // namespace receipt
