#include "apps/acuse938/receipt_services.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The box goes to an X display (a Wayland session gives X programs one);
// whether it answers is asked by the module itself.
bool namesDisplay() {
    const char* value = std::getenv("DISPLAY");
    return value && *value;
}

using MessageBoxFunction = void (*)(const char*, const char*, int);

// The message-box module beside the program's own file; nothing when it
// cannot be loaded (the message is on standard error all the same).
MessageBoxFunction loadMessageBox() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return nullptr;
    std::string program(path, static_cast<std::size_t>(length));
    std::string module = program.substr(0, program.rfind('/') + 1) + "libacuse938_caja.so";
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return reinterpret_cast<MessageBoxFunction>(dlsym(handle, "acuse938_caja"));
}

}  // namespace

forms::MsgBoxResult ReceiptServices::msgBox(const std::string& prompt, int style, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    if (namesDisplay()) {
        static MessageBoxFunction show = loadMessageBox();
        if (show) show(title.c_str(), prompt.c_str(), style);
    }
    return forms::vbOK;
}
