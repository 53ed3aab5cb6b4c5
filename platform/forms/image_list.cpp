/*
 * ImageList keeps its pictures in a vector but numbers them from 1. add appends a picture and
 * returns the new count as its index, and picture and indexOf convert between the two numberings.
 * A change to the list or to the image size is reported as Items.
 */
#include "platform/forms/image_list.h"

#include "platform/vb/runtime_error.h"

namespace forms {

ImageList::ImageList(Form& form, std::string name)
    : Control(form, ControlKind::ImageList, std::move(name)) {
    setVisible(false);
}
ImageList::ImageList(Control& container, std::string name)
    : Control(container, ControlKind::ImageList, std::move(name)) {
    setVisible(false);
}

int ImageList::add(const std::string& file, const std::string& key) {
    // Duplicate keys are stored as given; indexOf finds only the first of them.
    pictures_.push_back({key, file});
    notify(Property::Items);
    return count();
}

const ImageList::Picture& ImageList::picture(int index) const {
    if (index < 1 || index > count()) throw vb::RuntimeError(35600);
    return pictures_[static_cast<std::size_t>(index - 1)];
}

int ImageList::indexOf(const std::string& key) const {
    // An empty key never matches, so pictures added without a key can only be reached by index.
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (!key.empty() && pictures_[i].key == key) return static_cast<int>(i) + 1;
    return 0;
}

void ImageList::setImageSize(int width, int height) {
    imageWidth_ = width;
    imageHeight_ = height;
    notify(Property::Items);
}

}  // namespace forms
