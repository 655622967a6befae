// GUILayerKeys.cpp: desktop keyboard shortcuts, routed through the same paths as taps.
#include "names/EventNames.h"
#include "names/NodeNames.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "screen/GUILayer.h"
#include "views/ViewAbstract.h"

namespace screen {

namespace {
// The HUD button a key stands for, or "" for none.
std::string buttonForKey(const std::string& key, bool ctrl) {
    if (key == "N") return names::node::kNewButton;
    if (key == "U" || (ctrl && key == "Z")) return names::node::kUndoButton;
    if (key == "H" || key == "F1") return names::node::kHelpButton;
    if (key == "S") return names::node::kSettingsButton;
    if (key == "R") return names::node::kScoreButton;
    return "";
}
}  // namespace

views::ViewAbstract* GUILayer::openView() const {
    const auto children = sortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* view = dynamic_cast<views::ViewAbstract*>(*it)) return view;
    }
    return nullptr;
}

void GUILayer::onKey(const std::string& keyName, bool ctrl) {
    if (keyName == "F11") {
        // The window, not the game: it works whatever is open.
        auto& backend = platform::engine().backend();
        backend.setFullscreen(!backend.isFullscreen());
        return;
    }
    // An open view takes every touch, so it takes every key too; Escape is its close button.
    if (openView()) {
        if (keyName == "Escape") closeTopView();
        return;
    }
    if (endPanel) {
        // The end panel's own new-game button.
        if (keyName == "N" || keyName == "Return")
            platform::engine().events().dispatchCustomEvent(names::event::kNewGame);
        return;
    }
    if (!touchListener) return;
    const std::string button = buttonForKey(keyName, ctrl);
    if (!button.empty()) dispatcher(button);
}

}  // namespace screen
