// The real acuse938 program in a suite whose folders other users share.
#include <gtest/gtest.h>

#if DECL_WITH_ACUSE938

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/receipt/program_fixture.h"
#include "tests/receipt/receipt_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kArgument = "0620511122233    0938200000A00012345";

class SharedFolders : public receipt_test::ProgramTest {
protected:
    void registerReport(const std::string& archivo) {
        base().execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                       " VALUES ('RPJ001', ?, ?, '2001-01-01 00:00:00', 'X', 6, '20511122233')",
                       {archivo.substr(2, 6), archivo});
    }
};

// The trace another user made a pipe and holds open without reading: the
// receipt never waits on it. It is refused at once, named, and the run
// ends with 1 having written its receipt.
TEST_F(SharedFolders, ATracePipeNobodyReadsIsRefusedAtOnce) {
    receipt_test::HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    const fs::path trace = suite / "Trace.txt";
    ASSERT_EQ(::mkfifo(trace.c_str(), 0600), 0);
    const int reader = ::open(trace.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const receipt_test::Output s = Run({kArgument});
    ::close(reader);
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_NE(s.errors.find(trace.string() + " no se pudo escribir: Error 75: Error de acceso a la ruta o al archivo"), std::string::npos)
        << s.errors;
    EXPECT_TRUE(fs::is_fifo(trace));
    EXPECT_TRUE(fs::is_regular_file(rpt("0938200000A00012345.PRN")));
    EXPECT_EQ(Registered().size(), 1u);
}

// A registered report whose waiting file another user replaced by a link,
// or linked from outside, is no report's file: the next receipt removes it
// and says once which report stays without its file; its own receipt is
// written and the run ends with 0.
TEST_F(SharedFolders, ARegisteredReportsFileThatWasNotItsRunsIsRemovedAndSaidOnce) {
    receipt_test::HeaderRow f;
    f.ruc = "20511122233";
    AddHeader(f);
    registerReport("00000001.PRN");
    registerReport("00000002.PRN");
    const fs::path pending = suite / "RPT" / ".pending";
    fs::create_directories(pending);
    const fs::path outside = dir / "outside.txt";
    receipt_test::WriteBytes(outside, "precious");
    fs::create_symlink(outside, pending / "00000001.PRN");
    fs::create_hard_link(outside, pending / "00000002.PRN");
    const receipt_test::Output s = Run({kArgument});
    EXPECT_EQ(s.exitCode, 0) << s.errors;
    EXPECT_NE(s.errors.find("sus reportes quedan registrados sin ellos:\n" + (pending / "00000001.PRN").string() +
                            " (debía ir a " + rpt("00000001.PRN").string() + ")\n" +
                            (pending / "00000002.PRN").string() + " (debía ir a " + rpt("00000002.PRN").string() +
                            ")"),
              std::string::npos)
        << s.errors;
    EXPECT_FALSE(fs::exists(rpt("00000001.PRN")));
    EXPECT_FALSE(fs::exists(rpt("00000002.PRN")));
    EXPECT_TRUE(fs::is_regular_file(rpt("00000003.PRN")));
    EXPECT_EQ(receipt_test::ReadBytes(outside), "precious");
    EXPECT_EQ(fs::hard_link_count(outside), 1u);
    // Said once: the next run has nothing to say.
    const receipt_test::Output next = Run({kArgument});
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.errors, "");
}

}  // namespace

#endif
