/*
 * Walks a path one name at a time from a held folder descriptor, opening each name with
 * O_PATH|O_NOFOLLOW from the folder before it and judging what was opened. Names wait in a deque.
 * A followed link's text is split and put at the deque's front, and a text from the root reopens
 * "/" and starts the named path again. The rules are asked about each folder before and after its
 * name is opened, and about each link. The first refusal or failure fills the stop fields and ends
 * the loop.
 */
#include "platform/files/path_walk.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

#include "platform/files/paths.h"

namespace files {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

}  // namespace

std::string LinkText(int folder, const std::string& name) {
    // A link says at most a path; what it says cannot change once it is made.
    std::string to(static_cast<std::size_t>(PATH_MAX) + 1, '\0');
    // readlinkat writes no terminating NUL and returns -1 on failure, so the size kept comes only
    // from its result: -1 or 0 leaves "".
    const ssize_t got = ::readlinkat(folder, name.c_str(), to.data(), to.size());
    to.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return to;
}

Entry OpenEntry(int folder, const std::string& name) {
    Entry entry;
    entry.fd.reset(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.fd.valid() || ::fstat(entry.fd.get(), &entry.st) != 0) {
        entry.error = errno ? errno : EBADF;
        entry.fd.reset();
    }
    return entry;
}

// mayFollow stays empty, so the first link stops the walk; the link check comes before the
// endsAtEntry one, so a link as the last name stops it too.
WalkRules NoLinkAnywhere() {
    WalkRules rules;
    rules.endsAtEntry = true;
    rules.dotDotTakesBack = false;
    return rules;
}

// Example: folder "/a/b" with text "../c" gives "/a/b/../c"; the text "/c" is kept as it is.
std::string MetLink::leadsTo() const {
    return !text.empty() && text.front() == '/' ? text : InFolder(folder, text);
}

namespace {

// WalkPath from the folder `from`, which the walk takes; `openError` the
// errno of its open when it could not be opened.
Walk walkFrom(UniqueFd from, int openError, const WalkedPath& fromPath, const std::string& text,
              const WalkRules& rules, int& linksMet) {
    Walk at;
    at.folder = std::move(from);
    if (!at.folder.valid()) {
        at.error = openError ? openError : EBADF;
        at.stop = WalkStop::Failed;
        return at;
    }
    WalkedPath base = fromPath;       // where the names gone down start
    std::vector<std::string> walked;  // the names gone down: a ".." takes one back
    struct Name {
        std::string name;
        std::size_t link;  // the link whose text holds it: 0 the walk's own, else links[link - 1]
    };
    std::deque<Name> names;
    // Rebuilt on each call, so it reflects every push and pop: base "/x" with walked {"a","b"}
    // names "/x/a/b".
    const auto path = [&] {
        std::string p = base.path;
        for (const std::string& w : walked) p = InFolder(p, w);
        return p;
    };
    // The names of a link's text go before the rest; a text from the root
    // starts there again.
    const auto takeUp = [&](const std::string& t, std::size_t link) {
        if (!t.empty() && t.front() == '/') {
            at.folder.reset();
            at.folder.reset(::open("/", kFolderFlags));
            // A root that cannot be opened marks the walk failed, yet the names are still queued;
            // the loop's ok() check stops before any of them is opened.
            if (!at.folder.valid()) {
                at.error = errno;
                at.stop = WalkStop::Failed;
                at.where = "/";
            }
            at.parent.reset();
            base = {"/", true};
            walked.clear();
        }
        std::deque<Name> its;
        // Empty and "." parts are dropped and ".." is kept: "/a//./b/" gives {"a","b"}. The bound
        // b <= size also takes a last part with no slash after it.
        for (std::size_t b = 0; b <= t.size();) {
            const std::size_t e = std::min(t.find('/', b), t.size());
            if (e > b && t.compare(b, e - b, ".") != 0) its.push_back({t.substr(b, e - b), link});
            b = e + 1;
        }
        names.insert(names.begin(), its.begin(), its.end());
    };
    const auto stopAt = [&](WalkStop why, int err, std::string where, std::size_t link) {
        at.stop = why;
        at.error = err;
        at.where = std::move(where);
        at.byLink = link;
        at.atLastName = link == 0 && names.empty();
        at.stoppedPath = at.where;
    };
    takeUp(text, 0);
    while (at.ok() && !names.empty()) {
        const Name n = names.front();
        names.pop_front();
        const std::string here = InFolder(path(), n.name);
        struct stat folder{};
        // The held folder's stat is taken only when there are rules to ask, and the second
        // question after the open reuses it.
        if (rules.mayPass) {
            if (::fstat(at.folder.get(), &folder) != 0) {
                stopAt(WalkStop::Failed, errno, path(), n.link);
                break;
            }
            // Judged before anything in it is looked at: a name missing from
            // a folder the walk may not go through is no business of its own.
            if (!rules.mayPass(folder, nullptr)) {
                stopAt(WalkStop::Unpassable, ELOOP, path(), n.link);
                break;
            }
        }
        Entry entry = OpenEntry(at.folder.get(), n.name);
        if (!entry.opened()) {
            stopAt(WalkStop::Failed, entry.error, here, n.link);
            break;
        }
        const bool link = S_ISLNK(entry.st.st_mode);
        if (rules.mayPass && !rules.mayPass(folder, &entry.st)) {
            stopAt(WalkStop::Unpassable, ELOOP, path(), n.link);
            if (link) at.linkText = LinkText(entry.fd.get());
            at.stoppedAt = std::move(entry);
            at.stoppedPath = here;
            break;
        }
        if (link) {
            // Read from the link opened, which stands where it was judged.
            const std::string linkTo = LinkText(entry.fd.get());
            if (!rules.mayFollow || !rules.mayFollow(entry.st)) {
                stopAt(WalkStop::Link, ELOOP, here, n.link);
                at.linkText = linkTo;
                at.stoppedAt = std::move(entry);
                break;
            }
            // Recorded before the count is checked, so on TooManyLinks the last of links is the
            // one not followed, and byLink points at it.
            at.links.push_back({here, path(), linkTo, entry.st.st_uid});
            // linksMet is shared with earlier walks of one chain, so it may start above zero; an
            // empty text, including one that could not be read, also ends the walk here.
            if (++linksMet > kMostLinks || linkTo.empty()) {
                stopAt(WalkStop::TooManyLinks, ELOOP, here, at.links.size());
                at.linkText = linkTo;
                at.stoppedAt = std::move(entry);
                break;
            }
            takeUp(linkTo, at.links.size());
            // The held folder stays the one that holds the link, so a relative text goes on from
            // there.
            continue;
        }
        // Only once no name waits, including names from a link's text; the entry is kept open
        // beside the folder that holds it, whatever it is.
        if (rules.endsAtEntry && names.empty()) {
            at.end = std::move(entry);
            at.endName = n.name;
            break;
        }
        if (!S_ISDIR(entry.st.st_mode)) {
            stopAt(WalkStop::NoFolder, ENOTDIR, here, n.link);
            at.stoppedAt = std::move(entry);
            break;
        }
        if (rules.keepsParent) {
            at.parent = std::move(at.folder);
            at.nameInParent = n.name;
        }
        at.folder = std::move(entry.fd);
        if (n.name != ".." || !rules.dotDotTakesBack) walked.push_back(n.name);
        else if (!walked.empty()) walked.pop_back();
        else if (base.real && base.path != "/" && base.path != ".") {
            const std::size_t slash = base.path.rfind('/');
            base.path = slash == std::string::npos ? "." : slash == 0 ? "/" : base.path.substr(0, slash);
        } else if (base.path != "/") base = {InFolder(base.path, ".."), false};
    }
    // A stopped walk hands back no folders, only what the stop fields and stoppedAt record.
    if (!at.ok()) {
        at.folder.reset();
        at.parent.reset();
    }
    // Marked real only when the base was real and no ".." remains among the walked names.
    at.path = {path(), base.real && std::find(walked.begin(), walked.end(), "..") == walked.end()};
    return at;
}

}  // namespace

Walk WalkPath(int from, const WalkedPath& fromPath, const std::string& text, const WalkRules& rules,
              int& linksMet) {
    // The descriptor is duplicated close-on-exec, so the walk owns its copy and the caller's stays
    // open; a negative from arrives invalid with no errno, giving EBADF.
    UniqueFd start(from < 0 ? -1 : ::fcntl(from, F_DUPFD_CLOEXEC, 0));
    const int openError = start.valid() || from < 0 ? 0 : errno;
    return walkFrom(std::move(start), openError, fromPath, text, rules, linksMet);
}

Walk WalkPath(const std::string& text, const WalkRules& rules, const WalkedPath& here) {
    // The start is "/" or "." according to the text's first character, and links are counted from
    // zero for this walk alone.
    UniqueFd start(::open(!text.empty() && text.front() == '/' ? "/" : ".", kFolderFlags));
    const int openError = start.valid() ? 0 : errno;
    int linksMet = 0;
    return walkFrom(std::move(start), openError, here, text, rules, linksMet);
}

}  // namespace files
