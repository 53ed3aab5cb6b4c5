#pragma once
// The one walk of a path over the suite's folders and the user's own.
//
// A path is gone through one name at a time, each name opened as it is
// (O_PATH|O_NOFOLLOW) from the folder held before it, and judged on what
// was opened, never on a name looked at again: a name that changes under
// the walk changes nothing the walk already holds. Each caller states what
// it allows (WalkRules): which folders may be gone through, which links may
// be followed (none at all for a database), and whether the last name is a
// folder to go into or an entry to keep. The walk gives back the folders and
// the entry it holds, or where and why it stopped, with the facts a message
// names: the link, what it says, whose it is, the folder others may change.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/unique_fd.h"

namespace files {

// How many links one walk follows before it is taken for a loop, as the
// system counts them.
inline constexpr int kMostLinks = 40;

// What the link `name` in the open folder `folder` says; with "" as its
// name, what the link `folder` opened itself (O_PATH|O_NOFOLLOW) says. ""
// when it is no link or cannot be read.
std::string LinkText(int folder, const std::string& name = {});

// One name opened from its folder as it is: a link is the link itself, a
// pipe is never waited on. `error` is the errno of the open or the look.
struct Entry {
    UniqueFd fd;  // O_PATH
    struct stat st{};
    int error = 0;
    bool opened() const { return fd.valid(); }
};
Entry OpenEntry(int folder, const std::string& name);

// A folder's path as a walk of names knows it: `real` while no name in it
// is a link or "..", so that a ".." after it takes its last name back.
struct WalkedPath {
    std::string path;
    bool real = false;
};

// What a walk allows.
struct WalkRules {
    // Whether the walk goes through the folder `folder` to a name in it:
    // asked before the name is opened (`entry` null) and again with what
    // was opened there. Empty: every folder.
    std::function<bool(const struct stat& folder, const struct stat* entry)> mayPass;
    // Whether the link `link` (its look) is followed. Empty: no link is,
    // and the walk stops at the first.
    std::function<bool(const struct stat& link)> mayFollow;
    // The last name is an entry to keep, whatever it is (a file's path),
    // rather than a folder to go into. A link there is judged as any other.
    bool endsAtEntry = false;
    // A ".." takes back the name before it in the path the walk names;
    // else it is named as it stands.
    bool dotDotTakesBack = true;
    // The folder that holds the folder reached is kept (Walk::parent); else
    // the walk holds no more than two descriptors at once.
    bool keepsParent = false;
};

// A file's path where no link is followed anywhere, its own name
// included (a database and its journal): the last name is the entry kept,
// and a ".." is named as it stands.
WalkRules NoLinkAnywhere();

// A link the walk followed: where it stands (its folder as the walk named
// it, and itself), and what it says.
struct MetLink {
    std::string link;
    std::string folder;
    std::string text;
    uid_t owner = static_cast<uid_t>(-1);
    // Where it leads, named from its folder.
    std::string leadsTo() const;
};

enum class WalkStop {
    Done,
    Unpassable,    // a folder the rules do not go through (`where`)
    Link,          // a link the rules do not follow (`where`, `linkText`)
    TooManyLinks,  // more than kMostLinks, or a link that says nothing: the last of `links`
    NoFolder,      // something that is no folder where a folder must be (`where`, ENOTDIR)
    Failed,        // a name that could not be opened (`where`, `error`)
};

struct Walk {
    UniqueFd folder;           // the folder reached (O_PATH): the last gone into
    WalkedPath path;           // its path as the walk named it, every link followed replaced by its text
    UniqueFd parent;           // keepsParent: the folder that holds `folder`, and its name there; none
    std::string nameInParent;  // when the walk went into no folder
    Entry end;                 // endsAtEntry: the last name, opened as it is, in `folder`
    std::string endName;
    int error = 0;  // ELOOP at a link stopped at, ENOTDIR for NoFolder, else the errno of the name that failed
    WalkStop stop = WalkStop::Done;
    // Where it stopped, as the walk named it: the folder (Unpassable) or the name (the others).
    std::string where;
    Entry stoppedAt;        // what was opened where it stopped, when anything was, and its
    std::string stoppedPath;  // name as the walk named it
    std::string linkText;   // what the link it stopped at says
    std::size_t byLink = 0;  // the name it stopped at came from the text of links[byLink - 1]; 0: the walk's own
    bool atLastName = false;  // it stopped at the last name of the walk's own text, no link followed after it
    std::vector<MetLink> links;  // the links followed, in order (TooManyLinks: the last one was not)
    bool ok() const { return stop == WalkStop::Done; }
};

// Walks `text` from the open folder `from` named `fromPath` (a text that
// starts with "/" starts at the root). `linksMet` counts the links followed,
// across the walks of one chain.
Walk WalkPath(int from, const WalkedPath& fromPath, const std::string& text, const WalkRules& rules,
              int& linksMet);
// The same from the current folder, named `here`.
Walk WalkPath(const std::string& text, const WalkRules& rules, const WalkedPath& here = {});

}  // namespace files
