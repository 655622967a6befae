// CheckBox.h: a two-image toggle. A completed tap inside it toggles the state and reports the
// sender and the new state; setting the state from code reports nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Node.h"

namespace platform {

class Sprite;
class EventListenerTouchOneByOne;

class CheckBox : public Node {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Node* sender, EventType state)>;

    static std::shared_ptr<CheckBox> create(const std::string& backgroundImage, const std::string& crossImage);
    CheckBox();
    ~CheckBox() override;
    const char* kind() const override { return "CheckBox"; }
    using Node::init;
    // Loads both images (misses are logged) and hooks up the touch listener.
    bool init(const std::string& backgroundImage, const std::string& crossImage);
    bool isSelected() const { return selected_; }
    void setSelected(bool s);
    void addEventListener(Callback cb) { callback_ = std::move(cb); }
    const std::string& backgroundImage() const { return backgroundName_; }
    const std::string& crossImage() const { return crossName_; }
    void onEnter() override;

private:
    bool hit(Vec2 world) const;
    std::shared_ptr<Sprite> background_;
    std::shared_ptr<Sprite> cross_;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    std::string backgroundName_, crossName_;
    bool selected_ = false;
    Callback callback_;
};

}  // namespace platform
