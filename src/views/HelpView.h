// HelpView.h: the overlay page that explains the rules.
#pragma once

#include <memory>

#include "views/ViewAbstract.h"

namespace views {

class HelpView : public ViewAbstract {
public:
    // A laid-out help page, or null when it cannot be made.
    static std::shared_ptr<HelpView> create();
    ~HelpView() override = default;
    bool init() override;
    // The close button is the only way out, so ended touches do nothing.
    void buttonsDelegate(platform::Touch* touch, platform::EventTouch* event) override;
    std::string className() const override { return "HelpView"; }

    // Puts the title, the two rules texts and the picture on the panel.
    void setup();
};

}  // namespace views
