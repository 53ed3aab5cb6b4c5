#pragma once
#include <utility>

namespace forms {

// Runs an event handler through a copy of its slot, so that the handler may
// reassign its own slot (or destroy what holds it) while it runs. An empty
// slot does nothing.
template <class F, class... A>
void callHandler(const F& slot, A&&... args) {
    if (slot) {
        F f = slot;
        f(std::forward<A>(args)...);
    }
}

}  // namespace forms
