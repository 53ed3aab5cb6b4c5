#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// Pictures for toolbars, by 1-based index or by key. Never shown itself.
class ImageList : public Control {
public:
    ImageList(Form& form, std::string name);
    ImageList(Control& container, std::string name);

    struct Picture {
        std::string key;
        std::string file;   // a picture file or a resource name of the program
    };
    // Adds a picture at the end; returns its index (1-based).
    int add(const std::string& file, const std::string& key = "");
    int count() const { return static_cast<int>(pictures_.size()); }
    // RuntimeError 35600 (index out of bounds) outside 1..count.
    const Picture& picture(int index) const;
    // 0 when no picture has the key.
    int indexOf(const std::string& key) const;
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    void setImageSize(int width, int height);

    bool acceptsFocus() const override { return false; }

private:
    std::vector<Picture> pictures_;
    int imageWidth_ = 16, imageHeight_ = 16;
};

}  // namespace forms
