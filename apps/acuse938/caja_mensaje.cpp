// The message box of acuse938, a program of its own: the receipt program
// starts it for a message when a display is named, reads the steps it
// reports and ends it when the display is too slow. What Qt or Xlib do here
// when they cannot use the display (they end the process) never reaches the
// receipt program's exit status or its lock.
// Its one argument is the message-box style; standard input holds the title,
// a NUL and the text.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "apps/acuse938/box_steps.h"
#include "apps/acuse938/caja_box.h"
#include "platform/desktop/x11_display.h"

namespace {

using acuse938::BoxStep;
using acuse938::kNoDisplayStatus;

// A receipt program that is no longer there to read a step wants no box.
void Report(BoxStep step) {
    const char byte = static_cast<char>(step);
    if (::write(acuse938::kStepsDescriptor, &byte, 1) != 1) std::_Exit(kNoDisplayStatus);
}

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Qt's fatal end when it cannot open the display is that of a display that
// counts as none, without a core dump.
void EndQuietlyOnFatal(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) std::_Exit(kNoDisplayStatus);
}

// Standard error goes nowhere until the display has taken Qt's connection:
// what Xlib and Qt say of a display that counts as none is no news to the
// user, whose message is on standard error already.
class QuietErrors {
public:
    QuietErrors() : saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
            ::close(nowhere);
        }
    }
    void end() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

private:
    int saved_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // The box goes with the receipt program, however that ends; one that
    // ended before this line is seen by the first step's write.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::signal(SIGPIPE, SIG_IGN);
    ::fcntl(acuse938::kStepsDescriptor, F_SETFD, FD_CLOEXEC);
    // Nothing else of the receipt program's stays open here, its lock least
    // of all.
    ::close_range(acuse938::kStepsDescriptor + 1, ~0U, 0);
    const std::string message = ReadAll(STDIN_FILENO);
    const std::size_t split = message.find('\0');
    const std::string title = message.substr(0, split);
    const std::string text = split == std::string::npos ? "" : message.substr(split + 1);
    QuietErrors quiet;
    Report(BoxStep::Started);

    if (!desktop::XDisplayAnswers()) return kNoDisplayStatus;
    Report(BoxStep::Answered);

    qInstallMessageHandler(EndQuietlyOnFatal);
    int qtArgc = 3;
    char programName[] = "acuse938";
    char platformOption[] = "-platform";
    char platformName[] = "xcb";
    char* qtArgv[] = {programName, platformOption, platformName, nullptr};
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(nullptr);
    quiet.end();
    Report(BoxStep::Connected);

    acuse938::ReceiptBox(std::atoi(argv[1]), title, text)->exec();
    return 0;
}
