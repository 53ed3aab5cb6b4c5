/*
 * Checks how combo-box items are built from PARAM rows: parameter lists padded into a key column
 * and a name column, and document-type lists cut from fixed positions of each row's Funcion text.
 * LookupFixture's param() inserts the rows that ItemsParam, DocTypeItems and the combo fillers
 * read back, ordered by field text or a sort column rather than by key. The combo tests build a
 * Form on a TestPlatform to host a ComboBox, and read items back with vb::Mid and vb::Trim at the
 * same offsets the items are built with.
 */
#include "core/param_combos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reference_queries.h"
#include "lookup_fixture.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/vb/strings.h"
#include "tests/support/test_platform.h"

namespace lookup_test {
namespace {

using Items = std::vector<std::string>;

// Right-pads s with blanks up to n characters, measured by vb::Len.
std::string Pad(const std::string& s, std::size_t n) { return s + std::string(n - vb::Len(s), ' '); }

class ParamCombos : public LookupFixture {};

TEST_F(ParamCombos, ParameterItemsAreKeyPaddedFiveBlanksAndFieldOrderedByField) {
    // Only the first 40 characters of the field are used, so "resto" never reaches the item.
    param("976", "9589", Pad("PERU", 40) + "resto");
    param("976", "0132", Pad("ALEMANIA", 40));
    param("976", "0063", Pad("ARGENTINA", 40));
    param("976", "9999", std::string(15, ' ') + "NOMBRE TARDIO");
    // Belongs to list 978, so it must not appear among the 976 items.
    param("978", "01", "OTRA LISTA");

    // Row 9999's field starts with 15 blanks. The layout then drops the name, leaving the key
    // padded to 12 plus five blanks (17 characters), as the second case of ParameterItemLayout
    // also shows.
    const std::string emptyKey = Pad("9999", 12) + std::string(5, ' ');
    EXPECT_EQ(core::ItemsParam("976", "*", 40, 1),
              (Items{emptyKey,  // its field sorts first: it starts with blanks
                     Pad("0132", 12) + "     " + Pad("ALEMANIA", 40),
                     Pad("0063", 12) + "     " + Pad("ARGENTINA", 40),
                     Pad("9589", 12) + "     " + Pad("PERU", 40)}));
}

// Names sort in Spanish order: accents with their letter, "Ñ" after "N",
// case-blind. In byte order "ÁFRICA" would follow "MÉXICO" and "Ñ" follow "Z".
TEST_F(ParamCombos, NamesSortInSpanishOrder) {
    const char* const names[][2] = {{"0001", "Zambia"},  {"0002", "ÑANDÚ"},   {"0003", "MÉXICO"},
                                      {"0004", "ÁFRICA DEL SUR"}, {"0005", "NORUEGA"}, {"0006", "alemania"}};
    for (const auto& n : names) param("976", n[0], Pad(n[1], 40));
    const Items expectedText = {"ÁFRICA DEL SUR", "alemania", "MÉXICO", "NORUEGA", "ÑANDÚ", "Zambia"};

    forms::TestPlatform testPlatform;
    forms::Form form(testPlatform, "FrmPrueba");
    forms::ComboBox combo(form, "CmbPais");
    core::LlenaComboParam(combo, "976", "*", 40, 1, false);
    Items inCombo;
    // The key column takes 17 characters, so the name starts at character 18.
    for (const std::string& item : combo.items()) inCombo.push_back(vb::Trim(vb::Mid(item, 18)));
    EXPECT_EQ(inCombo, expectedText);

    // The reference list of countries reads the same names in the same order.
    const core::SqlQuery countries = core::QueryList(2).sqlQuery;
    Items inList;
    for (db::Recordset rs = database().query(countries.sql, countries.params); !rs.eof(); rs.moveNext())
        inList.push_back(vb::Trim(rs["descrip"].text()));
    EXPECT_EQ(inList, expectedText);
}

TEST_F(ParamCombos, ParameterItemLayout) {
    struct {
        const char* argument;
        std::string fieldName;
        std::string item;
    } testCases[] = {
        {"01", "ACCIONISTA", Pad("01", 17) + "ACCIONISTA"},
        {"9999", std::string(15, ' ') + "X", "9999             "},
        {"9999", std::string(14, ' ') + "X", "9999             " + std::string(14, ' ') + "X"},
        {"", "", std::string(17, ' ')},
        {"CLAVE-DE-13-C", "N", "CLAVE-DE-13-C     N"},  // a longer key is kept whole
    };
    // The key is padded to 12 and followed by five blanks, so "01" fills 17 characters. A
    // 13-character key gives 18, pushing the name one place right instead of being cut.
    for (const auto& c : testCases) EXPECT_EQ(core::ItemParam(c.argument, c.fieldName), c.item);
}

TEST_F(ParamCombos, KeyPatternWildcards) {
    // "1_00" contains an underscore, so the pattern cases can tell a literal match from a wildcard
    // one.
    param("976", "0132", "ALEMANIA");
    param("976", "0063", "ARGENTINA");
    param("976", "1_00", "LITERAL");
    struct {
        const char* patron;
        std::size_t rowList;
    } testCases[] = {
        {"*", 3}, {"0*", 2}, {"01*", 1}, {"0?63", 1}, {"0??3", 1}, {"0132", 1},
        // "_" and "%" in a pattern are literal characters, not wildcards.
        {"0_32", 0}, {"1_00", 1}, {"%", 0},
    };
    for (const auto& c : testCases)
        EXPECT_EQ(core::ItemsParam("976", c.patron, 10, 1).size(), c.rowList) << c.patron;
}

class DocTypes : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // Function044 builds each Funcion text. The two booleans are the flags tested at positions
        // 52 and 82, and the text at 56-57 is the sort field that the UPDATE below overwrites.
        param("044", "6", Function044("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", true, true, "01", "5", "0"));
        param("044", "1", Function044("DOC. NACIONAL DE IDENTIDAD", "DNI", "8 ", true, true, "02", "0", "1"));
        param("044", "4", Function044("CARNET DE EXTRANJERIA", "CARNET EXT.", "12", true, false, "03", "1", "0"));
        param("044", "7", Function044("PASAPORTE", "PASAPORTE", "12", false, true, "04", "1", "0"));
    }
};

TEST_F(DocTypes, ItemsCarryLengthAt68AndDataTypeAt71) {
    // true selects the long name. Compare ShortNamesAreElevenCharactersPaddedTo60, where false
    // gives "CARNET EXT.".
    const Items items = core::DocTypeItems(52, true);
    ASSERT_EQ(items.size(), 3u);  // the passport lacks the partners' flag
    const std::string ruc = items[0];
    // Layout: the two-digit code, "  -  ", and the name padded to 60 fill characters 1 to 67, so
    // the length starts at 68 and the data type follows after one blank.
    EXPECT_EQ(ruc, "06  -  " + Pad("REG. UNICO DE CONTRIBUYENTES", 60) + "11 5 0");
    EXPECT_EQ(vb::Mid(ruc, 68, 2), "11");
    EXPECT_EQ(vb::Mid(ruc, 71, 1), "5");
    // A one-digit length: every later field moves one character left.
    const std::string dni = items[1];
    EXPECT_EQ(dni, "01  -  " + Pad("DOC. NACIONAL DE IDENTIDAD", 60) + "8 0 1");
    EXPECT_EQ(vb::Mid(dni, 68, 1), "8");
    EXPECT_EQ(vb::Mid(dni, 70, 1), "0");
    EXPECT_EQ(vb::Left(items[2], 2), "04");
}

TEST_F(DocTypes, FlagPositionSelectsTypesAndSortFieldOrdersThem) {
    // Sort field reversed: the order follows it, not the key.
    database().execute("UPDATE PARAM SET Funcion = substr(Funcion, 1, 55) || '00' || substr(Funcion, 58)"
                   " WHERE Numero = '044' AND Argumento = '7'");
    Items codes;
    for (const auto& item : core::DocTypeItems(82, false)) codes.push_back(vb::Left(item, 2));
    EXPECT_EQ(codes, (Items{"07", "06", "01"}));  // type 4 lacks the flag at 82
}

TEST_F(DocTypes, ShortNamesAreElevenCharactersPaddedTo60) {
    const Items items = core::DocTypeItems(52, false);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], "04  -  " + Pad("CARNET EXT.", 60) + "12 1 0");
}

TEST_F(DocTypes, FillingAComboReplacesItsItemsAfterAnOptionalBlankItem) {
    param("978", "01", Pad("ACCIONISTA", 30));
    param("978", "02", Pad("SOCIO", 30));
    forms::TestPlatform testPlatform;
    forms::Form form(testPlatform, "FrmPrueba");
    forms::ComboBox combo(form, "cboTipoSocio240");
    combo.addItem("anterior");

    core::LlenaComboParam(combo, "978", "*", 30, 1, true);
    // The blank item is 75 blanks, and the earlier "anterior" item is gone.
    EXPECT_EQ(combo.items(), (Items{std::string(75, ' '), Pad("01", 17) + Pad("ACCIONISTA", 30),
                                    Pad("02", 17) + Pad("SOCIO", 30)}));
    core::LlenaComboParam(combo, "978", "*", 30, 1, false);
    // Without the blank item, only the two parameter rows remain.
    EXPECT_EQ(combo.listCount(), 2);

    core::LlenaComboTipoDocLargo(combo, 82, true);
    // The flag at 82 excludes the carnet, leaving three types plus the blank.
    ASSERT_EQ(combo.listCount(), 4);
    EXPECT_EQ(combo.list(0), std::string(75, ' '));
    EXPECT_EQ(combo.list(1), "06  -  " + Pad("REG. UNICO DE CONTRIBUYENTES", 60) + "11 5 0");
    core::LlenaComboTipoDoc(combo, 82, false);
    ASSERT_EQ(combo.listCount(), 3);
    // LlenaComboTipoDoc uses the short name, so "RUC" appears where the long call showed the full
    // name.
    EXPECT_EQ(combo.list(0), "06  -  " + Pad("RUC", 60) + "11 5 0");
}

}  // namespace
}  // namespace lookup_test
