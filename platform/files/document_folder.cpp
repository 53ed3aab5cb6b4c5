#include "platform/files/document_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

#include "platform/files/account_names.h"
#include "platform/files/folder_bits.h"
#include "platform/files/what_stands.h"
#include "platform/files/paths.h"
#include "platform/files/unique_fd.h"

namespace files {

namespace {

// Links followed on one walk before it is taken for a loop, as the system does.
constexpr int kMostLinks = 40;
// Names looked at on one walk before a name that keeps changing is given up.
constexpr int kMostLooks = 4096;

// The names of `text` between its slashes, in order, after `rest`.
void prependNames(std::deque<std::string>& rest, const std::string& text) {
    std::deque<std::string> names;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    rest.insert(rest.begin(), names.begin(), names.end());
}

// Whether the user may trust what `owner` owns: it is the user's or root's.
bool trusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

FileError refused(const std::string& path, std::string why) {
    FileError failure(vb::SystemErrorNumber(EACCES), path, EACCES);
    failure.detail = "(" + std::move(why) + ")";
    return failure;
}

// The folder that holds the folder reached, and its name there: where the
// temporaries of that folder's making lie.
struct Beside {
    UniqueFd parent;
    std::string name;
};

// JudgeDocumentFolder, keeping in `beside` (when given) where the folder
// reached lies.
DocumentFolder judge(const std::string& path, std::optional<gid_t> suiteGroup, Beside* beside) {
    DocumentFolder judged;
    const auto failed = [&](int err) {
        judged.failure = FileError::ofSystem(err, path, true);
        judged.missing = err == ENOENT;
        return judged;
    };
    if (path.empty()) return failed(ENOENT);
    UniqueFd at(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at.valid()) return failed(errno);
    // The path as walked so far, to name a link met on the way.
    std::string walked = path.front() == '/' ? "/" : "";
    std::deque<std::string> rest;
    prependNames(rest, path);
    int links = 0, looks = 0;
    while (!rest.empty()) {
        // A name that keeps changing under the walk is said as a loop.
        if (++looks > kMostLooks) return failed(ELOOP);
        const std::string name = std::move(rest.front());
        rest.pop_front();
        if (name == ".") continue;
        struct stat st{};
        if (::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failed(errno);
        const std::string here = InFolder(walked, name);
        if (S_ISLNK(st.st_mode)) {
            // Another user's link would choose where the user's documents go.
            if (!trusted(st.st_uid)) {
                judged.refused = true;
                judged.failure = refused(path, "el enlace simbólico " + here + " es del usuario " +
                                                   UserName(st.st_uid) + ", y no se sigue el enlace de otro usuario");
                return judged;
            }
            if (++links > kMostLinks) return failed(ELOOP);
            std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
            const ssize_t n = ::readlinkat(at.get(), name.c_str(), text.data(), text.size());
            if (n < 0 && errno != EINVAL) return failed(errno);
            // Changed since the look: looked at again.
            if (n < 0 || static_cast<std::size_t>(n) >= text.size()) {
                rest.push_front(name);
                continue;
            }
            // Followed from the link's own folder, or from the root.
            const std::string target(text.data(), static_cast<std::size_t>(n));
            if (!target.empty() && target.front() == '/') {
                at.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!at.valid()) return failed(errno);
                walked = "/";
            }
            prependNames(rest, target);
            continue;
        }
        // A file (or a pipe, a device) on the way is said as what it is.
        if (!S_ISDIR(st.st_mode)) {
            judged.failure = StandsInTheWay(75, here, st, ENOTDIR);
            return judged;
        }
        UniqueFd next(::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened{};
        if (!next.valid() || ::fstat(next.get(), &opened) != 0) return failed(errno == ELOOP ? ENOTDIR : errno);
        // Something else put at the name since the look: looked at again.
        if (!SameFile(st, opened)) {
            rest.push_front(name);
            continue;
        }
        if (beside) {
            beside->parent = std::move(at);
            beside->name = name;
        }
        at = std::move(next);
        walked = here;
    }
    struct stat st{};
    if (::fstat(at.get(), &st) != 0) return failed(errno);
    if (!trusted(st.st_uid) && !(suiteGroup && st.st_gid == *suiteGroup)) {
        judged.refused = true;
        judged.failure = refused(path, "la carpeta es del usuario " + UserName(st.st_uid) +
                                           ", no de quien imprime, de root ni del grupo de la suite");
        return judged;
    }
    judged.id = FileId::of(st);
    return judged;
}

}  // namespace

DocumentFolder JudgeDocumentFolder(const std::string& path, std::optional<gid_t> suiteGroup) {
    return judge(path, suiteGroup, nullptr);
}

DocumentFolder MakeDocumentFolder(const std::string& path, std::optional<gid_t> suiteGroup) {
    Beside beside;
    DocumentFolder judged = judge(path, suiteGroup, &beside);
    // A run killed while making the folder left its temporary beside it,
    // which nobody makes again once another run made the folder: cleared here.
    if (judged.accepted() && beside.parent.valid()) RemoveDeadFolderTemporaries(beside.parent.get(), beside.name);
    if (!judged.missing) return judged;
    if (std::optional<FileError> failure = MakeFolders(path)) {
        judged.failure = std::move(failure);
        judged.missing = false;
        return judged;
    }
    return JudgeDocumentFolder(path, suiteGroup);
}

std::optional<FileError> RefusedDocumentFolder(const std::string& path, int opened, std::optional<gid_t> suiteGroup) {
    const DocumentFolder judged = JudgeDocumentFolder(path, suiteGroup);
    if (judged.failure) return judged.failure;
    struct stat st{};
    if (::fstat(opened, &st) != 0) return FileError::ofSystem(errno, path, true);
    if (FileId::of(st) != judged.id) return FileError(75, path);
    return std::nullopt;
}

}  // namespace files
