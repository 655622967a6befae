// SettingsView.h: the overlay page of switches (music, effects, fewer ads, hints) and the skin choice.
#pragma once

#include <memory>

#include "platform/draw/CheckBox.h"
#include "views/ViewAbstract.h"

namespace views {

class SettingsView : public ViewAbstract {
public:
    using State = platform::CheckBox::EventType;

    // A page showing the stored choices, or null when it cannot be made.
    static std::shared_ptr<SettingsView> create();
    ~SettingsView() override = default;
    bool init() override;
    // The controls handle their own taps, so ended touches do nothing here.
    void buttonsDelegate(platform::Touch* touch, platform::EventTouch* event) override;
    std::string className() const override { return "SettingsView"; }

    // Builds the rows, the note and the skin buttons from the stored values; stores nothing.
    void setup();
    // A new, unplaced on/off switch.
    std::shared_ptr<platform::CheckBox> makeToggle();

    // Each stores what a tap on its control has just chosen.
    void musicSet(platform::Node* sender, State state);
    void fxSet(platform::Node* sender, State state);
    void adsSet(platform::Node* sender, State state);
    void hintsSet(platform::Node* sender, State state);
    // Stores the skin named by the sender, whatever the state, and clears the other marks.
    void skinSet(platform::Node* sender, State state);

private:
    void addSwitchRows(float w, float h);
    void addSkinButtons(float w, float h);
};

}  // namespace views
