#include "platform/files/document_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/account_names.h"
#include "platform/files/folder_bits.h"
#include "platform/files/file_words.h"
#include "platform/files/path_walk.h"
#include "platform/files/paths.h"
#include "platform/files/unique_fd.h"

namespace files {

namespace {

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
    // Another user's link would choose where the user's documents go.
    WalkRules rules;
    rules.mayFollow = [](const struct stat& link) { return trusted(link.st_uid); };
    rules.dotDotTakesBack = false;
    rules.keepsParent = beside != nullptr;
    Walk walk = WalkPath(path, rules);
    switch (walk.stop) {
    case WalkStop::Done: break;
    case WalkStop::Link:
        judged.refused = true;
        judged.failure = refused(path, "el enlace simbólico " + walk.where + " es del usuario " +
                                           UserName(walk.stoppedAt.st.st_uid) +
                                           ", y no se sigue el enlace de otro usuario");
        return judged;
    // A file (or a pipe, a device) on the way is said as what it is.
    case WalkStop::NoFolder: judged.failure = StandsInTheWay(75, walk.where, walk.stoppedAt.st, ENOTDIR); return judged;
    default: return failed(walk.error);
    }
    if (beside && walk.parent.valid()) {
        beside->parent = std::move(walk.parent);
        beside->name = walk.nameInParent;
    }
    const UniqueFd at = std::move(walk.folder);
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
