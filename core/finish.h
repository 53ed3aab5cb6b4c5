#pragma once

namespace core {

// Ends the program (the original's End): the running event returns and the
// event loop stops with `code`; nothing is closed or released first. A
// second call changes nothing.
void Finish(int code = 0);

}  // namespace core
