/*
 * Builds and recognises the names of temporaries kept beside a target, ".<target>.<12 random
 * letters>.tmp", plus the shorter ".<target>.tmp" used for one not yet named.
 */
#include "platform/files/temporary_name.h"

#include <cstddef>

#include "platform/files/random_letters.h"

namespace files {

namespace {

constexpr std::size_t kUniqueLetters = 12;
constexpr std::string_view kEnd = ".tmp";

}  // namespace

std::string NewTemporaryName(std::string_view target) {
    return "." + std::string(target) + "." + RandomLetters(kUniqueLetters) + std::string(kEnd);
}

std::string UnnamedTemporaryName(std::string_view target) { return "." + std::string(target) + std::string(kEnd); }

bool IsTemporaryName(std::string_view name) {
    // Longer than 5 so that ".tmp" or "..tmp" alone is not taken as a temporary; ".a.tmp" (6) is.
    return name.size() > 1 + kEnd.size() && name[0] == '.' && name.ends_with(kEnd);
}

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
    // The exact length is checked first, which keeps the substr and index in range; target "a.txt"
    // needs 1+5+1+12+4 = 23 characters. The 12 letters are not checked one by one.
    return name.size() == 1 + target.size() + 1 + kUniqueLetters + kEnd.size() && name[0] == '.' &&
           name.substr(1, target.size()) == target && name[1 + target.size()] == '.' && name.ends_with(kEnd);
}

}  // namespace files
