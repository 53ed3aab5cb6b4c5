// Texts that the receipt takes from the database never act as a command of
// the files it writes: a tag ("<!np!>" a page break), a field separator, a
// line break or the text copy's page-break character inside a value leaves
// every line of the positioned receipt, the plain receipt, its text copy and
// the TMP folder's copy where it stands, with its label; any other control
// character (a form feed, an escape, an end of file) is written as a blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"
#include "receipt/imprime_linea.h"
#include "receipt/main_recibo.h"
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

// The files of one receipt run, as bytes.
struct Files {
    std::string positioned, plain, text, copy;
};

// The program's argument: RUC 20100066603, form 0938, period 200000,
// receipt X12345678; and the name its plain receipt and copies take.
const std::string kArgument = "0620100066603    0938200000X12345678";
const std::string kReceiptName = "0938200000X12345678";

class DataMarkers : public receipt_test::ReceiptDatabaseFixture {
protected:
    // The receipt of the declaration as `plant` leaves the database, written
    // by a whole run of the program. A fresh suite, or with `sameSuite` the
    // one of the case before with its declaration and register cleared, for
    // a case that plants where that one did.
    Files Write(const std::function<void(db::Database&, HeaderRow&)>& plant, bool sameSuite = false) {
        if (sameSuite) {
            base().execute("DELETE FROM CAB");
            base().execute("DELETE FROM SPOOL");
        } else {
            NewBase("suite" + std::to_string(++bases_) + ".db");
        }
        const std::string baseName = "suite" + std::to_string(bases_) + ".db";
        HeaderRow header;
        plant(base(), header);
        AddHeader(header);
        writeIni({"SysPath=" + sysPath(), "DBPath=" + sysPath() + "DATA/", "DBName=" + baseName, "SysUser=demo"});
        state().gNuevaPagina = false;
        platform.clearMessages();
        EXPECT_EQ(receipt::MainRecibo(false, {kArgument}), 0) << ::testing::PrintToString(platform.prompts());
        const std::string positioned = base().query("SELECT Archivo FROM SPOOL")[0].text();
        Files f{ReadBytes(rpt(positioned)), ReadBytes(rpt(kReceiptName + ".PRN")), ReadBytes(rpt(kReceiptName + ".txt")),
                ReadBytes(systemFolder() / "TMP" / (kReceiptName + ".TXT"))};
        for (const char* folder : {"RPT", "TMP"})
            for (const auto& e : std::filesystem::directory_iterator(systemFolder() / folder))
                std::filesystem::remove_all(e.path());
        return f;
    }
    int bases_ = 0;
};

// The same files cut into their lines.
struct FileLines {
    std::vector<std::string> positioned, plain, text, copy;
};

FileLines LinesOf(const Files& f) {
    return {LinesOf(f.positioned), LinesOf(f.plain), LinesOf(f.text), LinesOf(f.copy)};
}

// A Funcion text of PARAM with `value` at 1-based position `at`.
std::string FuncionWith(std::size_t at, const std::string& value) {
    std::string textValue(at - 1, ' ');
    textValue += value;
    textValue.resize(130, ' ');
    return textValue;
}

using Plant = std::function<void(db::Database&, HeaderRow&, const std::string&)>;

// Every text of the database that the receipt writes, each with the way a
// value is planted there.
struct Source {
    const char* name;
    Plant plant;
};

std::vector<Source> Sources() {
    const auto cheque = [](HeaderRow& h) {
        h.efectivo = " ";
        h.cheque = "5000";
        h.bcolibrad = "02";
        h.nrocheque = "778899";
    };
    return {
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
}

TEST_F(DataMarkers, EveryMarkerInEveryTextFromTheDatabaseStaysData) {
    const char* const markers[] = {"<!np!>", "<!NP!>", "<!bold!>", "<!font!>", "<!fontsize!>",
                                   "<!",     "<!>",    "!>",       "|",        "||TRUE|99|",
                                   "\r\n",   "\n",     "\r",       "\x0F"};
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        const FileLines plain = LinesOf(Write([&](db::Database& b, HeaderRow& h) { source.plant(b, h, "AB"); }));
        ASSERT_GT(plain.positioned.size(), 4u);
        for (const char* marker : markers) {
            SCOPED_TRACE(::testing::PrintToString(std::string(marker)));
            const FileLines f = LinesOf(
                Write([&](db::Database& b, HeaderRow& h) { source.plant(b, h, std::string("A") + marker + "B"); }, true));
            // The positioned receipt: its four header tags, then one text
            // line per line of the baseline, each with its seven fields.
            ASSERT_EQ(f.positioned.size(), plain.positioned.size());
            for (std::size_t i = 4; i < f.positioned.size(); ++i) {
                const auto fields = FieldsOf(f.positioned[i]), expected = FieldsOf(plain.positioned[i]);
                ASSERT_EQ(fields.size(), expected.size()) << f.positioned[i];
                for (std::size_t k : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(fields[k], expected[k]) << f.positioned[i];
                EXPECT_EQ(fields[3].find("<!"), std::string::npos) << f.positioned[i];
            }
            // The plain receipt, its text copy and the TMP folder's: every
            // line with its label, no tag a reader would drop, no page-break line.
            for (const auto& [lines, expected] : {std::pair{&f.plain, &plain.plain}, std::pair{&f.text, &plain.text},
                                                  std::pair{&f.copy, &plain.copy}}) {
                ASSERT_EQ(lines->size(), expected->size());
                for (std::size_t i = 0; i < lines->size(); ++i) {
                    EXPECT_EQ((*lines)[i].substr(0, 17), (*expected)[i].substr(0, 17));
                    EXPECT_EQ((*lines)[i].find("<!"), std::string::npos) << (*lines)[i];
                }
            }
            for (const auto* lines : {&f.text, &f.copy})
                for (const std::string& lineText : *lines)
                    EXPECT_EQ(lineText.find(receipt::kPageBreakMark), std::string::npos) << lineText;
        }
    }
}

// Every control character, U+0000..U+001F, U+007F and U+0080..U+009F, in
// groups of ten at most: a group fits the twelve characters of the
// narrowest text, between two letters.
std::vector<std::string> ControlGroups() {
    std::vector<std::string> out;
    int inGroup = 10;
    for (char32_t cp = 0; cp <= 0x9F; ++cp) {
        if (cp >= 0x20 && cp < 0x7F) continue;
        if (inGroup == 10) {
            out.emplace_back();
            inGroup = 0;
        }
        out.back() += vb::encodeUtf8(cp);
        ++inGroup;
    }
    return out;
}

// A control character inside any text is written as one blank in every file,
// exactly as a blank in its place is: a printer or viewer of the files finds
// no command in them.
TEST_F(DataMarkers, EveryControlCharacterInEveryTextFromTheDatabaseIsWrittenAsABlank) {
    const std::vector<std::string> groups = ControlGroups();
    ASSERT_EQ(groups.size(), 7u);
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        bool sameSuite = false;  // each source begins on a fresh suite
        for (const std::string& group : groups) {
            SCOPED_TRACE(::testing::PrintToString(group));
            const std::string blanks(vb::Len(group), ' ');
            const Files blank =
                Write([&](db::Database& b, HeaderRow& h) { source.plant(b, h, "A" + blanks + "A"); }, sameSuite);
            sameSuite = true;
            ASSERT_NE(blank.plain.find("A" + blanks + "A"), std::string::npos) << blank.plain;
            const Files f = Write([&](db::Database& b, HeaderRow& h) { source.plant(b, h, "A" + group + "A"); }, true);
            EXPECT_EQ(f.positioned, blank.positioned);
            EXPECT_EQ(f.plain, blank.plain);
            EXPECT_EQ(f.text, blank.text);
            EXPECT_EQ(f.copy, blank.copy);
        }
    }
}

// A name that holds a page-break tag, whole and word for word: the text
// copy keeps the name's line, only the tag's "<" becomes a blank.
TEST_F(DataMarkers, APageBreakTagInTheNameLeavesTheNameLineInTheTextCopy) {
    const FileLines f = LinesOf(Write([](db::Database& b, HeaderRow&) {
        b.execute("UPDATE CONT SET Nombre = ?", {std::string("EMPRESA <!np!> S.A.")});
    }));
    ASSERT_GE(f.text.size(), 2u);
    EXPECT_EQ(f.text[1], "RAZON SOCIAL   : EMPRESA  !np!> S.A.");
    EXPECT_EQ(f.positioned[8], "pPos|300|1750|RAZON SOCIAL    : EMPRESA  !np!> S.A.|False|10|0|");
}

}  // namespace
