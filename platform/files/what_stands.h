#pragma once
// What stands in a file's way, as the user reads it: the kind of thing at
// its name, or the owner a sticky folder keeps it for. Said beside the
// language's number of the failure (ErrorText), never in its place.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/files/account_names.h"
#include "platform/files/file_fate.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"

namespace files {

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

// Why the entry of another (`fate.keptBy`), in a folder with the sticky
// bit, was neither replaced nor written in place: only its owner (and the
// folder's) may replace it there, and it is no file to write into (a pipe,
// a folder...), or a file with another name too, or one this user may not
// write.
std::string KeptByOwnerText(const FileFate& fate);

// Why the file at a name (its owner `fate.keptBy`) was not written, as
// its fate says (FileFate::Kept): for the words beside the failure's number.
std::string KeptText(const FileFate& fate);

}  // namespace files
