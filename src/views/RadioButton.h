// RadioButton.h: a check box in a group of which at most one is marked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/CheckBox.h"

namespace views {

class RadioButton : public platform::CheckBox {
public:
    // A new, unmarked button, or null when it cannot be made.
    static std::shared_ptr<RadioButton> createWithGraphics(const std::string& unselectedImage,
                                                           const std::string& selectedImage);
    ~RadioButton() override = default;
    std::string className() const override { return "RadioButton"; }
    using CheckBox::init;
    // Shows `unselectedImage`, with `selectedImage` over it while marked; starts unmarked.
    virtual bool init(const std::string& unselectedImage, const std::string& selectedImage);

    // Makes the other members of the group its alternates, in the order given.
    void setAlternate(const std::vector<platform::CheckBox*>& others);
    // Clears the marks of the alternates, without reports; this button keeps its own.
    void uncheckAll();

private:
    // The panel owns the buttons; these only point at them.
    std::vector<platform::CheckBox*> alternates;
};

}  // namespace views
