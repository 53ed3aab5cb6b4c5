// The fingerprint a save compares to find a declaration stored by someone
// else: different rows never share one, the same rows give one whatever
// order the table returns them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declaration/stored_rows_fingerprint.h"

namespace {

using Row = std::vector<db::Value>;
using Rows = std::vector<Row>;

// A DET row of box `box` in table order, its value and idcasilla as given.
Row det(const char* box, db::Value value, db::Value id = "01") {
    return {"20100070970", 6, "2000", "0938", box, std::move(value), std::move(id), "123456"};
}
// A CAB row with the cash amount and control number given.
Row cab(const char* cash, const char* control) {
    return {"20100070970", 6, "2000", "0938", "20/03/2001", " ", " ", "", cash, 0, "0", control};
}

struct Stored {
    Rows headers, boxes;
};

TEST(StoredRowsFingerprint, DifferentRowsNeverShareOneAndTheOrderNeverCounts) {
    const struct Case {
        const char* what;
        Stored one, other;
        bool same;
    } cases[] = {
        {"a value's last characters moved into the next value",
         {{}, {det("300", "13", "01")}}, {{}, {det("300", "1", "301")}}, false},
        {"texts split at another character", {{}, {det("300", "ab", "c")}},
         {{}, {det("300", "a", "bc")}}, false},
        // A value may hold what marks a value's start, a kind digit and a
        // colon: only each value's length tells where it ends.
        {"a kind digit and a colon inside a value, moved to the next value",
         {{}, {det("300", "a3:b", "c")}}, {{}, {det("300", "a", "b3:c")}}, false},
        {"a text's mark inside a value against a number after it",
         {{}, {det("300", "a3:b", 6)}}, {{}, {det("300", "a", "b1:6")}}, false},
        {"a colon and a kind digit inside a value, moved to the next value",
         {{}, {det("300", "a:3b", "c")}}, {{}, {det("300", "a", "b:3c")}}, false},
        {"Null against the empty text", {{}, {det("300", nullptr)}}, {{}, {det("300", "")}}, false},
        {"a number against its figures as text", {{}, {det("300", 6)}}, {{}, {det("300", "6")}}, false},
        {"a row against the same row twice", {{}, {det("300", "5")}},
         {{}, {det("300", "5"), det("300", "5")}}, false},
        {"a header row against the same row as a box row", {{cab("12", "7")}, {}},
         {{}, {cab("12", "7")}}, false},
        {"a header changed", {{cab("12", "7")}, {det("300", "5")}},
         {{cab("13", "7")}, {det("300", "5")}}, false},
        {"the same box rows in another order",
         {{cab("12", "7")}, {det("300", "5"), det("301", "7"), det("180", "9", "05")}},
         {{cab("12", "7")}, {det("180", "9", "05"), det("301", "7"), det("300", "5")}}, true},
        {"the same headers in another order", {{cab("12", "7"), cab("0", "8")}, {}},
         {{cab("0", "8"), cab("12", "7")}, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string one = declaration::rowsFingerprint(c.one.headers, c.one.boxes);
        const std::string other = declaration::rowsFingerprint(c.other.headers, c.other.boxes);
        EXPECT_EQ(one == other, c.same);
    }
    EXPECT_EQ(declaration::rowsFingerprint({}, {}), "");
}

}  // namespace
