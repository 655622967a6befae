// Events.h: custom events and touch input. Listeners bound to a node follow its scene-graph
// priority (front-most first), skip while the node is paused or off-scene, and go with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

class Node;

class EventCustom {
public:
    EventCustom(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

// One finger (or the mouse). Locations are in world (design) coordinates.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getPreviousLocation() const { return previous_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// Handed to touch handlers; it names the phase.
class EventTouch {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Phase p) : phase_(p) {}
    Phase getPhase() const { return phase_; }

private:
    Phase phase_;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    Node* owner_ = nullptr;
    bool registered_ = false;
    uint64_t order_ = 0;
};

class EventListenerCustom : public EventListener {
public:
    static std::shared_ptr<EventListenerCustom> create(std::string name, std::function<void(EventCustom*)> cb);
    EventListenerCustom(std::string name, std::function<void(EventCustom*)> cb)
        : callback_(std::move(cb)), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    std::function<void(EventCustom*)> callback_;

private:
    std::string name_;
};

// Offered one touch at a time; a listener that returns true from onTouchBegan claims the
// touch and, when swallowing, keeps it from every listener behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create();
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    std::function<bool(Touch*, EventTouch*)> onTouchBegan;
    std::function<void(Touch*, EventTouch*)> onTouchMoved;
    std::function<void(Touch*, EventTouch*)> onTouchEnded;
    std::function<void(Touch*, EventTouch*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class EventDispatcher {
public:
    // Binds the listener to `owner` (scene-graph priority); it is removed when the owner is
    // cleaned up. A null owner makes a fixed listener, kept until removed.
    void addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& l, Node* owner);
    void addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& l);
    // A custom listener bound to `owner` (null: fixed).
    std::shared_ptr<EventListenerCustom> addCustomEventListener(const std::string& name,
                                                                std::function<void(EventCustom*)> cb,
                                                                Node* owner = nullptr);
    void removeEventListener(const std::shared_ptr<EventListener>& l);
    void removeEventListener(EventListener* l);
    void removeEventListenersForTarget(Node* owner);
    // Synchronous: every listener has run when this returns.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Touch input, in world coordinates; the scene walk decides front-most first.
    void touchBegan(int id, Vec2 world, Node* scene);
    void touchMoved(int id, Vec2 world);
    void touchEnded(int id, Vec2 world);
    void touchCancelled(int id, Vec2 world);
    // Listener count, for tests.
    size_t listenerCount() const { return listeners_.size(); }

    // Observer of every custom event, for the trace lines.
    std::function<void(const std::string&)> onCustomEvent;

private:
    struct Claim {
        int id;
        std::unique_ptr<Touch> touch;
        std::vector<std::shared_ptr<EventListenerTouchOneByOne>> claimers;
    };
    bool live(const EventListener& l) const;
    void finish(int id, Vec2 world, EventTouch::Phase phase);
    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::vector<Claim> claims_;
    uint64_t nextOrder_ = 1;
};

}  // namespace platform
