#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/file_outcome.h"
#include "platform/files/file_fate.h"
#include "platform/files/file_table.h"

namespace receipt {

// Notes that `failure` kept `filePath` from being written, unless its first
// failure is noted already: that one says it all.
void NoteFile(std::vector<core::FileOutcome>& files, const std::string& filePath, const std::exception& failure);

// A receipt file is put in place whole or not at all: written line by line
// it would only cost a call per line.
inline constexpr files::FileTable::Flush kWholeFile = files::FileTable::Flush::WhenFull;

// One receipt file written through the line writer as gArchivoSalida. After
// its first failure nothing more is written to it, and it is never put in
// place of an earlier file.
class ReceiptFile {
public:
    using Opener = std::function<void(files::FileTable& files, int16_t number)>;
    // `open` opens the file `filePath` for Output as the given number; a
    // failure's message names the file as the user knows it (the report
    // folder's, for one that waits for its row in the pending folder), and
    // is noted in `noted`.
    ReceiptFile(const Opener& open, std::string filePath, std::vector<core::FileOutcome>& noted);
    ReceiptFile(const ReceiptFile&) = delete;
    ReceiptFile& operator=(const ReceiptFile&) = delete;
    ~ReceiptFile() { (void)finish(false); }

    bool sound() const { return number_ != 0; }

    // A line (or a header) written through the line writer.
    template <typename Action>
    void writes(Action&& action) {
        if (!sound()) return;
        selected();
        attempt(action);
    }

    // Closes the file; it is put in place only when `keepCopy` and it was
    // written whole. Says what became of it (its folder not kept on the disk
    // is noted all the same); `written`, when given, gets the bytes written.
    files::FileFate finish(bool keepCopy, std::string* written = nullptr);

private:
    // Makes this file the line writer's.
    void selected() const;

    // Runs one step of the file; a failure is noted, with the file or folder
    // it names, and ends the file.
    template <typename Action>
    bool attempt(Action&& action) {
        try {
            action();
            return true;
        } catch (const std::exception& e) {
            failure(e);
            return false;
        }
    }

    void failure(const std::exception& e);

    std::string path_;
    std::vector<core::FileOutcome>& noted_;
    int16_t number_ = 0;
};

}  // namespace receipt
