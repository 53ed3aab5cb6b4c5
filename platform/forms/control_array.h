#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/handler.h"
#include "platform/forms/tab_control.h"
#include "platform/vb/runtime_error.h"

namespace forms {

class Form;
class TabControl;

// Controls sharing one name and one set of handlers, told apart by Index.
// Indexes are the system's own (box numbers 100..806): gaps are allowed.
// Handlers set on the array receive the element's index first; each
// element's own slots are wired to them when it is added.
template <class T>
class ControlArray {
public:
    ControlArray(Form& form, std::string name) : form_(form), name_(std::move(name)) {
        form_.registerArray(name_, [this](int index, Control* container, int tab) -> Control& {
            if (!container) return add(index);
            if (tab >= 0 && container->kind() == ControlKind::TabControl)
                return add(index, static_cast<TabControl&>(*container), tab);
            return add(index, *container);
        });
    }
    ~ControlArray() { form_.unregisterArray(name_); }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const std::string& name() const { return name_; }

    // Creates element `index` on the form, in a container, or on a tab.
    // Adding an index twice is error 360 (object already loaded).
    T& add(int index) { return adopt(index, std::make_unique<T>(form_, name_)); }
    T& add(int index, Control& container) {
        return adopt(index, std::make_unique<T>(container, name_));
    }
    T& add(int index, TabControl& tabs, int tab) {
        return adopt(index, std::make_unique<T>(tabs, tab, name_));
    }
    // Unloads element `index` (nothing when there is none).
    void remove(int index) { items_.erase(index); }

    bool exists(int index) const { return items_.count(index) != 0; }
    // Error 340 (element does not exist) for a gap.
    T& operator[](int index) { return *find(index); }
    const T& operator[](int index) const { return *find(index); }
    std::size_t count() const { return items_.size(); }
    int lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<int> indices() const {
        std::vector<int> out;
        for (const auto& [i, p] : items_) out.push_back(i);
        return out;
    }
    // Visits the elements in index order.
    template <class F>
    void forEach(F&& f) {
        for (auto& [i, p] : items_) f(i, *p);
    }

    // Events of the elements, with the element's index.
    std::function<void(int index)> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int index, int& keyAscii)> KeyPress;
    std::function<void(int index, int& keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(int index, int button, int shift, double x, double y)> MouseDown, MouseUp,
        MouseMove;
    // Scroll bars only.
    std::function<void(int index)> Scroll;

private:
    T* find(int index) const {
        auto it = items_.find(index);
        if (it == items_.end())
            throw vb::RuntimeError::naming(340, std::to_string(index));
        return it->second.get();
    }

    T& adopt(int index, std::unique_ptr<T> item) {
        if (exists(index)) throw vb::RuntimeError(360);
        T& c = *item;
        c.setIndex(index);
        wire(c, index);
        items_.emplace(index, std::move(item));
        form_.announceControl(c);
        return c;
    }

    void wire(T& c, int i) {
        c.Click = [this, i] { callHandler(Click, i); };
        c.DblClick = [this, i] { callHandler(DblClick, i); };
        c.Change = [this, i] { callHandler(Change, i); };
        c.GotFocus = [this, i] { callHandler(GotFocus, i); };
        c.LostFocus = [this, i] { callHandler(LostFocus, i); };
        c.KeyPress = [this, i](int& k) { callHandler(KeyPress, i, k); };
        c.KeyDown = [this, i](int& k, int s) { callHandler(KeyDown, i, k, s); };
        c.KeyUp = [this, i](int& k, int s) { callHandler(KeyUp, i, k, s); };
        c.MouseDown = [this, i](int b, int s, double x, double y) {
            callHandler(MouseDown, i, b, s, x, y);
        };
        c.MouseUp = [this, i](int b, int s, double x, double y) {
            callHandler(MouseUp, i, b, s, x, y);
        };
        c.MouseMove = [this, i](int b, int s, double x, double y) {
            callHandler(MouseMove, i, b, s, x, y);
        };
        if constexpr (requires { c.Scroll; }) {
            c.Scroll = [this, i] { callHandler(Scroll, i); };
        }
    }

    Form& form_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace forms
