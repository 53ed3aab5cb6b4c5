#pragma once
#include <string>
#include <string_view>

namespace vb {

// `name` in `folder`: joined with one slash, whether or not the folder's
// name ends with one; the name alone for no folder.
inline std::string InFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path += name;
}

}  // namespace vb
