/*
 * Turns two environment variables into a step hook that stops or kills the process at a chosen
 * occurrence of a report step. Each variable is parsed into a step and a positive count. The
 * returned lambda keeps a tally for each step and raises the signal when a tally reaches its
 * count.
 */
#include "tests/support/report_step_signal.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace kill_harness {

namespace {

struct StepName {
    core::ReportStep step;
    std::string_view name;
};
constexpr std::array kStepNames{StepName{core::ReportStep::Committing, "committing"},
                                StepName{core::ReportStep::Committed, "committed"},
                                StepName{core::ReportStep::Moved, "moved"},
                                StepName{core::ReportStep::TraceRead, "traceread"}};

struct Point {
    core::ReportStep step;
    int count;
};

// The point a variable names; nothing when it is not set. A value that
// names no step ends the program.
std::optional<Point> pointFrom(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable and an empty one both mean no point.
    if (!value || !*value) return std::nullopt;
    const std::string_view text = value;
    const std::size_t colon = text.find(':');
    for (const StepName& s : kStepNames) {
        // Needs a colon and an exact step name before it: "moved:2" gives Moved with count 2,
        // while "moved" or "move:2" matches no entry.
        if (text.substr(0, colon) != s.name || colon == std::string_view::npos) continue;
        const int count = std::atoi(std::string(text.substr(colon + 1)).c_str());
        // A zero, negative or non-numeric count (atoi gives 0) skips the entry, so the program
        // ends below.
        if (count > 0) return Point{s.step, count};
    }
    std::fprintf(stderr, "%s names no step: %s\n", variable, value);
    std::_Exit(2);
}

}  // namespace

std::string stepPoint(core::ReportStep step, int count) {
    for (const StepName& s : kStepNames)
        if (s.step == step) return std::string(s.name) + ":" + std::to_string(count);
    return "";
}

core::ReportStepHook StepSignalsFromEnvironment() {
    const std::optional<Point> kill = pointFrom(kKillAtStep);
    const std::optional<Point> pause = pointFrom(kPauseAtStep);
    if (!kill && !pause) return {};
    // Copies of the hook (one per registration) share the counts.
    auto heard = std::make_shared<std::array<int, kStepNames.size()>>();
    return [kill, pause, heard](core::ReportStep step, const std::string&) {
        std::size_t i = 0;
        while (i + 1 < kStepNames.size() && kStepNames[i].step != step) ++i;
        const int count = ++(*heard)[i];
        // Pause is checked before kill, so when both name the same occurrence the child stops
        // first and dies once it is continued.
        if (pause && pause->step == step && pause->count == count) raise(SIGSTOP);
        if (kill && kill->step == step && kill->count == count) raise(SIGKILL);
    };
}

}  // namespace kill_harness
