#include "apps/acuse938/receipt_services.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/acuse938/box_process.h"
#include "platform/files/path_walk.h"

namespace {

// The box goes to an X display (a Wayland session gives X programs one);
// whether it answers is for the box program to find out.
bool namesDisplay() {
    const char* value = std::getenv("DISPLAY");
    return value && *value;
}

// The message-box program beside the program's own file; "" when the
// program's own file cannot be read.
std::string boxProgram() {
    const std::string program = files::LinkText(AT_FDCWD, "/proc/self/exe");
    if (program.empty()) return "";
    return program.substr(0, program.rfind('/') + 1) + "acuse938_caja";
}

}  // namespace

forms::MsgBoxResult ReceiptServices::msgBox(const std::string& prompt, int style, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    if (displayAnswers_ && namesDisplay()) {
        const std::string program = boxProgram();
        // A display that failed once is not waited for again in this run.
        displayAnswers_ = !program.empty() && acuse938::ShowBoxThrough(program, title, prompt, style);
    }
    return forms::vbOK;
}
