#pragma once
// The one place where a failure of the file rules becomes the user's words:
// an errno becomes the language's number (SystemErrorNumber), and the
// refusal of an account (Outcome) the words said beside that number's text
// (ErrorText), never in its place: whose entry it was, what stands there,
// who writes it, what could not be given, the link not followed.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/files/file_error.h"
#include "platform/files/outcome.h"
#include "platform/files/shared_files.h"

namespace files {

// The language's number of the failure `err` to open the file `path`: a
// missing file in a missing folder is the folder's (76), not the file's.
int OpenFailureNumber(const std::string& path, int err);

// The account's failure as a FileError naming `path`: the number of its
// errno, and what could not be given (a group, a setgid bit, an owner).
FileError FailureOf(const Outcome& account, std::string path);

// The failure of a folder wanted (MakeFolders, a folder of documents) as a
// FileError naming its `path`: what stands in the way, whose link or folder
// refused it (70, saying whose), a folder changed since it was judged (75),
// what could not be given to a folder made, else its errno's number (a
// missing name on the way is the path's).
FileError FolderFailureOf(const FolderOutcome& account);

// What an entry of the mode `mode` is: "una carpeta", "un enlace
// simbólico", "una tubería con nombre", "un dispositivo", "un socket",
// "un archivo".
std::string KindOfEntry(mode_t mode);

// The failure `number` of a file at `path` that cannot be written because
// something else (seen as `st`) stands at its name: a FileError naming the
// path and, beside its number's text, what stands there; `cause` the errno
// it showed as, where one did.
FileError StandsInTheWay(int number, std::string path, const struct stat& st, int cause = 0);

// Why the regular file `path` could not be opened (OpenRegularFile): the
// link refused and where it leads, what stands at its name when it is no
// regular file, else its errno as the language's number words it.
std::string WhyNotOpened(const OpenedFile& opened);

// Why the entry of another (`account.owner`), in a folder with the sticky
// bit, was neither replaced nor written in place (Refusal::NotWritable):
// only its owner (and the folder's) may replace it there, and it is no
// file to write into (a pipe, a folder...), or a file with another name
// too, or one this user may not write.
std::string KeptByOwnerText(const Outcome& account);

// Why the file at a name (its owner `account.owner`) was not written, as
// its account says (keptByOwner): for the words beside the failure's number.
std::string KeptText(const Outcome& account);

// Why a file in the own folder of `owner`, another user, was not replaced:
// the new file could not be left his (Refusal::NotLeftToOwner).
std::string NotGivenText(uid_t owner);

// The words beside the failure's number of a file the account kept from
// its name: whose entry kept it (KeptText), or whose own folder it could
// not be left in (NotGivenText); "" when it says nothing more than its
// errno.
std::string RefusalText(const Outcome& account);
// The same beside a failure that names the file just before (a file of the
// user's settings): a plain file this user may not write is "el archivo"
// whose owner is said.
std::string FileRefusalText(const Outcome& account);

// What the user reads of a refused link (linkRefused): which link, where it
// leads, and why it is not followed; of another's file: which, and whose.
std::string DescribeRefusedLink(const Outcome& refused);

// Why the file `path` cannot be read: another's write in place, killed on
// its way, left it half written, its earlier bytes aside in `aside`.
FileError HalfWritten(int err, std::string path, const std::string& aside);

}  // namespace files
