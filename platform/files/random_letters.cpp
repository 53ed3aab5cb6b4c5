/*
 * Fills `count` bytes from getrandom, retrying interrupted or short reads, then maps each byte
 * onto 62 letters and digits.
 */
#include "platform/files/random_letters.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

#include "platform/vb/runtime_error.h"

namespace files {

std::string RandomLetters(std::size_t count) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<unsigned char> bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::getrandom(bytes.data() + got, count - got, 0);
        if (n < 0 && errno == EINTR) continue;
        // A zero return or any error but EINTR throws, since the loop would otherwise never end.
        if (n <= 0) throw vb::RuntimeError(5);
        got += static_cast<std::size_t>(n);
    }
    std::string letters;
    letters.reserve(count);
    // The size minus one drops the terminating NUL, leaving 62: byte 200 gives 200 % 62 = 14,
    // which is 'o'.
    for (unsigned char b : bytes) letters += kLetters[b % (sizeof kLetters - 1)];
    return letters;
}

}  // namespace files
