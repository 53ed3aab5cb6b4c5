#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/file_table.h"

namespace test_support {

// The names in a folder, sorted, with what waits in its pending folder as
// "+<name>" in place of the pending folder itself: an empty pending folder
// is no file, and nothing a run left waiting goes unseen.
inline std::vector<std::string> ListedNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename() != ".pending") names.push_back(e.path().filename().string());
    for (const auto& e : std::filesystem::directory_iterator(files::PendingFolder(folder.string()), ec))
        names.push_back("+" + e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
