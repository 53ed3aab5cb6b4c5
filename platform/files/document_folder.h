#pragma once
// The folder a user's documents are printed into (a session's PDF folder).
// It is named by the user, but may lie where others write (a world-writable
// folder): someone else could have put a link or a folder of his at that
// name first, and read every document printed there. So it is used only
// when it is reached through no link another user set, and is the user's,
// root's or the suite's group's; otherwise nothing is written there and the
// print says whose it is.
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/files/file_identity.h"
#include "platform/files/outcome.h"

namespace files {

// What the judgement of a folder of documents found: its account says why
// it is not used (FolderFailureOf words it): refused (OthersLinkOnWay,
// OthersFolder: whose link or folder), or the failure of the look (a
// missing folder among them).
struct [[nodiscard]] DocumentFolder : FolderOutcome {
    FileId id;  // the folder reached, once accepted
    // Nothing stands at a name on the way (every link before it accepted):
    // the folder may be made there.
    bool missing = false;
    bool accepted() const { return ok(); }
    // Refused: another user's link on the way, or another's folder.
    bool refused() const { return refusal == Refusal::OthersLinkOnWay || refusal == Refusal::OthersFolder; }
};

// Judges the folder `path` names, walked one name at a time from where it
// starts: a link on the way is followed only when it is the user's or
// root's, and the folder reached must be the user's, root's, or of
// `suiteGroup` (the suite's group, when it is known).
DocumentFolder JudgeDocumentFolder(const std::string& path, std::optional<gid_t> suiteGroup);

// The same, after making the folder (MakeFolders) when it is missing, so a
// folder is made only where no other user's link leads. A folder accepted
// as it stands has the temporaries that killed makings of it left beside it
// cleared (RemoveDeadFolderTemporaries), whoever made it since.
DocumentFolder MakeDocumentFolder(const std::string& path, std::optional<gid_t> suiteGroup);

// Why the folder the caller opened as `path` (its descriptor `opened`) is
// no folder to print into: the judgement's failure, or the folder reached
// by `path` being another than the one opened (ChangedMeanwhile); ok when
// it may be used.
FolderOutcome RefusedDocumentFolder(const std::string& path, int opened, std::optional<gid_t> suiteGroup);

}  // namespace files
