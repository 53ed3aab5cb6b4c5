/*
 * Builds a drawable container under a form, a container or a tab, and reports its drawing, its
 * picture and its settings to observers under their properties.
 */
#include "platform/forms/picture_box.h"

namespace forms {

PictureBox::PictureBox(Form& form, std::string name)
    : Control(form, ControlKind::PictureBox, std::move(name)) {
    // Every constructor hooks the display list's change callback to Property::Picture, so drawing
    // calls on surface() reach observers without passing through the box.
    drawing_.onChanged = [this] { notify(Property::Picture); };
}
PictureBox::PictureBox(Control& container, std::string name)
    : Control(container, ControlKind::PictureBox, std::move(name)) {
    drawing_.onChanged = [this] { notify(Property::Picture); };
}
PictureBox::PictureBox(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::PictureBox, std::move(name)) {
    drawing_.onChanged = [this] { notify(Property::Picture); };
}

void PictureBox::setAutoRedraw(bool v) { setProperty(autoRedraw_, v, Property::AutoRedraw); }

void PictureBox::setBorderStyle(int v) { setProperty(borderStyle_, v, Property::BorderStyle); }

void PictureBox::setPicture(const std::string& s) {
    picture_ = s;
    notify(Property::Picture);
}

void PictureBox::cls() { drawing_.clear(); }

}  // namespace forms
