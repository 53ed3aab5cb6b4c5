/*
 * Implements Frame and Image as small Control subclasses. Each constructor passes the control's
 * kind to Control and places it on a form, in a container, or on a tab of a tab control, and the
 * setters notify the change through Control.
 */
#include "platform/forms/frame.h"

namespace forms {

Frame::Frame(Form& form, std::string name) : Control(form, ControlKind::Frame, std::move(name)) {}
Frame::Frame(Control& container, std::string name)
    : Control(container, ControlKind::Frame, std::move(name)) {}
Frame::Frame(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::Frame, std::move(name)) {}

void Frame::setCaption(const std::string& s) { setProperty(caption_, s, Property::Caption); }

void Frame::setBorderStyle(int v) { setProperty(borderStyle_, v, Property::BorderStyle); }

Image::Image(Form& form, std::string name) : Control(form, ControlKind::Image, std::move(name)) {}
Image::Image(Control& container, std::string name)
    : Control(container, ControlKind::Image, std::move(name)) {}
Image::Image(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::Image, std::move(name)) {}

void Image::setPicture(const std::string& s) {
    // Unlike the setProperty setters, the picture is notified on every call, even when the name is
    // unchanged.
    picture_ = s;
    notify(Property::Picture);
}

// Stretch is reported as a Style change.
void Image::setStretch(bool v) { setProperty(stretch_, v, Property::Style); }

void Image::setBorderStyle(int v) { setProperty(borderStyle_, v, Property::BorderStyle); }

}  // namespace forms
