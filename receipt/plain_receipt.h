#pragma once
// The plain receipt ("0938200000A00012345.PRN"), its text file (".txt")
// and its copy into TMP (".TXT"). A registered receipt's plain lines are
// recorded with its SPOOL row, in the commit that registers it (table
// ReceiptFiles), and the record is removed once its three files are in
// place: a run killed between the two leaves the lines for the next run,
// which writes the files from them. So a registered receipt never lacks
// them for good, and never needs to be registered again to get them.
#include <optional>
#include <string>
#include <vector>

#include "core/file_outcome.h"
#include "platform/files/file_fate.h"
#include "platform/files/pending_folder.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "receipt/argumento.h"

namespace db { class Database; }

namespace receipt {

// The plain receipt's name: form, period, column-28 character, receipt
// number and ".PRN".
std::string PlainReceiptName(const ReceiptArgument& arg);

// The TMP folder's pending folder as the run opened it, or why it could not
// be (said when the copy is made).
struct TmpFolder {
    std::optional<files::PendingFolderHandle> handle;
    std::optional<files::FileError> failure;
};

// Records the plain receipt `plainName`'s lines with the SPOOL row of the
// positioned receipt `registered`, in the caller's transaction.
void RecordPlainReceipt(db::Database& db, const std::string& registered, const std::string& plainName,
                        const std::vector<std::string>& lines);

// Removes the record once the receipt's files are in place. Never fails: a
// record that stays only has the next run write the same files again.
void ForgetPlainReceipt(db::Database& db, const std::string& registered);

// Writes the plain receipt `plainName` into gRutaRpt from `lines`, through
// the report folder's pending folder; put in place only when `keep` and
// written whole. A failure is noted in `files`; `bytes` gets what was
// written.
files::FileFate WritePlainReceipt(const std::string& plainName, const std::vector<std::string>& lines, bool keep,
                               std::vector<core::FileOutcome>& files, std::string& bytes);

// Writes the text file of the plain receipt `plainName` (`plain`, of the
// `bytes` this run wrote) and its copy into TMP. Each file that did not end
// as it should is added to `files`; without the plain receipt in place the
// two are named as not made when `nameMissing`, and an earlier run's text
// files stay as they were. Returns whether both are in place.
bool WriteTextFiles(const std::string& plainName, const files::FileFate& plain, const std::string& bytes,
                    const TmpFolder& tmp, bool nameMissing, std::vector<core::FileOutcome>& files);

// Writes the files of every registered receipt whose record stayed (its
// run died before its files were in place), and forgets those whose files
// are now all in place. Says what could not be written, naming the
// receipt; raises when the records cannot be read.
void WriteLeftPlainReceipts(const TmpFolder& tmp);

}  // namespace receipt
