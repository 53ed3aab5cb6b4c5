#pragma once
// The pages of the print-out over a small declaration: its box rows stored
// for the registered declaration (DET) and for a sent one (HDET under
// CORREL "0002", with its header), a print or a preview run of the pages
// the test names, and the spool file's lines.
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/display_list.h"
#include "platform/vb/win1252.h"
#include "previa_fixture.h"

namespace preview_test {

// The spool lines split at the "pNuevaHoja" lines that open pages 2 on:
// [0] holds the header and page 1.
inline std::vector<std::vector<std::string>> splitByPage(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> out(1);
    for (const std::string& l : lines) {
        if (l == "pNuevaHoja") out.emplace_back();
        out.back().push_back(l);
    }
    return out;
}

class BasePages : public BasePrevia {
protected:
    using BoxRow = std::pair<std::string, db::Value>;

    // The box rows under both sources.
    void storeBoxes(const std::vector<BoxRow>& rowList) {
        for (const auto& [boxNumber, boxValue] : rowList) {
            det(boxNumber, boxValue);
            hdet(kCorrel, boxNumber, boxValue);
        }
    }
    // The registered declaration's window.
    printout::frmVPrevia& registered(printout::ReportPages pages) {
        auto& v = openPreview(std::move(pages));
        v.sRaSoc = kCompanyName;
        return v;
    }
    // The sent declaration's window, with its header row.
    printout::frmVPrevia& sentOf(printout::ReportPages pages) {
        auto& v = registered(std::move(pages));
        makeSent(kCorrel);
        v.sControl = "123";
        hcab(kCorrel, 4567);
        return v;
    }

    // Prints and gives the spool file's lines, in UTF-8.
    std::vector<std::string> printPages(printout::frmVPrevia& v) {
        v.pImprimir();
        return linesOf(writtenBytes(lastWritten()));
    }
    std::string lastSpool() { return rptFiles().back(); }
    std::vector<std::string> lines(const std::string& nameText) const { return linesOf(bytes(nameText)); }

    // The screen operations that the spool lines of one page imply: a text
    // sets its size, the face, its weight and its size again, then draws;
    // a frame sets the face and the line width and draws its four sides.
    static std::vector<draw::DrawOp> opsOf(const std::vector<std::string>& lines);

    static std::string readFile(const std::string& filePath) {
        std::ifstream in(filePath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static constexpr const char* kCorrel = "0002";
    static constexpr const char* kCompanyName = "COMPAÑÍA ANDINA DE CAFÉ S.A.C.";
};

// The fields of one spool line.
inline std::vector<std::string> fieldsOfLine(const std::string& lineText) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t lineEnd; (lineEnd = lineText.find('|', from)) != std::string::npos; from = lineEnd + 1)
        out.push_back(lineText.substr(from, lineEnd - from));
    return out;
}

inline std::vector<draw::DrawOp> BasePages::opsOf(const std::vector<std::string>& lines) {
    using K = draw::DrawOp::Kind;
    std::vector<draw::DrawOp> out;
    for (const std::string& l : lines) {
        const auto c = fieldsOfLine(l);
        if (c.empty()) continue;  // "pNuevaHoja": nothing on a screen page
        if (c[0] == "pPos") {
            const double fontSize = std::stod(c[5]);
            out.push_back({K::FontSize, "", fontSize});
            out.push_back({K::FontName, "Courier new"});
            out.push_back({K::FontBold, "", c[4] == "TRUE" ? 1.0 : 0.0});
            out.push_back({K::FontSize, "", fontSize});
            out.push_back({K::Text, c[3], 0, std::stod(c[1]), std::stod(c[2])});
        } else if (c[0] == "pCuadro") {
            const double x1 = std::stod(c[1]), y1 = std::stod(c[2]), x2 = std::stod(c[3]),
                         y2 = std::stod(c[4]);
            out.push_back({K::FontName, "Courier new"});
            out.push_back({K::DrawWidth, "", 1});
            out.push_back({K::Line, "", 0, x1, y1, x1, y2});
            out.push_back({K::Line, "", 0, x2, y1, x2, y2});
            out.push_back({K::Line, "", 0, x1, y1, x2, y1});
            out.push_back({K::Line, "", 0, x1, y2, x2, y2});
        }
    }
    return out;
}

}  // namespace preview_test
