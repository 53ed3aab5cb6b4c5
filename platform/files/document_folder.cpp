#include "platform/files/document_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/folder_bits.h"
#include "platform/files/path_walk.h"
#include "platform/files/paths.h"
#include "platform/files/unique_fd.h"

namespace files {

namespace {

// Whether the user may trust what `owner` owns: it is the user's or root's.
bool trusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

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
    judged.path = path;
    const auto failed = [&](int err) {
        judged.error = err;
        judged.missing = err == ENOENT;
        return judged;
    };
    const auto refused = [&](Outcome::Refusal why, uid_t owner) {
        judged.error = EACCES;
        judged.refusal = why;
        judged.owner = owner;
        return judged;
    };
    if (path.empty()) return failed(ENOENT);
    // Another user's link would choose where the user's documents go.
    WalkRules rules;
    rules.mayFollow = [](const struct stat& link) { return trusted(link.st_uid); };
    rules.dotDotTakesBack = false;
    rules.keepsParent = beside != nullptr;
    Walk walk = WalkPath(path, rules);
    switch (walk.stop) {
    case WalkStop::Done: break;
    case WalkStop::Link:
        judged.link = walk.where;
        return refused(Outcome::Refusal::OthersLinkOnWay, walk.stoppedAt.st.st_uid);
    // A file (or a pipe, a device) on the way is said as what it is.
    case WalkStop::NoFolder:
        judged.error = ENOTDIR;
        judged.refusal = Outcome::Refusal::NoFolderOnWay;
        judged.whatStands = walk.stoppedAt.st.st_mode & S_IFMT;
        judged.path = walk.where;
        return judged;
    default: return failed(walk.error);
    }
    if (beside && walk.parent.valid()) {
        beside->parent = std::move(walk.parent);
        beside->name = walk.nameInParent;
    }
    const UniqueFd at = std::move(walk.folder);
    struct stat st{};
    if (::fstat(at.get(), &st) != 0) return failed(errno);
    if (!trusted(st.st_uid) && !(suiteGroup && st.st_gid == *suiteGroup))
        return refused(Outcome::Refusal::OthersFolder, st.st_uid);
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
    if (FolderOutcome made = MakeFolders(path); !made.ok()) {
        static_cast<FolderOutcome&>(judged) = std::move(made);
        judged.missing = false;
        return judged;
    }
    return JudgeDocumentFolder(path, suiteGroup);
}

FolderOutcome RefusedDocumentFolder(const std::string& path, int opened, std::optional<gid_t> suiteGroup) {
    DocumentFolder judged = JudgeDocumentFolder(path, suiteGroup);
    if (!judged.accepted()) return judged;
    FolderOutcome refused;
    refused.path = path;
    struct stat st{};
    if (::fstat(opened, &st) != 0) refused.error = errno;
    // Another folder stands at the path now than the one opened.
    else if (FileId::of(st) != judged.id) {
        refused.error = ESTALE;
        refused.refusal = Outcome::Refusal::ChangedMeanwhile;
    }
    return refused;
}

}  // namespace files
