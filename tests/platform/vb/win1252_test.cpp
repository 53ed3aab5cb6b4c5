/*
 * Checks conversion between UTF-8 text and the single-byte Windows code page, with Asc and Chr
 * working on the same code page bytes.
 */
#include "platform/vb/win1252.h"

#include <gtest/gtest.h>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

TEST(Win1252, HighTable) {
    const char* const kHigh[32] = {
        "€", nullptr, "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", nullptr, "Ž", nullptr,
        nullptr, "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", nullptr, "ž", "Ÿ",
    };
    // Null entries are byte values the table leaves without a character and are skipped. Every
    // other byte from 0x80 on must convert both ways and agree with Asc and Chr.
    for (int i = 0; i < 32; ++i) {
        if (!kHigh[i]) continue;
        const std::string byte(1, static_cast<char>(0x80 + i));
        EXPECT_EQ(FromWin1252(byte), kHigh[i]) << std::hex << 0x80 + i;
        EXPECT_EQ(ToWin1252(kHigh[i]), byte) << kHigh[i];
        EXPECT_EQ(Asc(kHigh[i]), 0x80 + i);
        EXPECT_EQ(Chr(0x80 + i), kHigh[i]);
    }
}

TEST(Win1252, EncodeAndDecode) {
    EXPECT_EQ(ToWin1252("Año Pérdida ÑÚ"), "A\xF1o P\xE9rdida \xD1\xDA");
    EXPECT_EQ(FromWin1252("A\xF1o P\xE9rdida \xD1\xDA"), "Año Pérdida ÑÚ");
    // Each character outside the code page becomes one question mark, however many bytes it takes.
    EXPECT_EQ(ToWin1252("a中b😀c"), "a?b?c");
    EXPECT_EQ(ToWin1252("x\xC3"), "x?");          // cut sequence
    EXPECT_EQ(ToWin1252("\xA9z"), "?z");          // stray continuation byte
    EXPECT_EQ(ToWin1252("\r\n"), "\r\n");
    // every byte survives a trip through UTF-8
    std::string all;
    // Every byte value must come back from the round trip, the ones without a character in the
    // table above included.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(ToWin1252(FromWin1252(all)), all);
}

TEST(Win1252, AscAndChr) {
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc("Ñandú"), 0xD1);
    EXPECT_EQ(Asc("€"), 0x80);
    EXPECT_EQ(Asc("中"), '?');
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(0xE9), "é");
    EXPECT_EQ(Chr(0), std::string(1, '\0'));
    // Codes outside 0 to 255 and Asc of empty text both raise error 5.
    for (int code : {-1, 256}) {
        try {
            Chr(code);
            ADD_FAILURE() << code;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 5);
        }
    }
    try {
        Asc("");
        ADD_FAILURE() << "empty text";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 5);
    }
}

TEST(Win1252, AppendingKeepsWhatIsThereAndLongAsciiRuns) {
    std::string out = "pPos|";
    AppendWin1252("Depreciación y amortización acumulada|€|abcdefgh", out);
    EXPECT_EQ(out, "pPos|Depreciaci\xF3n y amortizaci\xF3n acumulada|\x80|abcdefgh");
    // Sixteen plain ASCII characters before a multi-byte one still come through unchanged.
    EXPECT_EQ(ToWin1252("0123456789abcdef\xE2\x82\xAC"), "0123456789abcdef\x80");
}

}  // namespace
}  // namespace vb
