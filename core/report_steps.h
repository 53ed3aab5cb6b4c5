#pragma once
#include <functional>
#include <string>

namespace core {

// The steps of keeping a registered report, as its registration takes them:
// right before its row is committed, right after, and after each of its
// files is moved out of its pending folder (named by where it landed); and
// the receipt's trace reached by a second name, read and not yet replaced.
enum class ReportStep { Committing, Committed, Moved, TraceRead };

// Hears each step; a test stops the program there. Empty in the programs.
using ReportStepHook = std::function<void(ReportStep step, const std::string& file)>;

}  // namespace core
