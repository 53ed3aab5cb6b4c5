// Texts that the print-out takes from the database never act as a command
// of its spool file: a tag ("<!np!>"), the field separator or a line break
// inside a value leaves every line of the spool file with its fields, and
// no data line a reader would take for a tag. Any other control character
// (a form feed, an escape, an end of file) is written and drawn as a blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages_fixture.h"
#include "platform/db/transaction.h"
#include "platform/vb/utf8.h"
#include "printout/report_pages.h"

namespace preview_test {
namespace {

class DataMarkers : public BasePages {
protected:
    // Every box row from 001 to 999, every text of the two registers and
    // of the box-128 assistant, and the taxpayer's name hold `value`; the
    // whole declaration is printed with its annexes.
    std::vector<std::string> printWith(const std::string& value) {
        for (const char* table : {"DET", "F938NODOMIC", "F938PTCEA", "ACTA", "SPOOL"})
            base().execute(std::string("DELETE FROM ") + table);
        {
            db::Transaction tx(base());
            for (int n = 1; n <= 999; ++n) {
                std::string box = std::to_string(n);
                box.insert(0, 3 - box.size(), '0');
                det(box, value);
            }
            base().execute(
                "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana, Tipo_doc,"
                " nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido,"
                " cNumero) VALUES (?, 6, '2000', '0938', 0, ?, ?, ?, ?, ?, '1000', '0', '300', 'X')",
                {kRuc, value, value, value, value, value});
            base().execute(
                "INSERT INTO ACTA (doc_id_d, Tip_doc_d, periodo, Formulario, per_pag, saluti, compen,"
                " otrcre, pago_r, tipo_asist, FACTOR, cNumero) VALUES (?, 6, '2000', '0938', '200001',"
                " '1', '2', '3', '4', '4', '1.5', 'X')",
                {kRuc});
            tx.commit();
        }
        auto& v = openPreview(printout::programPages(), true);
        v.sRaSoc = value;
        platform.clearMessages();
        printerSurface().clear();
        auto lines = printPages(v);
        // Texts where amounts belong are reported as the print-out reports
        // them; only whether they hold a marker must make no difference.
        prompts = platform.prompts();
        return lines;
    }
    std::vector<std::string> prompts;
};

TEST_F(DataMarkers, EveryMarkerInTheDeclarationsTextsStaysData) {
    for (const std::string marker : {"<!np!>", "<!nHojas!>", "<!Color!>", "<!", "<!>", "|", "||TRUE|9|",
                                     "\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(marker));
        // Beside a value of the same length: texts that pages cut or wrap
        // by their length are cut alike.
        const std::vector<std::string> plain = printWith("A" + std::string(marker.size(), 'x') + "B");
        ASSERT_GT(plain.size(), 500u);
        const std::vector<std::string> plainPrompts = prompts;
        const std::vector<std::string> lines = printWith("A" + marker + "B");
        EXPECT_EQ(prompts, plainPrompts);
        ASSERT_EQ(lines.size(), plain.size());
        // The three header tags stand as they are; no other line holds a tag.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i], plain[i]);
        std::size_t changed = 0;
        for (std::size_t i = 3; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find("<!"), std::string::npos) << i << ": " << lines[i];
            const auto fields = fieldsOfLine(lines[i]), expected = fieldsOfLine(plain[i]);
            ASSERT_EQ(fields.size(), expected.size()) << i << ": " << lines[i];
            for (std::size_t k = 0; k < fields.size(); ++k) {
                if (k != 3 || !fields[0].starts_with("pPos")) {
                    EXPECT_EQ(fields[k], expected[k]) << lines[i];
                }
            }
            if (lines[i] != plain[i]) ++changed;
        }
        // The values were printed, neutralised, not left out.
        EXPECT_GT(changed, 10u);
    }
}

// A control character inside any text is written in the spool file and
// drawn on the printed pages as one blank, exactly as a blank in its place is.
TEST_F(DataMarkers, EveryControlCharacterInTheDeclarationsTextsIsWrittenAndDrawnAsABlank) {
    const std::vector<std::string> blank = printWith("A B");
    ASSERT_GT(blank.size(), 500u);
    const std::vector<std::string> blankPrompts = prompts;
    const std::vector<draw::DrawOp> blankDrawn = printerSurface().ops();
    for (char32_t cp = 0; cp <= 0x9F; ++cp) {
        if (cp >= 0x20 && cp < 0x7F) continue;
        const std::string control = vb::encodeUtf8(cp);
        SCOPED_TRACE(::testing::PrintToString(control));
        const std::vector<std::string> lines = printWith("A" + control + "B");
        EXPECT_EQ(prompts, blankPrompts);
        EXPECT_EQ(lines, blank);
        EXPECT_EQ(printerSurface().ops(), blankDrawn);
    }
}

}  // namespace
}  // namespace preview_test
