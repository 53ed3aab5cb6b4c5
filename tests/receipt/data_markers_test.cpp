// Texts that the receipt takes from the database never act as a command of
// the files it writes: a tag ("<!np!>" a page break), a field separator, a
// line break or the text copy's page-break character inside a value leaves
// every line of the positioned receipt, the plain receipt and its text copy
// where it stands, with its label.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "receipt/genera_constancia.h"
#include "receipt/imprime_linea.h"
#include "receipt/imprime_reporte.h"
#include "tests/receipt/base_fixture.h"

namespace {

using receipt_test::HeaderRow;
using receipt_test::ReadBytes;

std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        out.push_back(bytes.substr(from, end - from));
    return out;
}

std::vector<std::string> FieldsOf(const std::string& lineText) {
    std::vector<std::string> out(1);
    for (char c : lineText) {
        if (c == '|') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

struct Files {
    std::vector<std::string> positioned, plain, text;
};

class DataMarkers : public receipt_test::ReceiptDatabaseFixture {
protected:
    // The receipt of the declaration as `plant` leaves the database, and
    // the text copy of its plain receipt.
    Files Write(const std::function<void(db::Database&, HeaderRow&)>& plant) {
        // A fresh suite each time: what one case planted never reaches the next.
        NewBase("suite" + std::to_string(++bases_) + ".db");
        HeaderRow header;
        plant(base(), header);
        AddHeader(header);
        state().gNuevaPagina = false;
        const receipt::Receipt c = receipt::GeneraConstancia("06", "20100066603    ", "0938", "200000", "12345678", "X");
        EXPECT_TRUE(c.plainWritten);
        const receipt::Conversion converted = receipt::ImprimeReporte(c.base + ".PRN", "ARCHIVO");
        EXPECT_TRUE(converted.complete);
        Files f{LinesOf(ReadBytes(rpt(c.fileSpool))), LinesOf(ReadBytes(rpt(c.base + ".PRN"))),
                LinesOf(ReadBytes(rpt(c.base + ".txt")))};
        for (const auto& e : std::filesystem::directory_iterator(systemFolder() / "RPT"))
            std::filesystem::remove(e.path());
        return f;
    }
    int bases_ = 0;
};

// A Funcion text of PARAM with `value` at 1-based position `at`.
std::string FuncionWith(std::size_t at, const std::string& value) {
    std::string textValue(at - 1, ' ');
    textValue += value;
    textValue.resize(130, ' ');
    return textValue;
}

TEST_F(DataMarkers, EveryMarkerInEveryTextFromTheDatabaseStaysData) {
    using Plant = std::function<void(db::Database&, HeaderRow&, const std::string&)>;
    const auto cheque = [](HeaderRow& h) {
        h.efectivo = " ";
        h.cheque = "5000";
        h.bcolibrad = "02";
        h.nrocheque = "778899";
    };
    const struct Source {
        const char* name;
        Plant plant;
    } sources[] = {
        {"CONT.Nombre",
         [](db::Database& b, HeaderRow&, const std::string& v) { b.execute("UPDATE CONT SET Nombre = ?", {v}); }},
        {"PARAM 044 (document type)",
         [](db::Database& b, HeaderRow&, const std::string& v) {
             b.execute("UPDATE PARAM SET Funcion = ? WHERE Numero = '044' AND Argumento = '6'",
                       {FuncionWith(32, v)});
         }},
        {"PARAM 004 (bank)",
         [cheque](db::Database& b, HeaderRow& h, const std::string& v) {
             cheque(h);
             b.execute("UPDATE PARAM SET Funcion = ? WHERE Numero = '004' AND Argumento = '02'",
                       {FuncionWith(38, v)});
         }},
        {"CAB.bcolibrad",
         [cheque](db::Database&, HeaderRow& h, const std::string& v) {
             cheque(h);
             h.bcolibrad = v;
         }},
        {"CAB.nrocheque",
         [cheque](db::Database&, HeaderRow& h, const std::string& v) {
             cheque(h);
             h.nrocheque = v;
         }},
        {"CAB.cheque",
         [cheque](db::Database&, HeaderRow& h, const std::string& v) {
             cheque(h);
             h.cheque = v;
         }},
        {"CAB.efectivo", [](db::Database&, HeaderRow& h, const std::string& v) { h.efectivo = v; }},
        {"CAB.rectifica", [](db::Database&, HeaderRow& h, const std::string& v) { h.rectifica = "1" + v; }},
    };
    const char* const markers[] = {"<!np!>", "<!NP!>", "<!bold!>", "<!font!>", "<!fontsize!>",
                                   "<!",     "<!>",    "!>",       "|",        "||TRUE|99|",
                                   "\r\n",   "\n",     "\r",       "\x0F"};
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        const Files plain = Write([&](db::Database& b, HeaderRow& h) { source.plant(b, h, "AB"); });
        ASSERT_GT(plain.positioned.size(), 4u);
        for (const char* marker : markers) {
            SCOPED_TRACE(::testing::PrintToString(std::string(marker)));
            const Files f = Write([&](db::Database& b, HeaderRow& h) { source.plant(b, h, std::string("A") + marker + "B"); });
            // The positioned receipt: its four header tags, then one text
            // line per line of the baseline, each with its seven fields.
            ASSERT_EQ(f.positioned.size(), plain.positioned.size());
            for (std::size_t i = 4; i < f.positioned.size(); ++i) {
                const auto fields = FieldsOf(f.positioned[i]), expected = FieldsOf(plain.positioned[i]);
                ASSERT_EQ(fields.size(), expected.size()) << f.positioned[i];
                for (std::size_t k : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(fields[k], expected[k]) << f.positioned[i];
                EXPECT_EQ(fields[3].find("<!"), std::string::npos) << f.positioned[i];
            }
            // The plain receipt and its text copy: every line with its label,
            // no tag a reader would drop, no page-break line.
            for (const auto& [lines, expected] : {std::pair{&f.plain, &plain.plain}, std::pair{&f.text, &plain.text}}) {
                ASSERT_EQ(lines->size(), expected->size());
                for (std::size_t i = 0; i < lines->size(); ++i) {
                    EXPECT_EQ((*lines)[i].substr(0, 17), (*expected)[i].substr(0, 17));
                    EXPECT_EQ((*lines)[i].find("<!"), std::string::npos) << (*lines)[i];
                }
            }
            for (const std::string& lineText : f.text)
                EXPECT_EQ(lineText.find(receipt::kPageBreakMark), std::string::npos) << lineText;
        }
    }
}

// The taxpayer's name of the issue, whole: the text copy keeps its line.
TEST_F(DataMarkers, APageBreakTagInTheNameLeavesTheNameLineInTheTextCopy) {
    const Files f = Write([](db::Database& b, HeaderRow&) {
        b.execute("UPDATE CONT SET Nombre = ?", {std::string("EMPRESA <!np!> S.A.")});
    });
    ASSERT_GE(f.text.size(), 2u);
    EXPECT_EQ(f.text[1], "RAZON SOCIAL   : EMPRESA  !np!> S.A.");
    EXPECT_EQ(f.positioned[8], "pPos|300|1750|RAZON SOCIAL    : EMPRESA  !np!> S.A.|False|10|0|");
}

}  // namespace
