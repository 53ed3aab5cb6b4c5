#pragma once
#include <string>
#include <string_view>

namespace receipt {

// What a conversion gives its caller.
struct Conversion {
    // The report file was looked up and is missing (its message was shown).
    bool reportMissing = false;
    // False when an error ended the conversion early (its message was shown;
    // the text file was not put in place, an earlier one stays as it was).
    bool complete = true;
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
Conversion ImprimeReporte(std::string_view reportName, std::string_view destination);

}  // namespace receipt
