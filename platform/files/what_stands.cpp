/*
 * Words, in Spanish, why a file could not be opened, written or replaced, for the user to read.
 * KindOfEntry names what kind of entry a mode describes, and the other functions build their
 * messages around it. StandsInTheWay fills a FileError's detail. WhyNotOpened explains a failed
 * open. KeptText chooses a message by the reason a file stays another's, falling back to
 * KeptByOwnerText for the owner and sticky-bit wording.
 */
#include "platform/files/what_stands.h"

#include <pwd.h>

#include <cerrno>

#include <vector>

namespace files {

std::string KindOfEntry(mode_t mode) {
    // The tests are mutually exclusive. Any mode they do not match, a regular file included, is
    // called a file.
    if (S_ISDIR(mode)) return "una carpeta";
    if (S_ISLNK(mode)) return "un enlace simbólico";
    if (S_ISFIFO(mode)) return "una tubería con nombre";
    // Character and block devices share one wording.
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "un dispositivo";
    if (S_ISSOCK(mode)) return "un socket";
    return "un archivo";
}

FileError StandsInTheWay(int number, std::string path, const struct stat& st, int cause) {
    // The detail is added after construction, so number, path and cause stay as the caller gave
    // them.
    FileError failure(number, std::move(path), cause);
    failure.detail = "(con ese nombre hay " + KindOfEntry(st.st_mode) + ", que no se reemplaza)";
    return failure;
}

std::string WhyNotOpened(const OpenedFile& opened) {
    // A refused link wins over the errno, since its own description says more.
    if (opened.refused.refused()) return DescribeRefusedLink(opened.refused);
    // A zero st_mode means no stat was taken, so the message falls back to the system's text for
    // the errno.
    if ((opened.error == EISDIR || opened.error == ENXIO) && opened.st.st_mode != 0)
        return "con ese nombre hay " + KindOfEntry(opened.st.st_mode);
    return vb::ErrorText(vb::SystemErrorNumber(opened.error));
}

std::string KeptByOwnerText(const FileFate& fate) {
    const std::string sticky = "su carpeta tiene el bit de permanencia (sticky): solo su dueño o el de la carpeta pueden ";
    const std::string owner = UserName(fate.keptBy);
    // A zero keptKind means the kind is unknown and is worded as a regular file. Any other
    // non-regular kind is named with its owner.
    if (fate.keptKind != 0 && !S_ISREG(fate.keptKind))
        return "con ese nombre hay " + KindOfEntry(fate.keptKind) + " de " + owner +
               ", y la carpeta donde está tiene el bit de permanencia (sticky): solo su dueño o el de esa carpeta "
               "pueden quitarlo";
    // A hard-linked file is not written into, because the bytes would also appear under its other
    // name.
    if (fate.keptLinked)
        return "es un archivo de " + owner + " que tiene también otro nombre (un enlace duro), y " + sticky +
               "reemplazarlo; no se escribe en él, pues lo escrito se vería también con su otro nombre";
    return "es de " + owner + " y " + sticky + "reemplazarlo, y este usuario no puede escribir en él";
}

std::string KeptText(const FileFate& fate) {
    using Kept = FileFate::Kept;
    const std::string owner = UserName(fate.keptBy);
    // NotWritable, and any value no case matches, leave the switch and reach KeptByOwnerText
    // below.
    switch (fate.kept) {
    case Kept::NotWritable: break;
    case Kept::OtherGroup:
        return "es de " + owner + " y del grupo " + GroupName(fate.keptGroup) +
               ", que no es el de su carpeta: en una carpeta con el bit de permanencia (sticky) solo se escribe en su "
               "lugar un archivo del grupo de la carpeta";
    case Kept::BeingWritten:
        // When the lock's holder could not be found (kNoOwner), the message names "another
        // program" instead of a user.
        return "lo está escribiendo en este momento " +
               (fate.otherUser == FileFate::kNoOwner ? std::string("otro programa") : UserName(fate.otherUser)) +
               ", y el archivo es de " + owner + ": vuelva a intentarlo cuando termine";
    case Kept::NoRoomAside:
        return "es de " + owner +
               " y no hay espacio en el disco para guardar aparte lo que tiene mientras se escribe en su lugar";
    case Kept::AsideRefused:
        return "es de " + owner + ", y lo que tiene no se puede guardar aparte mientras se escribe en su lugar: lo "
               "impide su copia aparte, que es de " + UserName(fate.otherUser) + " y no la puede usar este usuario";
    }
    return KeptByOwnerText(fate);
}

}  // namespace files
