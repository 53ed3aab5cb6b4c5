#pragma once
#include <chrono>
#include <string>

#include "apps/acuse938/box_steps.h"

namespace acuse938 {

struct StepDeadline {
    BoxStep step;
    std::chrono::milliseconds limit;  // from the step before, or from the start
};

// The box program's steps in order. Its libraries may take a while to load
// from a cold disk; a display that answers at all does so at once, and Qt's
// own connection to it comes right after.
inline constexpr StepDeadline kStepDeadlines[] = {
    {BoxStep::Started, std::chrono::seconds(15)},
    {BoxStep::Answered, std::chrono::seconds(2)},
    {BoxStep::Connected, std::chrono::seconds(5)},
};

// Shows a message box through the box program at `program` and waits until
// the user closes it. False when no box could be shown: the program cannot
// be started, the display does not answer in time, or Qt cannot open it;
// the box program is then ended and waited for. The lock and the exit
// status of the caller are never the box program's to touch.
bool ShowBoxThrough(const std::string& program, const std::string& title, const std::string& prompt,
                    int style);

}  // namespace acuse938
