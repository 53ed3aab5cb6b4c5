#pragma once
#include <string>

namespace desktop {

enum class HelpResult {
    Opened,       // handed to the desktop's handler for the file
    Missing,      // no such file: the caller tells the user
    NoViewer,     // the desktop could not open it (no handler, no display)
};

// Opens a help file with the desktop's handler for its type. The topic
// number is kept for viewers that can use it; the desktop's handler opens
// the file at its contents.
HelpResult openHelpFile(const std::string& path, int topic = 0);

}  // namespace desktop
