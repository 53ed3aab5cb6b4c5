#include "platform/forms/label.h"

namespace forms {

Label::Label(Form& form, std::string name) : Control(form, ControlKind::Label, std::move(name)) {}
Label::Label(Control& container, std::string name)
    : Control(container, ControlKind::Label, std::move(name)) {}
Label::Label(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::Label, std::move(name)) {}

void Label::setCaption(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    notify(Property::Caption);
}

void Label::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    notify(Property::Alignment);
}

void Label::setBackStyle(int v) {
    backStyle_ = v;
    notify(Property::Style);
}

void Label::setBorderStyle(int v) {
    borderStyle_ = v;
    notify(Property::BorderStyle);
}

}  // namespace forms
