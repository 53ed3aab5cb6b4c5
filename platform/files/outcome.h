#pragma once
#include <sys/types.h>

#include <cerrno>
#include <string>
#include <utility>

namespace files {

// What kept a file or folder from becoming what the run wanted, as the rule
// that tried found it: the errno of the failure and, beside it, the refusal
// the user reads (whose entry it was, what stands there, who writes it now,
// what could not be given). One value for every rule, read by its caller;
// its words are file_words.h's alone.
struct [[nodiscard]] Outcome {
    static constexpr uid_t kNoOwner = static_cast<uid_t>(-1);
    // Grouped as keptByOwner and bitsNotGiven read them: a new one goes
    // into its group.
    enum class Refusal {
        None,  // the errno says all there is (0: nothing failed)
        // Another's entry (`owner`'s) that its folder's sticky bit keeps for
        // him, neither replaced nor written in place, because:
        NotWritable,   // this user may not write it, it is no file to write into (`whatStands`), or another name reaches it (`otherName`)
        OtherGroup,    // its group (`group`) is not its folder's
        BeingWritten,  // another run writes it now: `otherUser`'s (kNoOwner: unknown)
        NoRoomAside,   // no room on the disk to keep its earlier bytes aside
        AsideRefused,  // its aside copy is `otherUser`'s, and this user may not use it
        // The new file in the own folder of `owner`, another user, could not
        // be left his: nothing was replaced.
        NotLeftToOwner,
        // A link not followed (`link`, leading to `leadsTo`), or another's
        // file in the user's own folder:
        InSharedFolder,  // it stands in a shared folder (`sharedBy`: the folder on the way to the user's own folder that others may change, which makes that one shared; "" when none)
        LeavesUsersOwn,  // it leads out of the user's own folders and files (to a file of `owner`'s, where that is what it reached)
        AnothersLink,    // it is another user's link (`owner`'s) met on the way
        AnothersFile,    // `link` is a file in the user's own folder that is `owner`'s
        // A folder wanted (FolderOutcome: its `path`) that is not used:
        NoFolderOnWay,     // something that is no folder (`whatStands`) stands at `path` on the way
        OthersLinkOnWay,   // `link`, on the way, is `owner`'s link, and another user's link is not followed
        OthersFolder,      // the folder is `owner`'s, not the user's, root's nor the suite's group's
        ChangedMeanwhile,  // the folder the path reaches is another than the one opened (ESTALE)
        // What the file or folder made could not be given, so it does not stand:
        GroupNotGiven,   // its folder's group `group`
        SetgidNotGiven,  // the setgid bit that hands on `group`, which the system cleared
        OwnerNotGiven,   // the owner `owner` (and group `group`) of the other's own folder it is in
    };

    int error = 0;  // the errno of the failure; 0 when nothing failed
    Refusal refusal = Refusal::None;
    uid_t owner = kNoOwner;     // whose entry or folder it was, or the owner not given
    gid_t group = 0;            // the entry's group, or the group not given
    mode_t whatStands = 0;      // the type bits of what stands at the name (0 unknown)
    bool otherName = false;     // another name reaches that file: bytes written would show there
    uid_t otherUser = kNoOwner; // the other user in the way: who writes it now, whose aside copy it is
    std::string link = {};         // the link not followed, or the other's file
    std::string leadsTo = {};      // where that link leads, as its folder names it
    std::string sharedBy = {};     // InSharedFolder: the folder others may change on the way; "" when none

    // The refusal `why` of the link `link` leading to `leadsTo` (of
    // `owner`'s, where whose counts), with the errno a refused link has.
    static Outcome ofLink(Refusal why, std::string link, std::string leadsTo, uid_t owner = kNoOwner,
                          int error = ELOOP) {
        Outcome refused;
        refused.error = error;
        refused.refusal = why;
        refused.owner = owner;
        refused.link = std::move(link);
        refused.leadsTo = std::move(leadsTo);
        return refused;
    }

    bool ok() const { return error == 0; }
    // Whether a sticky folder kept `owner`'s entry from this user.
    bool keptByOwner() const { return refusal >= Refusal::NotWritable && refusal <= Refusal::AsideRefused; }
    // Whether part of the bits, group or owner the made one was to take
    // could not be given.
    bool bitsNotGiven() const { return refusal >= Refusal::GroupNotGiven; }
    // Whether a link was not followed, or another's file in the user's own
    // folder not used: `link` names it.
    bool linkRefused() const { return refusal >= Refusal::InSharedFolder && refusal <= Refusal::AnothersFile; }
};

// The account of a folder wanted (made, or judged to print into), and the
// folder its failure names: the one that could not be made, what stands in
// the way, or the folder asked for.
struct [[nodiscard]] FolderOutcome : Outcome {
    std::string path = {};
    // The failure is of the folder's own making, not of the way to it: a
    // missing name is then the folder's, not its path's.
    bool ofMaking = false;
};

}  // namespace files
