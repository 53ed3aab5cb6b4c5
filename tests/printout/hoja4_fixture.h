#pragma once
// Page 4 printed or previewed between stand-in pages: page 1 opens the
// spool file, pages 2, 3 and 5 only open their page, so that page 4 is
// what lies between the third and the fourth "pNuevaHoja".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/transaction.h"
#include "platform/vb/win1252.h"
#include "previa_fixture.h"
#include "printout/report_pages.h"

namespace preview_test {

// A spool file's lines without their CR LF, as bytes or as text.
inline std::vector<std::string> LinesCrLf(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t lineEnd; (lineEnd = bytes.find("\r\n", from)) != std::string::npos; from = lineEnd + 2)
        out.push_back(bytes.substr(from, lineEnd - from));
    return out;
}

// The fields of a spool line ("pPos|300|350|text|TRUE|9|3|"); a bare
// word is one field.
inline std::vector<std::string> SpoolFields(const std::string& lineText) {
    if (lineText.find('|') == std::string::npos) return {lineText};
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t lineEnd; (lineEnd = lineText.find('|', from)) != std::string::npos; from = lineEnd + 1)
        out.push_back(lineText.substr(from, lineEnd - from));
    return out;
}

class BaseHoja4 : public BasePrevia {
protected:
    // The program's page 4 between stand-ins.
    static printout::ReportPages standInPages() {
        namespace cmd = printout::cmd;
        printout::ReportPages p;
        p.pHoja1 = [](printout::PageOutput& v, printout::PrintJob&) { v.pImpritext(cmd::Cabecera(4)); };
        p.pHoja2 = [](printout::PageOutput& v, printout::PrintJob&) { v.pImpritext(cmd::pNuevaHoja()); };
        p.pHoja3 = p.pHoja2;
        p.pHoja4 = printout::programPages().pHoja4;
        p.pHoja5 = [](printout::PageOutput& v, printout::PrintJob& job) {
            job.iUltimaHoja = 4;
            v.pImpritext(cmd::pNuevaHoja());
            v.pImpritext(cmd::pPos(300, 350, "HOJA 5", false, job.iTamaLetra, 4));
        };
        return p;
    }

    // A print of the window's declaration; the spool file's lines of page
    // 4 as bytes (the newest file: each print writes its own).
    std::vector<std::string> printedBytes() {
        if (!previewWindow) openPreview(standInPages());
        previewWindow->pImprimir();
        lastPrintLines_ = LinesCrLf(writtenBytes(lastWritten()));
        return hoja4Of(lastPrintLines_);
    }
    // The same as text.
    std::vector<std::string> printPages() {
        std::vector<std::string> out;
        for (const auto& l : printedBytes()) out.push_back(vb::FromWin1252(l));
        return out;
    }
    // Every line of the last print.
    const std::vector<std::string>& allLines() const { return lastPrintLines_; }

    // From the third "pNuevaHoja" to the fourth or the end of the file.
    static std::vector<std::string> hoja4Of(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        int pages = 0;
        for (const auto& l : lines) {
            if (l == "pNuevaHoja") ++pages;
            if (pages == 3) out.push_back(l);
            if (pages > 3) break;
        }
        return out;
    }

    // The text of the "pPos" at (x, y); "<none>" when there is none.
    static std::string textAt(const std::vector<std::string>& lines, int x, int y) {
        for (const auto& l : lines) {
            const auto c = SpoolFields(l);
            if (c.size() == 7 && c[0] == "pPos" && c[1] == std::to_string(x) &&
                c[2] == std::to_string(y))
                return c[3];
        }
        return "<none>";
    }

    // The page's text line of section 5's row k and section 6's row k.
    static int identificationRow(int k) { return 620 + 270 * (k - 1); }
    static int complementaryRow(int k) { return 7370 + 270 * (k - 1); }

    static std::string blanks(int n) { return std::string(n, ' '); }
    // The boxes of a whole declaration as its rows hold them.
    static const std::vector<std::pair<std::string, std::string>>& completeDeclaration() {
        static const std::vector<std::pair<std::string, std::string>> rowList = {
            {"005", "1"},        {"200", "20010315"},
            {"201", "0"},        {"203", "20100000101"},
            {"204", "20100000202"}, {"205", "-250"},
            {"206", "1500"},     {"208", "10400000017"},
            {"209", "7"},        {"210", "DECRETO LEGISLATIVO 885 ART. 2"},
            {"211", "12345"},    {"212", "678"},
            {"215", "1234567"},  {"220", "123456"},
            {"223", "125000"},   {"224", "654321"},
            {"225", "1"},        {"226", "07654321"},
            {"230", "98000"},    {"231", "20100000303"},
            {"232", "20100000404"}, {"234", "45000"},
            {"235", "53000"},    {"280", "VALLEMAR"},
            {"281", "11002233"}, {"282", "15"},
            {"283", "C00004"},   {"802", "1"},
            {"803", "0"},        {"807", "1"},
            {"809", "1"},        {"811", "0"},
            {"812", "150101"},   {"815", "QUISPE MAMANI"},
            {"816", "ROSA"},     {"817", "TORRES VEGA"},
            {"818", "MIGUEL ÁNGEL"}, {"860", "0"},
        };
        return rowList;
    }
    // The location lists of code 150101: a province name longer than 25
    // characters with blanks at the cut, a district with an accent.
    void addLocations() {
        param("030", "15", "ALBA");
        param("031", "1501", "PROVINCIA DE LAS CUATRO  LAGUNAS");
        param("001", "150101", "SOLÉN");
    }
    void registered() {
        db::Transaction tx(base());
        for (const auto& [boxNumber, boxValue] : completeDeclaration()) det(boxNumber, boxValue);
        addLocations();
        tx.commit();
    }

    void param(const std::string& numberValue, const std::string& argument,
               const std::string& func) {
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numberValue, argument, func});
    }
    void clearDet() { base().execute("DELETE FROM DET"); }

    std::vector<std::string> lastPrintLines_;
};

}  // namespace preview_test
