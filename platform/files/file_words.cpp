/*
 * Builds the Spanish-language file errors and refusal explanations that the file table raises.
 * FileError values pair a language error number with the path and the errno behind it, and
 * optionally carry a `detail` sentence. The Outcome, FolderOutcome and OpenedFile reports are
 * turned into that number and detail by their refusal kind, with owner and group names looked up
 * by id. Refusal texts are built from the most specific case down to a general fallback, so the
 * order of checks in each function decides which explanation wins.
 */
#include "platform/files/file_words.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files/account_names.h"
#include "platform/vb/runtime_error.h"

namespace files {

// The second argument is passed on to SystemErrorNumber to say whether the missing piece of the
// path is a folder, and the original errno is kept as the error's cause.
FileError FileError::ofSystem(int err, std::string path, bool missingIsFolder) {
    return FileError(vb::SystemErrorNumber(err, missingIsFolder), std::move(path), err);
}

// ENOENT and ENOTDIR are both reported as ENOENT; only the flag differs. For "a/b.txt" with no
// folder "a", the parent "a" is not a directory and the flag is true; for "b.txt" the parent is
// empty and the flag is false.
int OpenFailureNumber(const std::string& path, int err) {
    if (err == ENOENT || err == ENOTDIR) {
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        // The error_code overload keeps is_directory from throwing; a parent it cannot examine
        // counts as not a folder.
        return vb::SystemErrorNumber(ENOENT, !parent.empty() && !std::filesystem::is_directory(parent, ec));
    }
    return vb::SystemErrorNumber(err);
}

// The number comes from the account's errno; a detail is added only for the group, owner and
// setgid refusals, and any other refusal leaves the error without one.
FileError FailureOf(const Outcome& account, std::string path) {
    using Refusal = Outcome::Refusal;
    FileError failure = FileError::ofSystem(account.error, std::move(path));
    if (account.refusal == Refusal::GroupNotGiven)
        failure.detail = "al darle el grupo " + GroupName(account.group) + " de su carpeta";
    else if (account.refusal == Refusal::OwnerNotGiven)
        failure.detail = "al dejarlo a nombre del usuario " + UserName(account.owner) +
                         ", dueño de la carpeta propia en que está";
    else if (account.refusal == Refusal::SetgidNotGiven)
        failure.detail = "al darle el bit setgid del grupo " + GroupName(account.group) + " de su carpeta";
    return failure;
}

// Reports a failure on a folder on the way to a file; refusals that are not handled here fall
// through to the errno-based error below.
FileError FolderFailureOf(const FolderOutcome& account) {
    using Refusal = Outcome::Refusal;
    // Each refusal raised through this lambda is EACCES with its reason wrapped in parentheses.
    const auto refused = [&](std::string why) {
        FileError failure(vb::SystemErrorNumber(EACCES), account.path, EACCES);
        failure.detail = "(" + std::move(why) + ")";
        return failure;
    };
    switch (account.refusal) {
    // Only st_mode is filled in, because StandsInTheWay reads nothing else to name what stands
    // there; the number is 75.
    case Refusal::NoFolderOnWay: {
        struct stat st{};
        st.st_mode = account.whatStands;
        return StandsInTheWay(75, account.path, st, account.error);
    }
    case Refusal::OthersLinkOnWay:
        return refused("el enlace simbólico " + account.link + " es del usuario " + UserName(account.owner) +
                       ", y no se sigue el enlace de otro usuario");
    case Refusal::OthersFolder:
        return refused("la carpeta es del usuario " + UserName(account.owner) +
                       ", no de quien imprime, de root ni del grupo de la suite");
    // A folder that changed while it was being checked is 75 with no errno and no detail.
    case Refusal::ChangedMeanwhile: return FileError(75, account.path);
    default: break;
    }
    // A failure while making the folder reuses the file-level explanations; otherwise the missing
    // part is taken to be a folder.
    if (account.ofMaking) return FailureOf(account, account.path);
    return FileError::ofSystem(account.error, account.path, true);
}

// Directory, link, FIFO, device and socket are tested in that order; a regular file, or any mode
// none of them matches, is described as a file.
std::string KindOfEntry(mode_t mode) {
    if (S_ISDIR(mode)) return "una carpeta";
    if (S_ISLNK(mode)) return "un enlace simbólico";
    if (S_ISFIFO(mode)) return "una tubería con nombre";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "un dispositivo";
    if (S_ISSOCK(mode)) return "un socket";
    return "un archivo";
}

FileError StandsInTheWay(int number, std::string path, const struct stat& st, int cause) {
    FileError failure(number, std::move(path), cause);
    failure.detail = "(con ese nombre hay " + KindOfEntry(st.st_mode) + ", que no se reemplaza)";
    return failure;
}

// A refused link takes precedence over the errno. EISDIR or ENXIO names the kind of entry only
// when a mode was recorded (non-zero); otherwise the language's text for the error number is used.
std::string WhyNotOpened(const OpenedFile& opened) {
    if (opened.linkRefused()) return DescribeRefusedLink(opened);
    if ((opened.error == EISDIR || opened.error == ENXIO) && opened.st.st_mode != 0)
        return "con ese nombre hay " + KindOfEntry(opened.st.st_mode);
    return vb::ErrorText(vb::SystemErrorNumber(opened.error));
}

// Explains why another user's file in a sticky folder was neither replaced nor written: an entry
// that is not a regular file comes first, then a file with a second hard name, and otherwise a
// file this user cannot write.
std::string KeptByOwnerText(const Outcome& account) {
    const std::string sticky = "su carpeta tiene el bit de permanencia (sticky): solo su dueño o el de la carpeta pueden ";
    const std::string owner = UserName(account.owner);
    if (account.whatStands != 0 && !S_ISREG(account.whatStands))
        return "con ese nombre hay " + KindOfEntry(account.whatStands) + " de " + owner +
               ", y la carpeta donde está tiene el bit de permanencia (sticky): solo su dueño o el de esa carpeta "
               "pueden quitarlo";
    if (account.otherName)
        return "es un archivo de " + owner + " que tiene también otro nombre (un enlace duro), y " + sticky +
               "reemplazarlo; no se escribe en él, pues lo escrito se vería también con su otro nombre";
    return "es de " + owner + " y " + sticky + "reemplazarlo, y este usuario no puede escribir en él";
}

// Handles the refusals that have a reason of their own and falls back to KeptByOwnerText for the
// rest.
std::string KeptText(const Outcome& account) {
    using Refusal = Outcome::Refusal;
    const std::string owner = UserName(account.owner);
    switch (account.refusal) {
    case Refusal::OtherGroup:
        return "es de " + owner + " y del grupo " + GroupName(account.group) +
               ", que no es el de su carpeta: en una carpeta con el bit de permanencia (sticky) solo se escribe en su "
               "lugar un archivo del grupo de la carpeta";
    case Refusal::BeingWritten:
        // When no other user is known (kNoOwner), the writer is called "another program" rather
        // than given a name.
        return "lo está escribiendo en este momento " +
               (account.otherUser == Outcome::kNoOwner ? std::string("otro programa") : UserName(account.otherUser)) +
               ", y el archivo es de " + owner + ": vuelva a intentarlo cuando termine";
    case Refusal::NoRoomAside:
        return "es de " + owner +
               " y no hay espacio en el disco para guardar aparte lo que tiene mientras se escribe en su lugar";
    case Refusal::AsideRefused:
        return "es de " + owner + ", y lo que tiene no se puede guardar aparte mientras se escribe en su lugar: lo "
               "impide su copia aparte, que es de " + UserName(account.otherUser) + " y no la puede usar este usuario";
    default: break;
    }
    return KeptByOwnerText(account);
}

std::string NotGivenText(uid_t owner) {
    return "su carpeta es la carpeta propia del usuario " + UserName(owner) +
           ", y el archivo nuevo no se pudo dejar a su nombre, así que no se reemplazó";
}

// Returns an empty string when the account is neither kept by its owner nor NotLeftToOwner, so a
// caller must expect "".
std::string RefusalText(const Outcome& account) {
    if (account.keptByOwner()) return KeptText(account);
    if (account.refusal == Outcome::Refusal::NotLeftToOwner) return NotGivenText(account.owner);
    return {};
}

// "el archivo " is put in front only for NotWritable on a regular or unknown entry without a
// second name, so the sentence reads as being about the file itself.
std::string FileRefusalText(const Outcome& account) {
    const bool plainFile = account.refusal == Outcome::Refusal::NotWritable &&
                           (account.whatStands == 0 || S_ISREG(account.whatStands)) && !account.otherName;
    return (plainFile ? "el archivo " : "") + RefusalText(account);
}

// Checked in this order: another user's file, a link in a shared folder, another user's link, and
// then a link leading to an entry with a known owner or to one with none.
std::string DescribeRefusedLink(const Outcome& refused) {
    using Why = Outcome::Refusal;
    if (refused.refusal == Why::AnothersFile)
        return "el archivo " + refused.link + " es del usuario " + UserName(refused.owner) +
               ", no del usuario del programa, y en la carpeta propia del usuario no se usa un archivo ajeno";
    if (refused.refusal == Why::InSharedFolder) {
        std::string said = refused.link + " es un enlace simbólico a " + refused.leadsTo +
                           ", y en una carpeta compartida no se sigue ningún enlace";
        // The user's own folder, shared by what lies on its way.
        if (!refused.sharedBy.empty()) {
            const std::size_t slash = refused.link.rfind('/');
            // The folder is the link's path up to its last slash: "/home/u/x" gives "/home/u",
            // "/x" gives "/", and "x" gives ".".
            const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : refused.link.substr(0, slash);
            said += ": la carpeta " + folder + " es compartida porque está en la carpeta " + refused.sharedBy +
                    ", que otros usuarios pueden cambiar";
        }
        return said;
    }
    if (refused.refusal == Why::AnothersLink)
        return "el enlace simbólico " + refused.link + " es del usuario " + UserName(refused.owner) +
               ", no del usuario del programa, y lleva a " + refused.leadsTo +
               ", fuera de las carpetas y archivos propios del usuario, y no se sigue";
    if (refused.owner != Outcome::kNoOwner)
        return "el enlace simbólico " + refused.link + " lleva a " + refused.leadsTo + ", que es del usuario " +
               UserName(refused.owner) + ", fuera de las carpetas y archivos propios del usuario, y no se sigue";
    return "el enlace simbólico " + refused.link + " lleva a " + refused.leadsTo +
           ", fuera de las carpetas y archivos propios del usuario, y no se sigue";
}

// The number comes from the errno, and the detail tells where the earlier contents were set aside
// and that they are restored when someone allowed to write the file reads or writes it.
FileError HalfWritten(int err, std::string path, const std::string& aside) {
    FileError half(vb::SystemErrorNumber(err), std::move(path), err);
    half.detail = "(quedó a medio escribir en su lugar; lo anterior, guardado aparte en '" + aside +
                  "', se vuelve a poner al leerlo o escribirlo quien pueda escribir en él)";
    return half;
}

}  // namespace files
