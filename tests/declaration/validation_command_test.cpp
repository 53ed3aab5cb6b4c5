/*
 * Runs CmdValidar_Click end to end and checks the messages it leaves, the FrmConsist viewer and
 * gEstadoProceso, which ends at 2 after validation and 0 when a check stops. Amount notices come
 * before the first-tab checks, which come before the blocking checks. Remaining inconsistencies
 * are written to a list file that the modal viewer shows. The Command fixture answers that modal
 * by recording the tab in front and the viewer text, then accepting unless accept is false. File
 * faults injected at FileTable steps cover a folder that cannot be synced and a list name replaced
 * by a link or pipe.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/frm_consist.h"
#include "platform/draw/recording_surface.h"
#include "platform/forms/platform.h"
#include "platform/files/file_table.h"
#include "tests/support/user_actions.h"
#include "validation_fixture.h"

namespace {

using H = valtest::ValidationTest;

const std::string kOverpayment =
    "El importe a pagar es mayor que el saldo definitivo a pagar. Se generará un pago en exceso.";
const std::string kUnderpayment =
    "El importe a pagar es menor que el saldo definitivo a pagar.La ZOLAN emitirá una Orden de Pago.";
const std::string kNoInconsistencies = "La información de la declaración no presenta inconsistencias.";

class Command : public H {
protected:
    // The modal handler is registered before any click. It runs while the viewer is open, so
    // tabDuringViewer captures the tab in front at that moment rather than after the viewer
    // closes.
    void SetUp() override {
        H::SetUp();
        h.setValid();
        h.platform.onModalAs<core::FrmConsist>("FrmConsist", [this](core::FrmConsist& f) {
            tabDuringViewer = h.form->SSTab1.tab();
            viewerText = f.TxtPreliminar.text();
            // Clicking CmdGrabar is what leaves gAceptaInconsistencias at "A" (see
            // ViewerShowsTheListOverTabZeroAndAcceptingEnds).
            if (accept) f.CmdGrabar.fireClick();
        });
    }
    std::vector<std::string> prompts() const { return platform.prompts(); }

    // Aliases the fixture so tests here read like those written against H.
    H& h = *this;
    bool accept = true;
    // -1 stays if the viewer never opened.
    int tabDuringViewer = -1;
    std::string viewerText;
};

// A passing run ends with one exclamation message, no viewer and state 2. The pointer is back at
// default, though pointerHistory shows it was the hourglass during the run.
TEST_F(Command, CleanDeclarationGetsTheClosingMessageAndIsValidated) {
    h.state().gAceptaInconsistencias = "A";  // from an earlier run: cleared first
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbExclamation);
    EXPECT_TRUE(h.platform.modalForms().empty());
    EXPECT_EQ(h.state().gEstadoProceso, 2);
    EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
    const auto& history = h.platform.pointerHistory();
    EXPECT_NE(std::find(history.begin(), history.end(), forms::vbHourglass), history.end());
}

// Both a blocking stop (box 226) and a first-tab issue (empty phone) are present. Only the
// blocking message appears and no viewer opens, so the blocking stop ends the command before the
// list is shown.
TEST_F(Command, BlockingStopEndsAfterItsOwnMessage) {
    h.set({{226, "20100070970"}, {180, "100"}});
    h.fill(h.form->TxtTelefono, "");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"El RUC no puede ser igual al RUC del Contribuyente."});
    EXPECT_TRUE(h.platform.modalForms().empty());
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

struct NoticeCase {
    const char* toPay;
    const char* balance;
    std::vector<std::string> notices;
};

class Notices : public Command, public testing::WithParamInterface<NoticeCase> {};

// Each notice carries the information icon, and the closing message comes last.
TEST_P(Notices, CompareAmountToPayWithFinalBalance) {
    // The final balance (146) follows from the tax the user types.
    h.typeTax(GetParam().balance);
    h.set({{180, GetParam().toPay}});
    h.v->CmdValidar_Click();
    std::vector<std::string> expected = GetParam().notices;
    expected.push_back(kNoInconsistencies);
    EXPECT_EQ(prompts(), expected);
    // i + 1 < size skips the final closing message, which has its own icon.
    for (std::size_t i = 0; i + 1 < h.platform.messages().size(); ++i)
        EXPECT_EQ(h.platform.messages()[i].icon(), forms::vbInformation);
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

// "1,000" against "2,000" shows that a thousands comma is read as part of the amount. Equal
// amounts, including 0 and 0, give no notice. Paying 10 against a balance of 0 is an overpayment.
INSTANTIATE_TEST_SUITE_P(Amounts, Notices,
                         testing::Values(NoticeCase{"100", "50", {kOverpayment}},
                                         NoticeCase{"1,000", "2,000", {kUnderpayment}},
                                         NoticeCase{"500", "500", {}},
                                         NoticeCase{"0", "0", {}},
                                         NoticeCase{"10", "0", {kOverpayment}}));

// The overpayment notice is shown before the taxpayer check stops. The stop then switches SSTab1
// from 3 to 0, focuses CmbRuc and resets the pointer.
TEST_F(Command, NewDeclarationWithoutTaxpayerStopsAfterTheNotices) {
    h.openNew();
    h.setValid();
    h.typeTax("50");
    h.set({{180, "100"}});
    h.form->SSTab1.setTab(3);
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), (std::vector<std::string>{kOverpayment, "Debe seleccionar un Contribuyente."}));
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(h.form->SSTab1.tab(), 0);
    EXPECT_EQ(h.focused(), "CmbRuc");
    EXPECT_EQ(h.platform.mousePointer(), forms::vbDefault);
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

// Messages raised while choosing the taxpayer are cleared, so only the command's own stop is
// compared.
TEST_F(Command, NewDeclarationOfATaxpayerAlreadyStored) {
    h.openNew();
    h.chooseTaxpayer(H::kRuc, true);
    h.setValid();
    h.platform.clearMessages();
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "La declaración que desea registrar ya existe, elija la opción modificar "
                             "declaración o elija otro contribuyente."});
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

// answerNext queues Cancel for the OK/Cancel prompt about bank "XX", and cancelling stops with
// state 0. The stop shows payment tab 4 and makes frame 4 visible again.
TEST_F(Command, ChequeWithoutBankStopsOnThePaymentTab) {
    h.form->show();
    h.form->frame1[4].setVisible(false);
    h.pay("C", "XX", "123");
    h.platform.answerNext(forms::vbCancel);
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Ingrese el banco."});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbExclamation);
    EXPECT_EQ(h.platform.lastMessage().buttons(), forms::vbOKCancel);
    EXPECT_EQ(h.form->SSTab1.tab(), 4);
    EXPECT_TRUE(h.form->frame1[4].visible());
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

// A cheque number of "0" counts as none and stops with a critical message on tab 4.
TEST_F(Command, ChequeWithoutNumberStops) {
    h.pay("C", "01", "0");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Debe ingresar el número de cheque."});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(h.form->SSTab1.tab(), 4);
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

// A single blank passes as a cheque number. Payment type "E" passes even with bank "XX" and number
// "0", so the cheque checks do not apply to it.
TEST_F(Command, ChequeNumberOfOneBlankPassesAndCashSkipsTheCheque) {
    h.pay("C", "01", " ");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
    h.platform.clearMessages();
    h.pay("E", "XX", "0");
    h.v->CmdValidar_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
}

// While the viewer is open, tab 0 is in front. SSTab1 is back on 5 afterwards. The viewer holds
// the one inconsistency ending in CRLF, and accepting ends the run without the closing message.
TEST_F(Command, ViewerShowsTheListOverTabZeroAndAcceptingEnds) {
    h.fill(h.form->TxtTelefono, "");
    h.form->SSTab1.setTab(5);
    h.v->CmdValidar_Click();
    EXPECT_EQ(h.platform.modalForms(), std::vector<std::string>{"FrmConsist"});
    EXPECT_EQ(tabDuringViewer, 0);
    EXPECT_EQ(h.form->SSTab1.tab(), 5);
    EXPECT_EQ(viewerText, "Ingrese su número de teléfono o un número de referencia\r\n");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(h.state().gAceptaInconsistencias, "A");
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

// From tab 2 the viewer opens with tab 2 still in front, whereas from tab 5 it opened over tab 0.
// Closing without accepting still gives the closing message and state 2.
TEST_F(Command, ViewerClosedWithoutAcceptingGetsTheClosingMessage) {
    accept = false;
    h.fill(h.form->TxtTelefono, "");
    h.form->SSTab1.setTab(2);
    h.v->CmdValidar_Click();
    EXPECT_EQ(tabDuringViewer, 2);
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoInconsistencies});
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

TEST_F(Command, UnwritableListStopsWithItsMessageOnly) {
    // gSysPath points beneath a regular file, so the list cannot be created there. The run gives
    // one critical message, opens no viewer and ends in state 0.
    std::ofstream(h.dir.path() / "plain-file") << "x";
    h.state().gSysPath = (h.dir.path() / "plain-file").string() + "/";
    h.v->CmdValidar_Click();
    ASSERT_EQ(h.platform.messages().size(), 1u);
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
    EXPECT_TRUE(h.platform.modalForms().empty());
    EXPECT_EQ(h.state().gEstadoProceso, 0);
}

// The list in place whose folder the system could not keep on the disk
// fails nothing: the viewer shows it, and the sync is said, naming the list.
TEST_F(Command, AListInPlaceWhoseFolderCannotBeSyncedIsShownAndTheSyncSaid) {
    const std::string list = h.mensPath();
    // The callback is asked at each step with its path. Returning EIO fails only the folder sync
    // for the list, and 0 lets every other step go on.
    h.state().files.injectFaults([&](files::FileTable::Step step, const std::string& path) {
        return step == files::FileTable::Step::SyncFolder && path == list ? EIO : 0;
    });
    h.fill(h.form->TxtTelefono, "");
    forms::click(h.form->CmdValidar);
    // Hooks are removed right after the click so that later file steps run normally.
    h.state().files.injectFaults(nullptr);
    EXPECT_EQ(h.platform.modalForms(), std::vector<std::string>{"FrmConsist"});
    EXPECT_EQ(viewerText, "Ingrese su número de teléfono o un número de referencia\r\n");
    // The warning names the list's path and the error's text, with the exclamation icon, and the
    // run still ends in state 2.
    EXPECT_EQ(prompts(), std::vector<std::string>{list + " quedó en su lugar, pero el sistema no pudo asegurar su "
                                                         "carpeta en el disco: Error de E/S en el dispositivo."});
    EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbExclamation);
    EXPECT_EQ(h.state().gEstadoProceso, 2);
}

// Lets go of anyone who opened the pipe at `path` to read and waits there
// for a writer, and tells whether it had to: a program that never waits on
// a pipe never needs it.
class PipeWatch {
public:
    // A write-only open of a pipe with O_NONBLOCK fails while no reader has it open, so a
    // successful open means a reader is waiting, and that open also lets the reader go on.
    // O_NOFOLLOW makes the open fail on a link. The fstat check keeps a regular file at the name
    // from counting. The name is polled every 2 ms until stop_ is set.
    explicit PipeWatch(std::string path)
        : path_(std::move(path)), thread_([this] {
              while (!stop_) {
                  // Succeeds only while a reader waits on the pipe.
                  const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                  if (fd >= 0) {
                      struct stat st{};
                      if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) released_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    // The thread reads path_ and the flags, so it is stopped and joined before any member goes.
    ~PipeWatch() {
        stop_ = true;
        thread_.join();
    }
    bool released() const { return released_; }

private:
    std::string path_;
    // Atomic because the polling thread writes released_ and reads stop_ while the test thread
    // does the opposite.
    std::atomic<bool> stop_{false}, released_{false};
    // Declared last, so path_ and both flags are built before the thread starts using them.
    std::thread thread_;
};

// Another user of the folder puts a link to a file only this user reads, or
// a pipe, at the list's name the moment the validation has put the list in
// place: the viewer opens at once and shows, and its "&Imprimir" prints, the
// lines this run wrote, nothing of what stands at the name, and nothing is said.
TEST_F(Command, TheViewerAndItsPrintKeepToTheListThisRunWrote) {
    namespace fs = std::filesystem;
    const fs::path secret = h.dir.path() / "secreto.txt";
    // "CLAVE" marks this file's content, and no printed line may contain it.
    std::ofstream(secret, std::ios::binary) << "CLAVE PRIVADA DE ESTE USUARIO\r\n";
    const fs::path list = h.mensPath();
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"link", [&] { fs::create_symlink(secret, list); }},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0); }},
    };
    const std::string rule = "Ingrese su número de teléfono o un número de referencia";
    for (const Case& c : cases) {
        // At the list's folder sync, which comes right after the list is placed, the list is
        // removed and the case's link or pipe is planted at its name. Returning 0 means no fault
        // is reported.
        h.state().files.injectFaults([&](files::FileTable::Step step, const std::string& path) {
            // Right after the list is put in place, before its folder is synced.
            if (step == files::FileTable::Step::SyncFolder && path == list.string()) {
                fs::remove(list);
                c.plant();
            }
            return 0;
        });
        // Re-registered for each case: it records the text, prints with cmdImprimir and accepts
        // with CmdGrabar.
        h.platform.onModalAs<core::FrmConsist>("FrmConsist", [this](core::FrmConsist& f) {
            viewerText = f.TxtPreliminar.text();
            forms::click(f.cmdImprimir);
            forms::click(f.CmdGrabar);
        });
        // Printer ops, messages and viewer text are reset so that each case is judged on its own
        // run.
        h.platform.recordingPrinter().clear();
        h.platform.clearMessages();
        viewerText.clear();
        bool released = false;
        {
            // Scoped so that the watch thread is stopped and joined before the hooks are removed
            // and the results are checked.
            PipeWatch watch(list.string());
            h.fill(h.form->TxtTelefono, "");
            h.v->CmdValidar_Click();
            released = watch.released();
        }
        h.state().files.injectFaults(nullptr);
        // released being true would mean something opened the pipe to read and waited on it.
        EXPECT_FALSE(released) << c.what << ": the viewer waited on the pipe";
        EXPECT_EQ(viewerText, rule + "\r\n") << c.what;
        std::vector<std::string> printed;
        int documents = 0;
        // Text ops collect the printed lines and EndDoc ops count the documents, of which there
        // must be exactly one.
        for (const auto& op : h.platform.recordingPrinter().ops()) {
            if (op.kind == draw::DrawOp::Kind::Text) printed.push_back(op.text);
            if (op.kind == draw::DrawOp::Kind::EndDoc) ++documents;
        }
        // The list prints as numbered lines, so the single inconsistency appears as " 1. "
        // followed by its text.
        EXPECT_NE(std::find(printed.begin(), printed.end(), " 1. " + rule), printed.end()) << c.what;
        for (const std::string& text : printed) EXPECT_EQ(text.find("CLAVE"), std::string::npos) << c.what;
        EXPECT_EQ(documents, 1) << c.what;
        EXPECT_TRUE(prompts().empty()) << c.what;
    }
}

}  // namespace
