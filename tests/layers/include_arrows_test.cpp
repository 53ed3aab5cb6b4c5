// Every #include of the product against the layers' order: a folder
// includes only folders below it, annexes/ and printout/ never each other,
// receipt/ nothing of the forms' subsystems, and Qt only in platform/qt,
// platform/desktop and apps/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; apps/ may use every layer.
const std::vector<std::string> kLayers = {
    "platform/vb", "platform/files", "platform/ini", "platform/db", "platform/draw", "platform/forms",
    "platform/desktop", "platform/qt", "suite", "core", "declaration", "annexes",
    "printout", "receipt", "apps"};

// Returns the index in kLayers of the layer whose folder, followed by a slash, begins the path,
// preferring the longest match. The trailing slash keeps "core" from matching a path such as
// "corex/a.h". A path under no layer, such as "string" or "QString", yields nullopt.
std::optional<std::size_t> layerOf(const std::string& path) {
    std::optional<std::size_t> found;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        const std::string& l = kLayers[i];
        if (path.compare(0, l.size() + 1, l + "/") == 0 && l.size() > longest) {
            found = i;
            longest = l.size();
        }
    }
    return found;
}

bool isQtHeader(const std::string& header) {
    static const std::regex qt(R"(^(Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/.*|q[a-z]+\.h|qpa/.*)$)");
    return std::regex_match(header, qt);
}

// Why `from` may not include `header`; "" when it may.
std::string forbidden(const std::string& from, const std::string& header) {
    // A file outside every layer is bound by no rule.
    const std::optional<std::size_t> src = layerOf(from);
    if (!src) return "";
    const std::string& source = kLayers[*src];
    // Qt headers belong to no layer, so they are judged before the layer lookup, which would
    // otherwise let them through.
    if (isQtHeader(header)) {
        if (source == "platform/qt" || source == "platform/desktop" || source == "apps") return "";
        return "Qt outside platform/qt, platform/desktop and apps";
    }
    const std::optional<std::size_t> dst = layerOf(header);
    // Headers outside the layers (standard ones, for instance) and includes within the same layer
    // are always allowed.
    if (!dst || *dst == *src) return "";
    const std::string& target = kLayers[*dst];
    // Checked before the order rule: printout sits above annexes, so the order alone would allow
    // printout to include annexes.
    if ((source == "annexes" && target == "printout") || (source == "printout" && target == "annexes"))
        return "annexes and printout include each other";
    // receipt sits above all three of these folders, so this ban must be spelled out separately.
    if (source == "receipt" && (target == "declaration" || target == "annexes" || target == "printout"))
        return "receipt uses core's routines only";
    // A higher index means a higher layer. For example, suite (8) including core (9) gives "suite
    // is below core".
    if (*dst > *src) return source + " is below " + target;
    return "";
}

TEST(IncludeArrows, TheRulesOnSampleArrows) {
    struct Case {
        const char* from;
        const char* header;
        bool allowed;
    } cases[] = {
        {"core/mdi_frm.cpp", "suite/ubigeo.h", true},
        {"core/mdi_frm.cpp", "core/app_state.h", true},
        {"suite/ubigeo.cpp", "core/app_state.h", false},
        {"platform/db/database.cpp", "platform/forms/form.h", false},
        {"platform/forms/form.cpp", "platform/vb/strings.h", true},
        {"platform/files/shared_files.cpp", "platform/vb/runtime_error.h", true},
        {"platform/vb/format.cpp", "platform/files/shared_files.h", false},
        {"platform/ini/ini_file.cpp", "platform/files/shared_files.h", true},
        {"declaration/frm938.cpp", "annexes/frm_anexo128.h", false},
        {"annexes/frm_anexo128.cpp", "declaration/update_factor.h", true},
        {"annexes/frm_anexo128.cpp", "printout/pagina.h", false},
        {"printout/hoja1.cpp", "annexes/register_fields.h", false},
        {"receipt/acuse.cpp", "declaration/box_catalogue.h", false},
        {"receipt/acuse.cpp", "core/registrar_spool.h", true},
        {"core/arranque.cpp", "QString", false},
        {"declaration/frm938.cpp", "QtWidgets/QWidget", false},
        {"platform/qt/renderer.cpp", "QWidget", true},
        {"platform/desktop/help_viewer.cpp", "QDesktopServices", true},
        {"apps/decl938/main.cpp", "QApplication", true},
        {"apps/velmora-demo/demo_declaration.cpp", "annexes/frm_anexo103.h", true},
        {"core/arranque.cpp", "string", true},
    };
    // An empty reason means the include is allowed.
    for (const Case& c : cases)
        EXPECT_EQ(forbidden(c.from, c.header).empty(), c.allowed) << c.from << " -> " << c.header;
}

// Walks only the layer folders under the source root, and only their .cpp and .h files. It
// collects every forbidden include with its file, line number and reason, so one run lists them
// all.
TEST(IncludeArrows, EveryIncludeOfTheProductFollowsTheLayers) {
    const fs::path root = DECL_SOURCE_DIR;
    // Allows spaces around the # and captures the name between the angle brackets or the quotes.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<std::string> wrong;
    int files = 0;
    for (const std::string& layer : kLayers) {
        if (!fs::exists(root / layer)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            // The path is made relative with forward slashes so that it matches the layer prefixes
            // on every platform.
            const std::string from = fs::relative(e.path(), root).generic_string();
            std::ifstream in(e.path());
            std::string line;
            // n counts from 1 so that the report's line numbers match an editor's.
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                if (const std::string why = forbidden(from, m[1]); !why.empty())
                    wrong.push_back(from + ":" + std::to_string(n) + " includes " + m[1].str() +
                                    " (" + why + ")");
            }
        }
    }
    // Guards against a wrong root, which would find no files and pass without checking anything.
    EXPECT_GT(files, 100);  // the sources were found
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
