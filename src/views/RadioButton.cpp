// RadioButton.cpp: group membership and clearing of the other marks.
#include "views/RadioButton.h"

namespace views {

std::shared_ptr<RadioButton> RadioButton::createWithGraphics(const std::string& unselectedImage,
                                                             const std::string& selectedImage) {
    // A failed init gives null, and the half-made button is freed when `button` goes out of scope.
    auto button = std::make_shared<RadioButton>();
    if (!button->init(unselectedImage, selectedImage)) return nullptr;
    return button;
}

bool RadioButton::init(const std::string& unselectedImage, const std::string& selectedImage) {
    if (!CheckBox::init(unselectedImage, selectedImage)) return false;
    setSelected(false);
    return true;
}

void RadioButton::setAlternate(const std::vector<platform::CheckBox*>& others) {
    // Appends to the list, so a second call adds to the group instead of replacing it.
    alternates.insert(alternates.end(), others.begin(), others.end());
}

void RadioButton::uncheckAll() {
    // Follows the stored pointers unchecked, so the other buttons must still exist.
    for (platform::CheckBox* other : alternates) other->setSelected(false);
}

}  // namespace views
