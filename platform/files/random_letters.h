#pragma once
#include <cstddef>
#include <string>

namespace files {

// `count` letters and digits drawn from the system's randomness: the unique
// part of a temporary file's name and of a report's run. A RuntimeError (5)
// when the system gives no randomness, since nothing drawn otherwise could be
// told from another program's.
std::string RandomLetters(std::size_t count);

}  // namespace files
