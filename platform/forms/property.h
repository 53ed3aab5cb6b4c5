#pragma once
#include <utility>

namespace forms {

// The first half of every property setter: assigns `value` to the member
// only when it differs and says whether it did, so that nothing is
// notified or fired for a value that is already there.
template <class T, class V>
bool assignChanged(T& member, V&& value) {
    if (member == value) return false;
    member = std::forward<V>(value);
    return true;
}

}  // namespace forms
