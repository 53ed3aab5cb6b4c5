#pragma once
// The step hook of the kill harnesses' child programs: read from their
// environment, it stops or kills the child at a chosen step of keeping its
// reports (core/report_steps.h), so that a harness catches a run exactly
// there rather than by timing.
//   REPORT_STEP_KILL=moved:2     SIGKILL on the second file moved
//   REPORT_STEP_PAUSE=committed:1  SIGSTOP on the first commit; the harness
//                                  then continues or kills the child
// A step is "committing", "committed", "moved" or "traceread" (the
// receipt's trace reached by a second name, read and not yet replaced); the
// count runs over the whole run, so "moved:3" is the second print's first
// file.
#include <string>

#include "core/report_steps.h"

namespace kill_harness {

inline constexpr const char* kKillAtStep = "REPORT_STEP_KILL";
inline constexpr const char* kPauseAtStep = "REPORT_STEP_PAUSE";

// "committed:1" for the first Committed heard.
std::string stepPoint(core::ReportStep step, int count);

// The hook the child sets on AppState::reportSteps; empty when neither
// variable is set. A variable that names no step ends the child (status 2),
// so that a harness never waits for a step nobody listens for.
core::ReportStepHook StepSignalsFromEnvironment();

}  // namespace kill_harness
