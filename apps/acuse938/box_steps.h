#pragma once

// What the receipt program and its message-box program agree on: the box
// program writes one byte on this descriptor for each step it reaches, in
// this order, and the receipt program gives each step a deadline.
namespace acuse938 {

constexpr int kStepsDescriptor = 3;

enum class BoxStep : char {
    Started = 's',    // the program runs (its libraries are loaded)
    Answered = 'a',   // the X display answered a connection
    Connected = 'c',  // Qt opened its own connection: the box is on its way
};

// The box program's exit status when the display counts as none.
constexpr int kNoDisplayStatus = 3;

}  // namespace acuse938
