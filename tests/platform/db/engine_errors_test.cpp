// Failures provoked in the real engine reach the user with the engine's
// number and the Spanish description of the shared table.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/row_writer.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Holds what a failure showed the user, with number 0 and empty text standing for no failure at
// all.
struct Shown {
    int number = 0;
    std::string text;
};

// Catches only vb::RuntimeError and pairs its number with the text vb::DescribeError builds from
// it; any other exception still escapes to the test.
Shown shownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::RuntimeError& e) {
        return {e.number, vb::DescribeError(e)};
    }
    return {};
}

// The database every case starts from: a table with a unique key, a column
// that takes no Null and enough rows to fill several pages.
std::string makeDatabase(const TempDir& dir) {
    // Each case builds its own file with 400 rows of a 200-character text each, about 80,000
    // bytes, so later cases can damage pages well inside the file.
    const std::string path = dir.file("suite.db");
    auto db = db::Database::create(path);
    db->executeScript(
        "CREATE TABLE T (id INTEGER PRIMARY KEY, clave TEXT NOT NULL, texto TEXT);"
        "CREATE UNIQUE INDEX T_clave ON T (clave);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
        " INSERT INTO T (clave, texto) SELECT 'k' || i, printf('%.200c', 'x') FROM n;");
    return path;
}

// Runs `sql` on a connection of its own, left open with what it holds.
sqlite3* holder(const std::string& path, const char* sql) {
    // Opens through the raw engine API, past db::Database, so the lock it takes belongs to a
    // connection the code under test knows nothing of; the caller must sqlite3_close the handle.
    // EXPECT rather than ASSERT lets a failure be recorded while a handle is still returned.
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    return h;
}

// Each case gets a fresh connection with a 50 ms busy timeout, so a setting one case makes never
// reaches the next.
TEST(EngineErrors, EveryProvokedFailureReadsInSpanishWithItsNumber) {
    TempDir dir;
    const std::string path = makeDatabase(dir);
    const std::string locked = "No se puede abrir el archivo '" + path +
                               "': está en uso por otro usuario o no tiene permiso para leerlo o escribir en él.";
    const std::string busy = "No se pudo completar la operación: la base de datos está bloqueada por otro usuario.";
    struct Case {
        const char* what;
        std::function<void(db::Database&)> provoke;
        int number;
        std::string text;
    } cases[] = {
        {"a table that does not exist", [](db::Database& db) { db.query("SELECT * FROM CAB"); },
         db::kTableNotFound, "No se encuentra la tabla o consulta 'CAB'."},
        {"a row of a table that does not exist", [](db::Database& db) { db::RowWriter::adding(db, "CAB"); },
         db::kTableNotFound, "No se encuentra la tabla o consulta 'CAB'."},
        {"a column that does not exist", [](db::Database& db) { db.query("SELECT nada FROM T"); },
         db::kUnknownField, "No se reconoce 'nada' como nombre de campo o expresión válidos."},
        {"a column of a row that does not exist",
         [](db::Database& db) { db::RowWriter::adding(db, "T").set("nada", db::Value(1)); }, db::kItemNotFound,
         "No se encuentra el elemento 'T.nada' en esta colección."},
        {"a text where a whole number must go",
         [](db::Database& db) { db.execute("INSERT INTO T (id, clave) VALUES (?, 'z')", {db::Value("abc")}); },
         db::kTypeConversion, "Error de conversión del tipo de datos."},
        {"a duplicate key",
         [](db::Database& db) { db.execute("INSERT INTO T (clave) VALUES (?)", {db::Value("k1")}); },
         db::kDuplicateKey,
         "No se realizaron los cambios: crearían valores duplicados en un índice o una clave principal de la "
         "tabla."},
        {"a Null where a value is required",
         [](db::Database& db) { db.execute("INSERT INTO T (clave) VALUES (?)", {db::Value()}); }, db::kNullField,
         "El campo 'clave' no puede contener un valor Null."},
        {"a statement the engine cannot read", [](db::Database& db) { db.query("SELEC * FROM T"); },
         db::kSyntaxError, "Error de sintaxis en la sentencia SQL cerca de 'SELEC'."},
        {"two statements in one", [](db::Database& db) { db.execute("DELETE FROM T; DROP TABLE T"); },
         db::kBadStatement, "Sentencia SQL no válida: debe haber una y solo una sentencia."},
        {"fewer values than places", [](db::Database& db) { db.query("SELECT * FROM T WHERE clave = ?"); },
         db::kTooFewValues, "La sentencia SQL no recibió el número de valores que espera (espera 1, recibió 0)."},
        {"a function that does not exist", [](db::Database& db) { db.query("SELECT NADA(1)"); },
         db::kUnknownFunction, "La función 'NADA' no está definida en la expresión."},
        {"a write on a read-only connection",
         [](db::Database& db) {
             // query_only limits only this connection, which is dropped at the end of the case.
             db.execute("PRAGMA query_only = 1");
             db.execute("DELETE FROM T");
         },
         db::kReadOnly, "No se puede actualizar: la base de datos es de sólo lectura."},
        {"a full disk",
         [](db::Database& db) {
             // Caps the file at its current page count plus one, so the 50,000-character text
             // below needs more pages than the single spare one and the insert runs out of room.
             db.execute("PRAGMA max_page_count = " +
                        std::to_string(db.query("PRAGMA page_count")[0].integer() + 1));
             db.execute("INSERT INTO T (clave, texto) VALUES ('lleno', printf('%.50000c', 'x'))");
         },
         db::kDiskFull, "No hay suficiente espacio en el disco."},
        {"a read blocked by another connection's write",
         [&](db::Database& db) {
             // Exclusive locking mode keeps the exclusive lock until the handle closes, so the
             // read waits out its 50 ms and fails.
             sqlite3* other = holder(path, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
             // The other handle is closed before the failure is thrown again, so the file is free
             // when the next case opens it.
             Shown s = shownBy([&] { db.query("SELECT count(*) FROM T"); });
             sqlite3_close(other);
             if (s.number) throw vb::RuntimeError(s.number, s.text);
         },
         db::kRecordLocked, busy},
        {"a write blocked by another connection's read",
         [&](db::Database& db) {
             // The open read transaction keeps its lock, and the expected number shows the delete
             // cannot finish within the timeout.
             sqlite3* other = holder(path, "BEGIN; SELECT count(*) FROM T;");
             Shown s = shownBy([&] { db.execute("DELETE FROM T WHERE clave = 'k2'"); });
             sqlite3_close(other);
             if (s.number) throw vb::RuntimeError(s.number, s.text);
         },
         db::kRecordLocked, busy},
        {"opening a database another connection holds",
         [&](db::Database&) {
             // The same lock met by an open, rather than by a statement, is expected to carry a
             // different number and a text naming the file.
             sqlite3* other = holder(path, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
             Shown s = shownBy([&] { db::Database::open(path, 50); });
             sqlite3_close(other);
             if (s.number) throw vb::RuntimeError(s.number, s.text);
         },
         db::kDatabaseLocked, locked},
        {"a file that does not exist", [&](db::Database&) { db::Database::open(dir.file("nada.db")); },
         db::kFileNotFound, "No se encuentra el archivo '" + dir.file("nada.db") + "'."},
    };
    for (const Case& c : cases) {
        auto db = db::Database::open(path, 50);
        const Shown s = shownBy([&] { c.provoke(*db); });
        EXPECT_EQ(s.number, c.number) << c.what;
        EXPECT_EQ(s.text, c.text) << c.what;
    }
}

// A file whose pages were overwritten is damaged; one that never was a
// database has no format the engine knows.
TEST(EngineErrors, DamagedAndForeignFiles) {
    TempDir dir;
    const std::string damaged = makeDatabase(dir);
    {
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        // The stream opens in place without truncating, and offset 4096 plus 8192 bytes ends at
        // 12288, inside the roughly 80,000-byte file, so the size stays the same.
        f.seekp(4096);
        const std::string garbage(8192, '\xff');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // The first 4096 bytes are untouched, so the open is expected to succeed and the damage to
    // show only when the table's pages are read.
    auto db = db::Database::open(damaged);
    const Shown s = shownBy([&] { db->query("SELECT * FROM T"); });
    EXPECT_EQ(s.number, db::kDamaged);
    // The expected text names the resolved path through fs::canonical, while the not-a-database
    // case below names the path exactly as given.
    EXPECT_EQ(s.text, "El archivo de base de datos '" + fs::canonical(damaged).string() + "' está dañado.");

    const std::string foreign = dir.file("notas.txt");
    std::ofstream(foreign) << "solo unas palabras, ninguna base de datos; solo unas palabras, ninguna base\n";
    const Shown f = shownBy([&] { db::Database::open(foreign); });
    EXPECT_EQ(f.number, db::kNotADatabase);
    EXPECT_EQ(f.text, "Formato de base de datos no reconocido '" + foreign + "'.");
}

// A file the user may only read: the open runs in a child process that
// gives up root first, and sends back what it was shown.
TEST(EngineErrors, AReadOnlyFileIsOneTheUserCannotOpen) {
    TempDir dir;
    // Lets user 65534 reach into the folder, so only the file's own bits decide the open.
    fs::permissions(dir.path(), fs::perms::all);
    const std::string path = makeDatabase(dir);
    chmod(path.c_str(), 0444);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Drops to group and user 65534 only when running as root, group first while the process
        // may still change it; exit code 2 marks a failed drop.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const Shown s = shownBy([&] { db::Database::open(path, 50); });
        const std::string said = std::to_string(s.number) + " " + s.text;
        (void)!write(out[1], said.data(), said.size());
        _exit(0);
    }
    // The parent closes its copy of the write end, so the read loop sees end-of-file once the
    // child exits.
    close(out[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Exit status 0 confirms the child got past dropping privileges and sent its whole report.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A file the user may only read is expected to give 3051 with the same text as a file held by
    // another connection.
    EXPECT_EQ(said, "3051 No se puede abrir el archivo '" + path +
                        "': está en uso por otro usuario o no tiene permiso para leerlo o escribir en él.");
}

// Calls db::engineError directly with a result code, an engine message and a path, with no
// database involved.
TEST(EngineErrors, ResultCodesAndMessagesMapToTheEnginesNumbers) {
    struct Case {
        int rc;
        const char* message;
        int number;
        std::string name;
    } cases[] = {
        {SQLITE_ERROR, "no such table: main.CAB", db::kTableNotFound, "CAB"},
        {SQLITE_ERROR, "no such column: T.nada", db::kUnknownField, "T.nada"},
        {SQLITE_ERROR, "table CAB already exists", db::kTableExists, "CAB"},
        {SQLITE_ERROR, "incomplete input", db::kSyntaxError, ""},
        {SQLITE_ERROR, "something else", db::kEngineError, "1"},
        {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: importe >= 0", db::kRuleBroken, "importe >= 0"},
        {SQLITE_CONSTRAINT_TRIGGER, "bloqueada", db::kRuleBroken, "bloqueada"},
        {SQLITE_CONSTRAINT, "constraint failed", db::kRuleBroken, ""},
        {SQLITE_IOERR_WRITE, "disk I/O error", db::kDiskError, ""},
        {SQLITE_NOMEM, "out of memory", 7, ""},
        {SQLITE_CORRUPT, "database disk image is malformed", db::kDamaged, "/b.db"},
        {SQLITE_NOTADB, "file is not a database", db::kNotADatabase, "/b.db"},
        {SQLITE_CANTOPEN, "unable to open database file", db::kDatabaseLocked, "/b.db"},
        {SQLITE_SCHEMA, "database schema has changed", db::kEngineError, "17"},
    };
    for (const Case& c : cases) {
        const db::EngineError e = db::engineError(c.rc, c.message, "/b.db");
        EXPECT_EQ(e.number, c.number) << c.message;
        EXPECT_EQ(e.name, c.name) << c.message;
        // Every number the mapping returns, the bare 7 included, must have a non-empty text to
        // show.
        EXPECT_FALSE(vb::ErrorText(e.number).empty()) << c.message;
    }
}

}  // namespace
