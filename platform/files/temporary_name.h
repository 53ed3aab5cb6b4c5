#pragma once
// The one scheme for the name of a temporary, a file being written or a
// folder being made beside its target: ".<target>.<12 letters>.tmp". The
// shape is on the disk of every run that was killed on its way, of this
// version and the ones before: the next run recognises it by this shape to
// clear what is left, so it never changes.
#include <string>
#include <string_view>

namespace files {

// A new temporary's name for `target`, its letters drawn from the system's
// randomness (RandomLetters: a RuntimeError 5 when there is none).
std::string NewTemporaryName(std::string_view target);

// The name a temporary made without one (O_TMPFILE) is said under in
// messages until it is named: ".<target>.tmp".
std::string UnnamedTemporaryName(std::string_view target);

// Whether `name` has the shape of a temporary's name of some target: a
// dot first, ".tmp" last.
bool IsTemporaryName(std::string_view name);

// Whether `name` is a temporary's name of `target` exactly: ".<target>."
// then 12 letters, then ".tmp".
bool IsTemporaryNameOf(std::string_view name, std::string_view target);

}  // namespace files
