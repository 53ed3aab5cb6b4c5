#pragma once
#include <string>
#include <string_view>

namespace files {

// `name` in `folder`: joined with one slash, whether or not the folder's
// name ends with one; the name alone for no folder.
inline std::string InFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path += name;
}

// How many names a file tries in a folder where it never replaces another
// file: its own, then "-2" to "-999".
inline constexpr int kNumberedNames = 999;

// The `n`th of those names (from 1): "<stem><extension>", then
// "<stem>-<n><extension>".
inline std::string NumberedName(std::string_view stem, int n, std::string_view extension) {
    std::string name(stem);
    if (n != 1) name += "-" + std::to_string(n);
    return name += extension;
}

}  // namespace files
