#include "platform/files/start_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>

#include "platform/files/current_folder.h"
#include "platform/files/paths.h"

namespace files {

int AnchorRelativeFolders(std::initializer_list<std::string_view> variables) {
    // Asked only when some variable needs it: a start folder removed under a
    // user who named every folder in full is no fault.
    std::string start;
    for (std::string_view variable : variables) {
        const std::string name(variable);
        const char* value = ::getenv(name.c_str());
        if (!value || !*value || *value == '/') continue;
        if (start.empty()) {
            start = CurrentFolder();
            if (start.empty()) return errno;
        }
        // "./" and "." name the start folder itself.
        std::string relative = value;
        while (relative.starts_with("./")) relative.erase(0, 2);
        const std::string full = relative == "." ? start : InFolder(start, relative);
        if (::setenv(name.c_str(), full.c_str(), 1) != 0) return errno;
    }
    return 0;
}

int AnchorRelativeFolders() { return AnchorRelativeFolders({"WINDIR", "XDG_CONFIG_HOME", "HOME", "DECL938_PDF"}); }

}  // namespace files
