#pragma once

namespace core {

// Thrown where the program must end at once (a failed start-up check, a
// database that cannot be opened). The entry point catches it and exits
// with `code`; tests catch it to see that the program would have ended.
struct EndProgram {
    int code = 1;
};

}  // namespace core
