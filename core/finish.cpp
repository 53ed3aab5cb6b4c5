/*
 * Ends the program only once: the first call marks it finished, stores `code` and calls onFinish
 * if set.
 */
#include "core/finish.h"

#include "core/app_state.h"

namespace core {

void Finish(int code) {
    AppState& a = app();
    if (a.finished) return;
    a.finished = true;
    a.exitCode = code;
    if (a.onFinish) a.onFinish(code);
}

}  // namespace core
