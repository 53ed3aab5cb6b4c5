// The message box of acuse938, a program of its own: the receipt program
// starts it for a message when a display is named, reads the steps it
// reports and ends it when the display is too slow. What Qt or Xlib do here
// when they cannot use the display (they end the process) never reaches the
// receipt program's exit status or its lock.
// Arguments: the message-box style, the title, the text.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdlib>

#include "apps/acuse938/box_steps.h"
#include "platform/desktop/x11_display.h"
#include "platform/qt/message_icon.h"

namespace {

using acuse938::BoxStep;
using acuse938::kNoDisplayStatus;

// A receipt program that is no longer there to read a step wants no box.
void Report(BoxStep step) {
    const char byte = static_cast<char>(step);
    if (::write(acuse938::kStepsDescriptor, &byte, 1) != 1) std::_Exit(kNoDisplayStatus);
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
    if (argc != 4) return 2;
    // The box goes with the receipt program, however that ends; one that
    // ended before this line is seen by the first step's write.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::signal(SIGPIPE, SIG_IGN);
    ::fcntl(acuse938::kStepsDescriptor, F_SETFD, FD_CLOEXEC);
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

    QMessageBox box(qtui::messageIcon(std::atoi(argv[1])), QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]),
                    QMessageBox::Ok);
    box.exec();
    return 0;
}
