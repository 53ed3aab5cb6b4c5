// The Spanish collation of every connection, on the ICU collator.
#include "platform/db/collation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

#include "platform/db/statement.h"

namespace db {

namespace {

// The collator is made at the first comparison, so a connection that never
// sorts names costs nothing more to open.
struct SpanishCollator {
    UCollator* collator = nullptr;
    bool failed = false;

    UCollator* get() {
        if (!collator && !failed) {
            UErrorCode status = U_ZERO_ERROR;
            collator = ucol_open("es", &status);
            if (U_FAILURE(status)) {
                ucol_close(collator);
                collator = nullptr;
                failed = true;
                return nullptr;
            }
            // Secondary strength: letters, then accents; case never counts.
            ucol_setStrength(collator, UCOL_SECONDARY);
        }
        return collator;
    }
    ~SpanishCollator() { ucol_close(collator); }
};

int byteOrder(int na, const void* a, int nb, const void* b) {
    const int common = std::min(na, nb);
    if (int c = std::memcmp(a, b, static_cast<std::size_t>(common)); c != 0) return c < 0 ? -1 : 1;
    return na < nb ? -1 : na > nb ? 1 : 0;
}

int compareSpanish(void* arg, int na, const void* a, int nb, const void* b) {
    UCollator* collator = static_cast<SpanishCollator*>(arg)->get();
    if (collator) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = ucol_strcollUTF8(collator, static_cast<const char*>(a), na,
                                              static_cast<const char*>(b), nb, &status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
    }
    // Without ICU's data a list still comes out in a stable order.
    return byteOrder(na, a, nb, b);
}

void destroy(void* arg) { delete static_cast<SpanishCollator*>(arg); }

}  // namespace

void registerCollations(sqlite3* handle) {
    auto* collator = new SpanishCollator;
    // A failed registration does not take ownership of the collator.
    if (sqlite3_create_collation_v2(handle, kSpanishCollation, SQLITE_UTF8, collator, compareSpanish, destroy) !=
        SQLITE_OK)
        delete collator;
}

}  // namespace db
