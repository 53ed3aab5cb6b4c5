#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/file_outcome.h"
#include "platform/files/file_fate.h"

namespace receipt {

// What a conversion gives its caller.
struct Conversion {
    // The report file was looked up and is missing (its message was shown).
    bool reportMissing = false;
    // What became of the text file: in place, or Lost when an error ended
    // the conversion early (its message was shown, or is `unsaid`; an
    // earlier text file stays as it was).
    files::FileFate text = files::FileFate::lost(0);
    // The text file when it is in place with its folder not kept on the
    // disk, for the caller to say with the run's other files.
    std::vector<core::FileOutcome> files;
    // The bytes of the text file in place, read back from the file itself.
    std::string textBytes;
    // The failure that ended it without a message of its own (a file found
    // open already, 55), for the caller to say; "" otherwise.
    std::string unsaid;
};

// The text file of a report file named `reportName`: gRutaRpt, the name up to
// its first ".", and ".txt".
std::string TextFile(std::string_view reportName);

// Converts the report file gRutaRpt + `reportName` into its text file: tag lines
// ("<!...!>") are dropped, "<!np!>" makes the next written line be preceded
// by a page-break marker, every other line goes through ImprimeLinea. The
// text file replaces an earlier one only when the conversion is complete.
// Both files are closed whatever happens.
Conversion ImprimeReporte(std::string_view reportName);
// The same from the report's bytes as its run wrote them (read back from its
// own file): nothing is read at the report's name, whatever stands there now.
Conversion ImprimeReporte(std::string_view reportName, const std::string& reportBytes);

}  // namespace receipt
