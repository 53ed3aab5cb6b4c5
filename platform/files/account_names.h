#pragma once
// Users and groups as a message names them.
#include <sys/types.h>

#include <string>

namespace files {

// A user by name and number ("ana (1001)"), or by number alone when the
// system knows no name for it.
std::string UserName(uid_t user);

// A group the same way ("oficina (46900)"), or its number alone.
std::string GroupName(gid_t group);

}  // namespace files
