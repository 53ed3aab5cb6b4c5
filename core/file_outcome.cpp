#include "core/file_outcome.h"

#include <cerrno>
#include <string>

#include "core/registrar_spool.h"
#include "platform/files/paths.h"
#include "platform/files/file_words.h"

namespace core {

namespace {

using Kind = files::FileFate::Kind;

// Why a file did not land, as the user reads it.
std::string reasonOf(const FileOutcome& f) {
    if (!f.reason.empty()) return f.reason;
    // What was taken: every numbered name of a copy, or a file's one name.
    if (f.fate.error == EEXIST && f.fate.everyNameTaken)
        return "ya existen ese nombre y los " + std::to_string(files::kNumberedNames - 1) + " que le siguen (-2 a -" +
               std::to_string(files::kNumberedNames) + ")";
    if (f.fate.error == EEXIST && !f.waiting.empty()) return "ya hay algo con ese nombre, que no se reemplaza";
    // Whose file or folder kept it from this user: the one to ask.
    if (const std::string refusal = files::RefusalText(f.fate); !refusal.empty())
        return vb::ErrorText(f.number()) + " (" + refusal + ")";
    return vb::ErrorText(f.number());
}

// When a waiting file is next settled: a report file by every registration
// (a receipt's too) and the program's start; a copy (the PDF of a print) only
// by a print that writes its PDF into that folder, and the program's start.
std::string whenSettled(const FileOutcome& f) {
    const bool copy = f.waiting.size() >= kCopyExtension.size() && f.waiting.ends_with(kCopyExtension);
    return copy ? "al imprimir otro reporte en PDF o al iniciar el programa"
                : f.fate.error == EEXIST ? "al registrar otro reporte o al iniciar el programa"
                                         : "al registrar el próximo reporte o al iniciar el programa";
}

}  // namespace

FileOutcome OutcomeOf(const std::exception& failure, const std::string& target, std::string reason) {
    const auto* file = dynamic_cast<const files::FileError*>(&failure);
    const auto* fated = dynamic_cast<const files::FileFateError*>(&failure);
    // What the number alone leaves unsaid (the group it could not be given) is said too.
    if (const auto* numbered = dynamic_cast<const vb::RuntimeError*>(&failure);
        reason.empty() && numbered && !numbered->detail.empty())
        reason = vb::DescribeError(*numbered);
    FileOutcome outcome{"", target, fated ? fated->fate : files::FileFate::lost(file ? file->cause : 0), std::move(reason),
                        vb::ErrorNumber(failure)};
    if (fated && fated->path != target) outcome.waiting = fated->path;
    return outcome;
}

std::string FateText(const FileOutcome& f) {
    const std::string reason = reasonOf(f);
    switch (f.fate.kind) {
    case Kind::Waits:
        return (f.fate.foreignRemoved ? f.waiting + " no era el archivo de este reporte y se eliminó; el del reporte "
                                      : f.waiting + " ") +
               "debe ir a " + f.target + ": " + reason + ". Espera y se pondrá en su lugar " +
               (f.fate.error == EEXIST ? "cuando tenga un nombre libre, " : "") + whenSettled(f) + ".";
    case Kind::Lost:
        if (f.fate.error == EMLINK)
            return (f.waiting.empty() ? f.target + ": lo escrito" : f.waiting) +
                   " tenía otro nombre fuera de su carpeta: ya no era solo de este reporte y no se puso en " +
                   (f.waiting.empty() ? "su lugar." : f.target + ".");
        if (f.waiting.empty())
            // What the run's rename put at the name turned out not to be
            // what it wrote, and went: the earlier file of that name with it.
            return f.target + " no se pudo escribir: " + reason +
                   (f.fate.halfWritten ? "; se escribía en su lugar y no se pudo volver a poner lo anterior: el "
                                         "archivo quedó a medio escribir, y lo anterior, guardado aparte, se vuelve "
                                         "a poner al escribirlo de nuevo."
                    : f.fate.foreignRemoved ? "; lo que quedó con ese nombre no era lo escrito y se quitó: el anterior "
                                            "de ese nombre ya no está."
                                          : "; el anterior de ese nombre quedó como estaba.");
        return f.waiting + (f.fate.foreignRemoved ? " no era el archivo de este reporte y se eliminó" : " no está") +
               "; " + f.target + " no se pudo escribir: " + reason + ".";
    case Kind::PlacedUnsynced:
        return (f.placedAs.empty() ? f.target : f.placedAs) +
               " quedó en su lugar, pero el sistema no pudo asegurar su carpeta en el disco: " + reason + ".";
    case Kind::Placed:
        if (!f.placedAs.empty()) return f.target + " ya estaba ocupado: el archivo quedó como " + f.placedAs + ".";
        return f.target + " quedó en su lugar.";
    }
    return f.target + ": " + reason + ".";
}

std::string FatesMessage(const std::string& heading, const std::vector<FileOutcome>& files) {
    std::string message = heading;
    for (const FileOutcome& f : files) message += "\n" + FateText(f);
    return message;
}

}  // namespace core
