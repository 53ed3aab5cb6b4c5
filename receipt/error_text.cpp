/*
 * Turns failures into message text for the receipt run. NotWritten builds errorLine's wording from
 * any exception, adds whose folder kept the file, names a differing path, and hands the text to
 * core::OutcomeOf.
 */
#include "receipt/error_text.h"

#include "platform/files/file_fate.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/file_words.h"

namespace receipt {

std::string errorLine(const vb::RuntimeError& error) {
    return "Error " + std::to_string(error.number) + ": " + vb::DescribeError(error);
}

core::FileOutcome NotWritten(const std::exception& failure, const std::string& file) {
    std::string text = "Error " + std::to_string(vb::ErrorNumber(failure)) + ": " + vb::DescribeError(failure);
    // Whose file a sticky folder kept from this user: the one to ask.
    if (const auto* fated = dynamic_cast<const files::FileFateError*>(&failure);
        fated && fated->fate.keptByOwner())
        text += " (" + files::KeptText(fated->fate) + ")";
    const auto* error = dynamic_cast<const files::FileError*>(&failure);
    // A fate error's path is not repeated, since its fate already tells where the file waited.
    if (error && !error->path.empty() && !dynamic_cast<const files::FileFateError*>(&failure)) {
        std::string named = error->path;
        // A trailing slash is dropped, so "rpt/" is compared as "rpt"; a lone "/" is kept.
        if (named.size() > 1 && named.back() == '/') named.pop_back();
        if (named != file) text += ": " + named;
    }
    return core::OutcomeOf(failure, file, std::move(text));
}

}  // namespace receipt
