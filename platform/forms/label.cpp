/*
 * Label's constructors pass the kind and name through to Control. Each setter hands its field, the
 * new value and the Property to report to setProperty; the back style is reported as
 * Property::Style.
 */
#include "platform/forms/label.h"

namespace forms {

Label::Label(Form& form, std::string name) : Control(form, ControlKind::Label, std::move(name)) {}
Label::Label(Control& container, std::string name)
    : Control(container, ControlKind::Label, std::move(name)) {}
Label::Label(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::Label, std::move(name)) {}

void Label::setCaption(const std::string& s) { setProperty(caption_, s, Property::Caption); }

void Label::setAlignment(Alignment a) { setProperty(alignment_, a, Property::Alignment); }

void Label::setBackStyle(int v) { setProperty(backStyle_, v, Property::Style); }

void Label::setBorderStyle(int v) { setProperty(borderStyle_, v, Property::BorderStyle); }

}  // namespace forms
