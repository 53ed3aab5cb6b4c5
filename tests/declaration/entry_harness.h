#pragma once
// The box array with its change routing and key handling, wired as the
// form wires them, on the box harness: the assistants are scripted (a total
// and, optionally, rows they store before closing).
#include <functional>
#include <string>
#include <vector>

#include "box_harness.h"
#include "core/form_contracts.h"
#include "declaration/box_keys.h"
#include "declaration/box_change_handler.h"

namespace boxtest {

struct AssistantCall {
    core::Assistant which;
    std::string ruc;
    int action;
    std::string box481, box483;
};

class EntryHarness : public Harness {
public:
    explicit EntryHarness(declaration::FormVariant variant);

    forms::TextBox& box(int n) { return boxes(n); }
    // The box that has the focus now, -1 for none or another control.
    int focused() const;

    declaration::BoxKeys keys{boxes, ctx};
    declaration::BoxChangeHandler changeHandler{boxes, calc, keys, ctx};

    // What the next assistant does before it closes, and the total it hands back.
    std::function<void()> assistantStores;
    double assistantTotal = 0;
    std::vector<AssistantCall> assistantCalls;
};

}  // namespace boxtest
