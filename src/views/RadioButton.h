// RadioButton.h: a check box in a group of four of which at most one is marked.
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
    // Shows `unselectedImage`, with `selectedImage` over it while marked; starts unmarked.
    virtual bool init(const std::string& unselectedImage, const std::string& selectedImage);

    // Makes the three other members of the group its alternates, in the order given.
    void setAlternate(platform::CheckBox* first, platform::CheckBox* second, platform::CheckBox* third);
    // Clears the marks of the alternates, without reports; this button keeps its own.
    void uncheckAll();

private:
    void unpackshit(platform::CheckBox* first, platform::CheckBox* second, platform::CheckBox* third);

    // The panel owns the buttons; these only point at them.
    std::vector<platform::CheckBox*> alternates;
};

}  // namespace views
