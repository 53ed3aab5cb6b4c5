#pragma once
#include <string>

namespace desktop {

enum class HelpResult {
    Opened,       // handed to the desktop's handler for the file
    Missing,      // no such file: the caller tells the user
    Unreadable,   // there, but not opened (a link refused, a permission, no regular file): `cause` says why
    NoCopy,       // its private copy could not be made: the caller tells the user why
    NoViewer,     // the desktop could not open it (no handler, no display)
};

struct HelpOpening {
    HelpResult result;
    // NoCopy: the folder the copy was to be made in, and the errno that
    // stopped it.
    std::string copyFolder = {};
    int error = 0;
    // Unreadable: why, as the user reads it.
    std::string cause = {};
};

// Opens a help file with the desktop's handler for its type. The topic
// number is kept for viewers that can use it; the desktop's handler opens
// the file at its contents.
HelpOpening openHelpFile(const std::string& path, int topic = 0);

}  // namespace desktop
