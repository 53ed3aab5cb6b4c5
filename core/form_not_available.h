#pragma once

namespace core {

// Tells the user that the form a command opens is not part of this build
// (its factory was never registered); nothing else happens.
void FormNotAvailable();

}  // namespace core
