#pragma once
// What stands in a file's way, as the user reads it, is worded with every
// other failure of the file rules in file_words.h; this name stays for the
// includes that have not moved to it yet.
#include "platform/files/file_words.h"
