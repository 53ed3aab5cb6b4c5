/*
 * Turns user and group numbers into display strings with the reentrant lookups, falling back to
 * the bare number.
 */
#include "platform/files/account_names.h"

#include <grp.h>
#include <pwd.h>

#include <vector>

namespace files {

std::string UserName(uid_t user) {
    // The buffer has a fixed 16384 bytes: an entry larger than that makes the lookup fail with
    // ERANGE, which gives the number alone.
    std::vector<char> buffer(16384);
    struct passwd entry{};
    struct passwd* found = nullptr;
    const std::string number = std::to_string(user);
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return number;
    return std::string(found->pw_name) + " (" + number + ")";
}

std::string GroupName(gid_t group) {
    std::vector<char> buffer(16384);
    struct group entry{};
    struct group* found = nullptr;
    const std::string number = std::to_string(group);
    // A lookup error, no entry or a null name all give the number alone.
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->gr_name)
        return number;
    return std::string(found->gr_name) + " (" + number + ")";
}

}  // namespace files
