// The Spanish collation of every connection, on the ICU collator. ICU is
// loaded at the first comparison, not with the program: a program that never
// sorts names (the filing receipt) starts without it.
#include "platform/db/collation.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/db/statement.h"

namespace db {

namespace {

#define DECL_ICU_TEXT2(x) #x
#define DECL_ICU_TEXT(x) DECL_ICU_TEXT2(x)

// ICU's library and entry points carry its version ("ucol_open_72").
constexpr const char* kIcuLibrary = "libicui18n.so." DECL_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM);

template <class Function>
Function entryPoint(void* library, const char* name) {
    const std::string versioned = std::string(name) + DECL_ICU_TEXT(U_ICU_VERSION_SUFFIX);
    return reinterpret_cast<Function>(dlsym(library, versioned.c_str()));
}

// The collator is made at the first comparison, so a connection that never
// sorts names costs nothing more to open.
struct SpanishCollator {
    void* library = nullptr;
    UCollator* collator = nullptr;
    bool failed = false;
    decltype(&ucol_strcollUTF8) strcollUTF8 = nullptr;
    decltype(&ucol_close) close = nullptr;

    UCollator* get() {
        if (!collator && !failed) {
            failed = true;
            library = dlopen(kIcuLibrary, RTLD_NOW | RTLD_LOCAL);
            if (!library) return nullptr;
            auto open = entryPoint<decltype(&ucol_open)>(library, "ucol_open");
            auto setStrength = entryPoint<decltype(&ucol_setStrength)>(library, "ucol_setStrength");
            strcollUTF8 = entryPoint<decltype(&ucol_strcollUTF8)>(library, "ucol_strcollUTF8");
            close = entryPoint<decltype(&ucol_close)>(library, "ucol_close");
            if (!open || !setStrength || !strcollUTF8 || !close) return nullptr;
            UErrorCode status = U_ZERO_ERROR;
            collator = open("es", &status);
            if (U_FAILURE(status)) {
                close(collator);
                collator = nullptr;
                return nullptr;
            }
            // Secondary strength: letters, then accents; case never counts.
            setStrength(collator, UCOL_SECONDARY);
            failed = false;
        }
        return collator;
    }
    ~SpanishCollator() {
        if (collator) close(collator);
        if (library) dlclose(library);
    }
};

int byteOrder(int na, const void* a, int nb, const void* b) {
    const int common = std::min(na, nb);
    if (int c = std::memcmp(a, b, static_cast<std::size_t>(common)); c != 0) return c < 0 ? -1 : 1;
    return na < nb ? -1 : na > nb ? 1 : 0;
}

int compareSpanish(void* arg, int na, const void* a, int nb, const void* b) {
    auto* spanish = static_cast<SpanishCollator*>(arg);
    if (UCollator* collator = spanish->get()) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = spanish->strcollUTF8(collator, static_cast<const char*>(a), na,
                                                  static_cast<const char*>(b), nb, &status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
    }
    // Without ICU or its data a list still comes out in a stable order.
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
