/*
 * Tests how the preview window's pImpritext reads one command at a time: a word followed by its
 * arguments. In print mode each drawing command goes to the printer and is written as a line of
 * the spool file. "Cabecera" adds a SPOOL row and opens that file, and "Fin" closes it. In preview
 * mode the same commands draw on the picPrevia page given by their last argument, with no file,
 * row or print job. An unknown word does nothing, and an argument that cannot be converted raises
 * its runtime error before anything is drawn.
 */
#include <string>

#include "previa_fixture.h"

namespace preview_test {
namespace {

using printout::Command;
namespace cmd = printout::cmd;

// One of each word, with a bold and a plain text, an accented letter, a
// "|" inside a text and numbers passed as texts.
void runSample(printout::frmVPrevia& v) {
    v.pImpritext(cmd::Cabecera(4));
    // The file stores the accented letter as the single byte \xF3 and writes bold as TRUE, while
    // the printer draws the text unchanged.
    v.pImpritext(cmd::pPos(300, 11180, "Valor Histórico", true, v.iTamaLetra, 0));
    // In the file line the "|" becomes a space, so the line still splits into its seven fields;
    // the printer still draws "a|b".
    v.pImpritext(cmd::pPos(300, 11450, "a|b", false, 8, 0));
    // pPosVerti draws one character per Text, each 190 below the last, so "ab" lands at y 1000 and
    // 1190; its file line writes the Boolean as lowercase "true".
    v.pImpritext(cmd::pPosVerti(100, 1000, "ab", true, 8, 3));
    v.pImpritext(cmd::pPosVerti(100, 1000, "c", false, 8, 3));
    // Drawn as four separate lines, first the two sides and then the top and the bottom.
    v.pImpritext(cmd::pCuadro(150, 11130, 6000, 11400, 0));
    v.pImpritext(cmd::pNuevaHoja());
    // Built by hand: X arrives as the text "0300" and is written to the file as passed, but drawn
    // at 300; bold arrives as the text "True".
    v.pImpritext(Command{std::string("pPos"), std::string("0300"), 50LL, std::string("x"),
                         std::string("True"), 8LL, 1LL});
    v.pImpritext(cmd::Fin());
}

TEST_F(BasePrevia, PrintModeDrawsOnThePrinterThenWritesEachLineOfTheSpoolFile) {
    auto& v = openPreview();
    v.sDestino = "IMPRIMIR";
    v.iTamaLetra = 8;
    runSample(v);

    EXPECT_EQ(bytes("00000001.PRN"),
              std::string(kHeader4) +
                  "pPos|300|11180|Valor Hist\xF3rico|TRUE|8|0|\r\n"
                  "pPos|300|11450|a b|False|8|0|\r\n"
                  "pPosVerti|100|1000|ab|true|8|3|\r\n"
                  "pPosVerti|100|1000|c|false|8|3|\r\n"
                  "pCuadro|150|11130|6000|11400|0|\r\n"
                  "pNuevaHoja\r\n"
                  "pPos|0300|50|x|TRUE|8|1|\r\n");
    // Each text draw sets the font name, bold and size first; the vertical draws set only bold and
    // size.
    EXPECT_EQ(printerSurface().dump(),
              "FontName \"Courier new\"\nFontBold 1\nFontSize 8\nText 300,11180 \"Valor Histórico\"\n"
              "FontName \"Courier new\"\nFontBold 0\nFontSize 8\nText 300,11450 \"a|b\"\n"
              "FontBold 1\nFontSize 8\nText 100,1000 \"a\"\nText 100,1190 \"b\"\n"
              "FontBold 0\nFontSize 8\nText 100,1000 \"c\"\n"
              "FontName \"Courier new\"\nDrawWidth 1\nLine 150,11130-150,11400\n"
              "Line 6000,11130-6000,11400\nLine 150,11130-6000,11130\nLine 150,11400-6000,11400\n"
              "NewPage\n"
              "FontName \"Courier new\"\nFontBold 1\nFontSize 8\nText 300,50 \"x\"\n");
    EXPECT_EQ(state().files.OpenCount(), 0u);   // "Fin" closed it

    // The SPOOL row is written when "Cabecera" runs, and its Archivo column names the spool file.
    db::Recordset rs = base().query("SELECT CodRep, Archivo, Tip_doc_d, doc_id_d, Usuario FROM SPOOL");
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["CodRep"].text(), "RPJ001");
    EXPECT_EQ(rs["Archivo"].text(), "00000001.PRN");
    EXPECT_EQ(rs["Tip_doc_d"].integer(), 6);
    EXPECT_EQ(rs["doc_id_d"].text(), kRuc);
    EXPECT_EQ(rs["Usuario"].text(), "DEMO");
    // The print job takes the spool file's name without its extension.
    EXPECT_EQ(platform.printJobNames(), std::vector<std::string>{"00000001"});
}

TEST_F(BasePrevia, PreviewDrawsOnThePagesAndNeitherRegistersNorWrites) {
    auto& v = openPreview();
    v.sDestino = "Picprevia";
    v.iTamaLetra = 8;
    runSample(v);

    // The last argument picks the page: the commands with 0 land on picPrevia[0], the vertical
    // ones on [3] and the hand-built pPos on [1]. pNuevaHoja changes none of them.
    EXPECT_EQ(v.picPrevia[0].drawing().dump(),
              "FontSize 8\nFontName \"Courier new\"\nFontBold 1\nFontSize 8\n"
              "Text 300,11180 \"Valor Histórico\"\n"
              "FontSize 8\nFontName \"Courier new\"\nFontBold 0\nFontSize 8\nText 300,11450 \"a|b\"\n"
              "FontName \"Courier new\"\nDrawWidth 1\nLine 150,11130-150,11400\n"
              "Line 6000,11130-6000,11400\nLine 150,11130-6000,11130\nLine 150,11400-6000,11400\n");
    EXPECT_EQ(v.picPrevia[3].drawing().dump(),
              "FontSize 8\nFontName \"Courier new\"\nFontBold 1\nFontSize 8\n"
              "Text 100,1000 \"a\"\nText 100,1190 \"b\"\n"
              "FontSize 8\nFontName \"Courier new\"\nFontBold 0\nFontSize 8\nText 100,1000 \"c\"\n");
    EXPECT_EQ(v.picPrevia[1].drawing().dump(),
              "FontSize 8\nFontName \"Courier new\"\nFontBold 1\nFontSize 8\nText 300,50 \"x\"\n");
    EXPECT_TRUE(printerSurface().empty());
    EXPECT_TRUE(rptFiles().empty());
    EXPECT_EQ(spoolRows(), 0);
    EXPECT_TRUE(platform.printJobNames().empty());
}

TEST_F(BasePrevia, AWordIsRecognisedOnlyAsSpelled) {
    for (const char* mode : {"Picprevia", "IMPRIMIR"}) {
        auto& v = openPreview();
        v.sDestino = mode;
        v.pImpritext(cmd::Cabecera(4));
        // Case, surrounding spaces, a number in place of the word and an unknown word are all
        // ignored without raising an error.
        const Command others[] = {
            {std::string("ppos"), 1LL, 2LL, std::string("x"), false, 8LL, 0LL},
            {std::string(" pPos"), 1LL, 2LL, std::string("x"), false, 8LL, 0LL},
            {std::string("pCuadro "), 1LL, 2LL, 3LL, 4LL, 0LL},
            {std::string("PNUEVAHOJA")},
            {std::string("fin")},
            {7LL, 1LL},
            {std::string("Borrar"), std::string("todo")},
        };
        for (const Command& c : others) v.pImpritext(c);
        EXPECT_TRUE(v.picPrevia[0].drawing().empty()) << mode;
        EXPECT_TRUE(printerSurface().empty()) << mode;
        v.pImpritext(cmd::Fin());
    }
    // Only the header reached the file, so none of the ignored commands wrote a line.
    EXPECT_EQ(bytes("00000001.PRN"), kHeader4);
}

TEST_F(BasePrevia, AnArgumentThatDoesNotConvertStopsTheCommandBeforeItDraws) {
    const struct {
        const char* label;
        Command c;
        int error;
    } testCases[] = {
        {"X past 16 bits", {std::string("pPos"), 40000LL, 2LL, std::string("x"), false, 8LL, 0LL}, 6},
        {"Y no number", {std::string("pPos"), 1LL, std::string("abc"), std::string("x"), false, 8LL, 0LL}, 13},
        {"bold no Boolean", {std::string("pPos"), 1LL, 2LL, std::string("x"), std::string("si"), 8LL, 0LL}, 13},
        {"short pPos", {std::string("pPos"), 1LL, 2LL}, 9},
        // The text is converted first: missing, it is the error whatever follows.
        {"text before X", {std::string("pPosVerti"), 40000LL, 2LL}, 9},
        {"page no number", {std::string("pCuadro"), 1LL, 2LL, 3LL, 4LL, std::string("x")}, 13},
        {"short pCuadro", {std::string("pCuadro"), 1LL, 2LL, 3LL, 4LL}, 9},
        {"y2 past 16 bits", {std::string("pCuadro"), 1LL, 2LL, 3LL, -40000LL, 0LL}, 6},
        {"empty command", {}, 9},
    };
    // Every case runs in both modes, and the pages, the printer and the file must stay untouched
    // after each failure.
    for (const char* mode : {"Picprevia", "IMPRIMIR"}) {
        auto& v = openPreview();
        v.sDestino = mode;
        v.pImpritext(cmd::Cabecera(4));
        for (const auto& testCase : testCases)
            EXPECT_EQ(errorOf([&] { v.pImpritext(testCase.c); }), testCase.error) << mode << ": " << testCase.label;
        EXPECT_TRUE(v.picPrevia[0].drawing().empty()) << mode;
        EXPECT_TRUE(printerSurface().empty()) << mode;
        v.pImpritext(cmd::Fin());
    }
    EXPECT_EQ(bytes("00000001.PRN"), kHeader4);
}

TEST_F(BasePrevia, TheHeaderCarriesThePageCountAsPassed) {
    // With the second argument true, the SPOOL row gets CodRep RPJ003, where the first test's
    // default gets RPJ001.
    auto& v = openPreview({}, true);
    v.sDestino = "IMPRIMIR";
    v.pImpritext(Command{std::string("Cabecera"), std::string("04")});
    v.pImpritext(cmd::Fin());
    // The count is written as the text it was passed ("04", not 4), followed by fixed color and
    // orientation lines.
    EXPECT_EQ(bytes("00000001.PRN"),
              "<!nHojas!>04<!/nHojas!>\r\n<!Color!> &H00FFFFC0&<!/Color!>\r\n"
              "<!Orientacion!> V<!/Orientacion!>\r\n");
    EXPECT_EQ(base().query("SELECT CodRep FROM SPOOL")[0].text(), "RPJ003");
}

TEST_F(BasePrevia, PrintFailuresOfTheFileAndThePrinter) {
    auto& v = openPreview();
    v.sDestino = "IMPRIMIR";
    // No "Cabecera": the drawing happens, the line has no file to go to.
    EXPECT_EQ(errorOf([&] { v.pImpritext(cmd::pPos(1, 2, "antes", false, 8, 0)); }), 52);
    EXPECT_NE(printerSurface().dump().find("Text 1,2 \"antes\""), std::string::npos);

    // A page count missing: the row is registered and the file opened first.
    EXPECT_EQ(errorOf([&] { v.pImpritext(Command{std::string("Cabecera")}); }), 9);
    // The row and the open happen before the missing count is read, which leaves an empty
    // 00000001.PRN.
    EXPECT_EQ(spoolRows(), 1);
    EXPECT_EQ(bytes("00000001.PRN"), "");
    v.pImpritext(cmd::Fin());

    // A frame the printer refuses leaves no line.
    v.pImpritext(cmd::Cabecera(4));
    // From here on every printer step fails with 482.
    printerSurface().failWith(482);
    EXPECT_EQ(errorOf([&] { v.pImpritext(cmd::pCuadro(1, 2, 3, 4, 0)); }), 482);
    EXPECT_EQ(errorOf([&] { v.pImpritext(cmd::pNuevaHoja()); }), 482);
    // A text draw skips its failing steps and still writes its line.
    v.pImpritext(cmd::pPos(5, 6, "sin impresora", false, 8, 0));
    v.pImpritext(cmd::Fin());
    // The next "Cabecera" opens a new file, 00000002.PRN, so file names move on with each SPOOL
    // row.
    EXPECT_EQ(bytes("00000002.PRN"), std::string(kHeader4) + "pPos|5|6|sin impresora|False|8|0|\r\n");

    // Without the RPT folder the open fails after the row was added.
    std::filesystem::remove_all(state().gDirRpt);
    EXPECT_EQ(errorOf([&] { v.pImpritext(cmd::Cabecera(4)); }), 76);
    // Three rows: the one from the failed count, the one behind 00000002.PRN, and this one, added
    // before the open failed with 76.
    EXPECT_EQ(spoolRows(), 3);
}

}  // namespace
}  // namespace preview_test
