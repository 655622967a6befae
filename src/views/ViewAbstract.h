// ViewAbstract.h: the base of the overlay views: a full-screen light page with a square panel and a close button.
#pragma once

#include <string>

#include "platform/core/Events.h"
#include "platform/draw/Layer.h"

namespace views {

class ViewAbstract : public platform::LayerColor {
public:
    ~ViewAbstract() override = default;
    // Covers the window, claims every touch and lays out the panel; false when the layer cannot be made.
    bool init() override;
    // Called when a touch the view claimed ends; subclasses with buttons of their own react here.
    virtual void buttonsDelegate(platform::Touch* touch, platform::EventTouch* event);

    // Called when a touch begins: closes the view when the touch is on the close button.
    void backDelegate(platform::Touch* touch, platform::EventTouch* event);
    // Builds the panel "overlayGrid" and its close button.
    void viewLayout();
    // Leaves the screen and hands touch back to the game screen with "enableTouch".
    void removeMe();

protected:
    // The name of the node a tap at the touch's location reaches, empty when there is none.
    std::string nodeNameAt(const platform::Touch& touch) const;
    // The node a tap at the touch's location reaches, or null.
    platform::Node* nodeAt(const platform::Touch& touch) const;

    platform::LayerColor* panel = nullptr;
};

}  // namespace views
