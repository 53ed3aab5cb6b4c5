/*
 * Checks the lookups over the PARAM, ERROR and CLAVES tables that the fixture seeds in a database.
 * ParamFuncion cuts a field from a PARAM row's Funcion text, found by Numero and Argumento. The
 * location helpers apply this cut to the department, province and district rows of a location
 * code. MensajeError and TipoUsuario read their own tables, and TipoUsuario depends on the
 * session's gUsuario.
 */
#include "core/param_funcion.h"

#include <gtest/gtest.h>

#include "core/mensaje_error.h"
#include "core/tipo_usuario.h"
#include "lookup_fixture.h"
#include "platform/vb/runtime_error.h"

namespace lookup_test {
namespace {

class Parameters : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // Names longer than the field they are read from, so the cut shows.
        param("030", "15", "LIMA METROPOLITANA Y CALLAO-REGION");
        // The trailing XX lies past the field the location helpers read, so these expectations
        // show the cut, and "LIMA" shows trailing spaces dropped.
        param("031", "1501", "LIMA                          XX");
        param("001", "150101", "CERCADO DE LIMA               XX");
        param("001", "150102", "ANCON");
        param("044", "6", Function044("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", true, true,
                                      "01", "5", "0"));
    }
};

TEST_F(Parameters, LocationCodeGivesDepartmentProvinceAndDistrict) {
    struct {
        const char* codigo;
        const char* department;
        const char* province;
        const char* district;
    } testCases[] = {
        {"150101", "LIMA METROPOLITANA Y CALL", "LIMA", "CERCADO DE LIMA"},
        {"150102", "LIMA METROPOLITANA Y CALL", "LIMA", "ANCON"},
        {"150199", "LIMA METROPOLITANA Y CALL", "LIMA", ""},
        {"160101", "", "", ""},
        {"", "", "", ""},
    };
    // The department key is the code's first two digits and the province key its first four, so
    // 150199 finds both but no district. 160101 and an empty code find nothing.
    for (const auto& c : testCases) {
        EXPECT_EQ(core::ParamFuncion030(c.codigo), c.department) << c.codigo;
        EXPECT_EQ(core::ParamFuncion031(c.codigo), c.province) << c.codigo;
        EXPECT_EQ(core::ParamFuncion001(c.codigo), c.district) << c.codigo;
    }
}

TEST_F(Parameters, ParamFuncionCutsTheFieldUntrimmed) {
    // The start is 1-based, as the ANCON case shows: 12 characters from position 32 keep "RUC"
    // padded with its spaces.
    EXPECT_EQ(core::ParamFuncion("044", "6", 12, 32), "RUC         ");
    // A field reaching past a short text yields only what is there, with no padding.
    EXPECT_EQ(core::ParamFuncion("001", "150102", 20, 1), "ANCON");
    EXPECT_EQ(core::ParamFuncion("044", "7", 12, 32), "");
    EXPECT_EQ(core::ParamFuncion("976", "6", 12, 32), "");
}

TEST_F(Parameters, AKeyWithAQuoteIsAValueNotSql) {
    param("976", "O'X", "PAIS CON APOSTROFO");
    EXPECT_EQ(core::ParamFuncion("976", "O'X", 4, 1), "PAIS");
    // The quoted key is matched as literal text, so it finds no row rather than every row.
    EXPECT_EQ(core::ParamFuncion("976", "' OR '1'='1", 4, 1), "");
}

TEST_F(Parameters, NullFieldIsAnErrorInTheCaller) {
    database().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('030', '20', NULL)");
    try {
        core::ParamFuncion030("200101");
        FAIL() << "no error";
    } catch (const vb::RuntimeError& e) {
        // A NULL field reaches the caller as runtime error 94 rather than an empty string.
        EXPECT_EQ(e.number, 94);
    }
}

TEST_F(Parameters, MensajeErrorLooksUpTheFourDigitCode) {
    database().execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)",
                   {"0151", "Declaración grabada."});
    database().execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)", {"151", "mal"});
    // 151 is padded to "0151", so the row keyed "151" is never read.
    EXPECT_EQ(core::MensajeError(151), "Declaración grabada.");
    EXPECT_EQ(core::MensajeError(39), "");
}

TEST_F(Parameters, TipoUsuarioOfKnownAndUnknownUsers) {
    database().execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {"ADMIN", "0"});
    database().execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {"O'NEILL", "0"});
    struct {
        const char* user;
        const char* typeCode;
    } testCases[] = {{"ADMIN", "0"}, {"admin", "0"}, {"O'NEILL", "0"}, {"NADIE", "1"}, {"", "1"}};
    // A match ignores case ("admin" finds ADMIN), and an unknown or empty user gets type "1".
    for (const auto& c : testCases) {
        state().gUsuario = c.user;
        EXPECT_EQ(core::TipoUsuario(), c.typeCode) << c.user;
    }
}

}  // namespace
}  // namespace lookup_test
