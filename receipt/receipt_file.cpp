/*
 * Tracks one receipt file in the shared file table by its number, which drops to zero once opening
 * or any later step fails. Each failure is noted in the shared outcome list, at most once per
 * path. finish either discards the file or closes it, and returns what became of it.
 */
#include "receipt/receipt_file.h"

#include <utility>

#include "core/app_state.h"
#include "receipt/error_text.h"

namespace receipt {

void NoteFile(std::vector<core::FileOutcome>& files, const std::string& filePath, const std::exception& failure) {
    for (const core::FileOutcome& f : files) {
        if (f.target == filePath) return;
    }
    files.push_back(NotWritten(failure, filePath));
}

ReceiptFile::ReceiptFile(const Opener& open, std::string filePath, std::vector<core::FileOutcome>& noted)
    : path_(std::move(filePath)), noted_(noted) {
    core::AppState& g = core::app();
    // gArchivoSalida takes the free number before the open; number_ keeps it only when the open
    // succeeds.
    g.gArchivoSalida = g.files.FreeFile();
    g.gDestino = "ARCHIVO";
    if (attempt([&] { open(g.files, g.gArchivoSalida); })) number_ = g.gArchivoSalida;
}

void ReceiptFile::selected() const { core::app().gArchivoSalida = number_; }

files::FileFate ReceiptFile::finish(bool keepCopy, std::string* written) {
    if (!sound()) return files::FileFate::lost(0);
    files::FileTable& files = core::app().files;
    const int16_t fileNumber = number_;
    // The number is zeroed before closing. A failure below, or the destructor's later finish, then
    // finds nothing left to discard.
    number_ = 0;
    if (!keepCopy) {
        files.discard(fileNumber);
        return files::FileFate::lost(0);
    }
    std::string bytes;
    try {
        files.Close(fileNumber, bytes);
        if (written) *written = std::move(bytes);
        return files::FileFate::placed();
    } catch (const files::FileFateError& e) {
        failure(e);
        // A close that threw FileFateError may still have put the file in place, and only then are
        // the bytes handed over.
        if (written && e.fate.inPlace()) *written = std::move(bytes);
        return e.fate;
    } catch (const std::exception& e) {
        failure(e);
        return files::FileFate::lost(0);
    }
}

void ReceiptFile::failure(const std::exception& e) {
    NoteFile(noted_, path_, e);
    if (number_) core::app().files.discard(number_);
    number_ = 0;
}

}  // namespace receipt
