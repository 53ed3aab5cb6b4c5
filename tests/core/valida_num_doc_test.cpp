/*
 * Tests core::ValidaNumDoc and core::SqlContribuyentes against a lookup fixture's database.
 * ValidaNumDoc is expected to reject blank arguments before any database read, look the type up in
 * parameter table 044 with leading zeros dropped, apply that row's length rule to the trimmed
 * number, and then still ask the utility component, passing the untrimmed number. A SpyComponent
 * installed as gUtil records those calls and returns a set answer. SqlContribuyentes is run as a
 * real query, and its rows are checked for the user filter, the bound user name and the RUC length
 * rule.
 */
#include "core/valida_num_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_fixture.h"

namespace lookup_test {
namespace {

// Records how the document checks are asked, and answers as told.
class SpyComponent : public suite::cUtilitarios {
public:
    // Records the number exactly as received, so tests can tell whether trimming happened before
    // the call; both extra arguments are expected to be zero.
    bool ValidaDocumento(std::string_view numberValue, int a, int b) override {
        calls.push_back("ValidaDocumento(" + std::string(numberValue) + ")");
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        return answer;
    }
    bool ValidaDocumentoExt(std::string_view numberValue, int a, int b, int c) override {
        calls.push_back("ValidaDocumentoExt(" + std::string(numberValue) + ")");
        // Only the sum of the three extra arguments is checked, against zero.
        EXPECT_EQ(a + b + c, 0);
        return answer;
    }
    std::vector<std::string> calls;
    // Starts true, so in the length tests the result depends on the length rule alone.
    bool answer = true;
};

class ValidaNumDocTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        auto spy = std::make_unique<SpyComponent>();
        // The raw pointer is taken before ownership moves into gUtil, so tests can still read the
        // recorded calls.
        spy_ = spy.get();
        state().gUtil = std::move(spy);
        // Length 8: rule 0 (up to 8) on type 1, rule 1 (exactly 8) on type 3.
        param("044", "1", Function044("DOC. NACIONAL DE IDENTIDAD", "DNI", "08", true, true, "02", "0", "0"));
        // Type 3 differs from type 1 only in the last argument, which the cases below tie to the
        // length rule: "0" allows up to the length "08", "1" demands exactly it.
        param("044", "3", Function044("LIBRETA", "LIB", "08", true, true, "03", "0", "1"));
        param("044", "7", Function044("PASAPORTE", "PASAPORTE", "12", true, true, "04", "1", "0"));
    }
    SpyComponent* spy_ = nullptr;
};

// Example: type 3 with " 12345678  " trims to eight digits and passes the exact rule, while "
// 123456789 " on type 1 trims to nine and fails "up to 8".
TEST_F(ValidaNumDocTest, LengthRules) {
    struct {
        const char* typeCode;
        const char* numberValue;
        bool valid;
    } testCases[] = {
        {"1", "1234567", true},    // rule 0: shorter passes
        {"1", "12345678", true},
        {"1", "123456789", false}, // longer fails
        {"3", "1234567", false},   // rule 1: exactly 8
        {"3", "12345678", true},
        {"3", "123456789", false},
        {"01", "12345678", true},  // "01" is looked up as "1"
        {"3", " 12345678  ", true}, // blanks around do not count
        {"1", " 123456789 ", false},
    };
    for (const auto& c : testCases)
        EXPECT_EQ(core::ValidaNumDoc(c.typeCode, c.numberValue), c.valid) << c.typeCode << "/" << c.numberValue;
}

// " 123 " is three characters after trimming, which fails rule 1, yet the spy still sees the
// number with its blanks.
TEST_F(ValidaNumDocTest, ComponentGetsTheUntrimmedNumberEvenAfterALengthFailure) {
    EXPECT_FALSE(core::ValidaNumDoc("3", " 123 "));
    EXPECT_EQ(spy_->calls, std::vector<std::string>{"ValidaDocumento( 123 )"});
}

// Type 7's row differs in its seventh argument, and "07" is routed to ValidaDocumentoExt instead
// of ValidaDocumento.
TEST_F(ValidaNumDocTest, DataTypeChoosesTheComponentsCheck) {
    EXPECT_TRUE(core::ValidaNumDoc("07", "AB1234"));
    EXPECT_EQ(spy_->calls, std::vector<std::string>{"ValidaDocumentoExt(AB1234)"});
}

TEST_F(ValidaNumDocTest, ComponentRefusalMakesItInvalid) {
    spy_->answer = false;
    EXPECT_FALSE(core::ValidaNumDoc("1", "12345678"));
}

// Types "9" and "X" have no 044 row, so they fail like blanks, and the component is never asked.
TEST_F(ValidaNumDocTest, BlankArgumentsOrUnknownTypeAreInvalidWithoutAskingTheComponent) {
    struct {
        const char* typeCode;
        const char* numberValue;
    } testCases[] = {{"", "12345678"}, {"  ", "12345678"}, {"1", ""}, {"1", "   "},
                 {"9", "12345678"}, {"X", "12345678"}};
    for (const auto& c : testCases) EXPECT_FALSE(core::ValidaNumDoc(c.typeCode, c.numberValue)) << c.typeCode;
    EXPECT_TRUE(spy_->calls.empty());
}

TEST_F(ValidaNumDocTest, BlankArgumentsNeedNoDatabase) {
    // Blank type or number must be rejected before any query, or these calls would hit the closed
    // database.
    database().close();  // any read would now fail
    EXPECT_FALSE(core::ValidaNumDoc(" ", "12345678"));
    EXPECT_FALSE(core::ValidaNumDoc("1", " "));
}

// The real component is expected to accept the eleven-digit number and reject a ten-digit one and
// one containing a letter.
TEST_F(ValidaNumDocTest, RealComponentChecksARuc) {
    state().gUtil = std::make_unique<suite::cUtilitarios>();
    param("044", "6", Function044("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", true, true, "01", "0", "1"));
    EXPECT_TRUE(core::ValidaNumDoc("06", "20100000009"));
    EXPECT_FALSE(core::ValidaNumDoc("06", "2010000000"));
    EXPECT_FALSE(core::ValidaNumDoc("06", "2010000000A"));
}

class SqlTaxpayersTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // CLAVES gives ADMIN type "0" and the others type "1"; the apostrophe in O'NEILL exercises
        // quoting.
        for (auto [user, typeCode] : {std::pair{"ADMIN", "0"}, {"DEMO", "1"}, {"O'NEILL", "1"}})
            database().execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {user, typeCode});
        taxpayer(6, "20100000009", "DEMO");
        taxpayer(6, "10123456781", "O'NEILL");
        taxpayer(6, "20000000010", "OTRO");
        taxpayer(6, "2000000001", "DEMO");   // ten characters
        taxpayer(1, "12345678", "DEMO");     // not a RUC
    }
    void taxpayer(int typeCode, const std::string& doc, const std::string& user) {
        database().execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (?, ?, ?, ?)",
                       {typeCode, doc, "EMPRESA " + doc, user});
    }
    // Column 2 of each row, read by position as the declaration form does;
    // column 4 must be the name.
    std::vector<std::string> documents() {
        const core::SqlQuery c = core::SqlContribuyentes("0938");
        db::Recordset rs = database().query(c.sql, c.params);
        std::vector<std::string> docs;
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs[3].text(), "EMPRESA " + rs[1].text());
            docs.push_back(rs[1].text());
        }
        return docs;
    }
};

using Docs = std::vector<std::string>;

// Expected lists are in text order and hold only type-6 rows, so DEMO's type-1 "12345678" never
// appears; ADMIN sees every user's rows, others only their own.
TEST_F(SqlTaxpayersTest, UserFilter) {
    struct {
        const char* user;
        Docs docs;
    } testCases[] = {
        {"ADMIN", {"10123456781", "2000000001", "20000000010", "20100000009"}},
        {"DEMO", {"2000000001", "20100000009"}},
        {"O'NEILL", {"10123456781"}},
        {"OTRO", {"20000000010"}},  // no CLAVES row: counts as type "1"
        {"NADIE", {}},
    };
    for (const auto& c : testCases) {
        state().gUsuario = c.user;
        EXPECT_EQ(documents(), c.docs) << c.user;
    }
}

TEST_F(SqlTaxpayersTest, UserNameIsBoundNotSpliced) {
    // A spliced value would turn this into an always-true condition; bound as one parameter, it
    // matches no user and returns nothing.
    state().gUsuario = "X' OR '1'='1";
    const core::SqlQuery c = core::SqlContribuyentes("0938");
    EXPECT_EQ(c.sql.find("X'"), std::string::npos);
    EXPECT_EQ(c.params, db::Params{db::Value("X' OR '1'='1")});
    EXPECT_EQ(documents(), Docs{});
}

TEST_F(SqlTaxpayersTest, ExactLengthRuleOfTheRucTypeDropsShortNumbers) {
    state().gUsuario = "DEMO";
    // Built-in row: length rule 0, no length condition.
    EXPECT_EQ(documents(), (Docs{"2000000001", "20100000009"}));
    // A stored RUC row whose last argument is "1" adds an exact-length-11 condition, dropping the
    // ten-character "2000000001".
    param("044", "6", Function044("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", true, true, "01", "5", "1"));
    EXPECT_EQ(documents(), Docs{"20100000009"});
}

TEST_F(SqlTaxpayersTest, AStoredRucRowWithRuleZeroAddsNoCondition) {
    state().gUsuario = "DEMO";
    param("044", "6", Function044("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", true, true, "01", "5", "0"));
    EXPECT_EQ(documents(), (Docs{"2000000001", "20100000009"}));
}

}  // namespace
}  // namespace lookup_test
