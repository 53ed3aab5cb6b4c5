/*
 * Checks that error numbers map to descriptions in the program's language. It covers the runtime's
 * own table and the database engine's messages with an optional name filled in. It also covers the
 * description shown whatever the raiser wrote, and standard library exceptions turned into numbers
 * and texts.
 */
#include "platform/vb/runtime_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/vb/convert.h"

namespace {

TEST(RuntimeError, TheLanguagesOwnErrorsReadInTheProgramsLanguage) {
    EXPECT_EQ(vb::RuntimeError(6).description, "Desbordamiento");
    EXPECT_EQ(vb::RuntimeError(9).description, "El subíndice está fuera del intervalo");
    EXPECT_EQ(vb::RuntimeError(482).description, "Error de impresora");
    // Every number the runtime raises must have a text in the table, so an empty ErrorText for any
    // of these fails here.
    for (int n : {5, 6, 9, 11, 13, 52, 53, 54, 55, 57, 61, 62, 75, 76, 94, 340, 380, 482, 484})
        EXPECT_FALSE(vb::ErrorText(n).empty()) << n;
    // 40000 lies outside what CInt accepts, so it throws error 6 carrying the table's text.
    try {
        vb::CInt(40000);
        FAIL();
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.description, "Desbordamiento");
    }
}

// naming fills the name into texts that have a place for it: quoted for 3078 and 3024, and in
// parentheses for 3000. An empty name drops that part together with its space. 3421 has no place
// and ignores its name, and a number outside the table gives empty text.
TEST(RuntimeError, TheDatabaseEnginesErrorsNameWhatTheyAreAbout) {
    struct Case {
        int number;
        std::string name, text;
    } cases[] = {
        {3078, "CAB", "No se encuentra la tabla o consulta 'CAB'."},
        {3078, "", "No se encuentra la tabla o consulta."},
        {3024, "/srv/suite/base.db", "No se encuentra el archivo '/srv/suite/base.db'."},
        {3000, "2", "Error del motor de base de datos (2)."},
        {3000, "", "Error del motor de base de datos."},
        {3421, "", "Error de conversión del tipo de datos."},
        {3421, "ignorado", "Error de conversión del tipo de datos."},  // no place for a name
        {340, "7", "El elemento '7' de la matriz de controles no existe"},
        {340, "", "El elemento de la matriz de controles no existe"},
        {9999, "x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::ErrorText(c.number, c.name), c.text) << c.number << " " << c.name;
        const vb::RuntimeError e = vb::RuntimeError::naming(c.number, c.name);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.description, c.text);
    }
    EXPECT_EQ(vb::RuntimeError(3051).description,
              "No se puede abrir el archivo: está en uso por otro usuario o no tiene permiso para leerlo o escribir "
              "en él.");
}

// DescribeError reads the text from the table by number and ignores the words the error was raised
// with, so an English description still shows in the program's language; only a number the table
// lacks, such as 20001, keeps its own words.
TEST(RuntimeError, DescribeUsesTheTableWhateverTheRaiserWrote) {
    struct Case {
        vb::RuntimeError error;
        std::string shown;
    } cases[] = {
        {vb::RuntimeError(94, "Invalid use of Null"), "Uso no válido de Null"},
        {vb::RuntimeError(6, "Overflow"), "Desbordamiento"},
        {vb::RuntimeError(3421, "Data type conversion error."), "Error de conversión del tipo de datos."},
        {vb::RuntimeError(3078, "no such table: CAB"), "No se encuentra la tabla o consulta."},
        // The table's own words keep the name they hold.
        {vb::RuntimeError::naming(3078, "CAB"), "No se encuentra la tabla o consulta 'CAB'."},
        {vb::RuntimeError(3078), "No se encuentra la tabla o consulta."},
        // A number the table does not hold keeps its own words.
        {vb::RuntimeError(20001, "Texto propio"), "Texto propio"},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::DescribeError(c.error), c.shown) << c.error.description;
}

// Standard exceptions get numbers by kind or by error code: bad_alloc gives 7, a filesystem_error
// for a full disk 61, and a permission system_error 70. Anything else gives 0, with its own what()
// text as the description.
TEST(RuntimeError, AnyFailureReadsInTheProgramsLanguage) {
    namespace fs = std::filesystem;
    struct Case {
        std::exception_ptr error;
        int number;
        std::string shown;
    } cases[] = {
        {std::make_exception_ptr(vb::RuntimeError(94, "Invalid use of Null")), 94, "Uso no válido de Null"},
        {std::make_exception_ptr(std::bad_alloc()), 7, "Memoria insuficiente"},
        {std::make_exception_ptr(fs::filesystem_error("copy", std::make_error_code(std::errc::no_space_on_device))),
         61, "Disco lleno"},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::permission_denied))), 70,
         "Permiso denegado"},
        {std::make_exception_ptr(std::runtime_error("algo")), 0, "algo"},
    };
    for (const Case& c : cases) {
        try {
            // Rethrowing lets each case be caught through the std::exception base, the form in
            // which ErrorNumber and DescribeError receive it.
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            EXPECT_EQ(vb::ErrorNumber(e), c.number) << c.shown;
            EXPECT_EQ(vb::DescribeError(e), c.shown);
        }
    }
}

}  // namespace
