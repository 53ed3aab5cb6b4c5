#pragma once
#include <exception>
#include <string>
#include <vector>

#include "platform/files/file_fate.h"

namespace core {

// A file of a run that did not end as it should, and what became of it: the
// one record from which every program tells the user a file's fate.
struct FileOutcome {
    // Where the file was written and waits or was lost: its name in a
    // pending folder; "" for a file written straight for its target.
    std::string waiting;
    // Where it should be.
    std::string target;
    files::FileFate fate;
    // Why, as the user reads it; "" to word the fate's errno.
    std::string reason;
    // The language's number of the failure where no errno tells it; else 0.
    int numbered = 0;
    // The name it was put in place under when `target` was taken; "" when
    // it took its own.
    std::string placedAs = {};

    // The language's number of its failure.
    int number() const { return numbered ? numbered : vb::SystemErrorNumber(fate.error); }
};

// The outcome of a file `target` whose writing or placing raised `failure`:
// a files::FileFateError's own fate (its path is where the file waited, when
// that is not the target), anything else Lost by it. `reason` words it.
FileOutcome OutcomeOf(const std::exception& failure, const std::string& target, std::string reason);

// The one wording of a file's fate for the user: a sentence that names the
// file, where it should be and what became of it.
std::string FateText(const FileOutcome& file);

// A message: `heading`, then each file's fate on a line of its own.
std::string FatesMessage(const std::string& heading, const std::vector<FileOutcome>& files);

}  // namespace core
