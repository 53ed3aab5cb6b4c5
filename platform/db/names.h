#pragma once
#include <string>
#include <string_view>

namespace db {

// Column and table names compare without regard to (ASCII) case, as the
// engine the suite was built on did.
bool sameName(std::string_view a, std::string_view b);

// A table or column name as a quoted SQL identifier. Names come from the
// program's own code, never from the user; anything but letters, digits and
// "_" is refused so that no name can change what a statement does.
std::string quoteName(std::string_view name);

}  // namespace db
