#include "platform/files/temporary_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The names runs of this version and the ones before leave on the disk when
// killed: every one is recognised, so that the next run clears it; no
// other name is taken for one.
TEST(TemporaryName, ShapesLeftOnTheDiskAreRecognised) {
    const struct Case {
        const char* name;
        const char* target;
        bool temporary;    // of some target (a file being written)
        bool ofTarget;     // of `target` exactly (a folder being made)
    } cases[] = {
        {".PDF.abcdefghijkl.tmp", "PDF", true, true},
        {".pendientes.AB12cd34EF56.tmp", "pendientes", true, true},
        {".00000008.PRN.abcdefghijkl.tmp", "00000008.PRN", true, true},
        {".a.PRN.999999999.abcdefgh.tmp", "a.PRN", true, false},
        {".PDF.abcdefghijk.tmp", "PDF", true, false},     // one letter short
        {".PDFX.abcdefghijkl.tmp", "PDF", true, false},   // another folder's
        {".PDF.abcdefghijkl.tmpx", "PDF", false, false},
        {"PDF.abcdefghijkl.tmp", "PDF", false, false},
        {".PDF-abcdefghijkl.tmp", "PDF", true, false},
        {".notes", "notes", false, false},
        {".tmp", "", false, false},
        {".PDF.undo", "PDF", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files::IsTemporaryName(c.name), c.temporary);
        EXPECT_EQ(files::IsTemporaryNameOf(c.name, c.target), c.ofTarget);
    }
}

// What a run makes now has that shape, for its own target alone, and is
// new each time.
TEST(TemporaryName, ANewNameIsOfItsTargetAlone) {
    const std::string name = files::NewTemporaryName("PDF");
    EXPECT_TRUE(files::IsTemporaryName(name));
    EXPECT_TRUE(files::IsTemporaryNameOf(name, "PDF"));
    EXPECT_FALSE(files::IsTemporaryNameOf(name, "PD"));
    EXPECT_NE(files::NewTemporaryName("PDF"), name);
    EXPECT_EQ(files::UnnamedTemporaryName("Trace.txt"), ".Trace.txt.tmp");
    EXPECT_TRUE(files::IsTemporaryName(files::UnnamedTemporaryName("Trace.txt")));
}

}  // namespace
