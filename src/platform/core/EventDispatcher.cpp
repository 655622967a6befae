// EventDispatcher.cpp: custom events and one-by-one touches. Every dispatch runs over a snapshot
// and re-checks registration before each call, so listeners may come and go from a handler.
#include <algorithm>
#include <unordered_map>

#include "platform/core/Events.h"
#include "platform/core/Node.h"

namespace platform {

std::shared_ptr<EventListenerCustom> EventListenerCustom::create(std::string name,
                                                                 std::function<void(EventCustom*)> cb) {
    return std::make_shared<EventListenerCustom>(std::move(name), std::move(cb));
}

std::shared_ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return std::make_shared<EventListenerTouchOneByOne>();
}

namespace {
// A strong reference to the owner for the length of one handler call, so a handler that takes its
// own node out of the scene can't destroy it halfway through. It is null for a fixed listener, and
// also when no shared_ptr holds the node.
std::shared_ptr<Node> keepAlive(Node* owner) {
    return owner ? owner->weak_from_this().lock() : nullptr;
}

// One hidden ancestor is enough to hide the node, so the walk goes up to the root. A null node
// would count as shown; callers test the owner first.
bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Draw position of every node under `node`: later drawn is more to the front.
void drawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // The split below relies on this list being ascending by z-order: children below zero are
    // drawn before their parent, the others after it.
    const std::vector<Node*> sorted = node->sortedChildren();
    size_t i = 0;
    for (; i < sorted.size() && sorted[i]->getLocalZOrder() < 0; ++i) drawOrder(sorted[i], order);
    // The map's size serves as the running counter. With children at z -1, 0 and 2, none having
    // children of their own, the first gets 0, the parent 1, and the others 2 and 3.
    order.emplace(node, order.size());
    for (; i < sorted.size(); ++i) drawOrder(sorted[i], order);
}
}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& l, Node* owner) {
    // A listener that is already registered keeps its first owner and place. To bind it to another
    // node, remove it first.
    if (!l || l->registered_) return;
    l->owner_ = owner;
    l->registered_ = true;
    // Taken anew at each registration, so a listener that is removed and added again goes behind
    // its equals.
    l->order_ = nextOrder_++;
    listeners_.push_back(l);
}

void EventDispatcher::addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& l) {
    // There is no separate list for fixed listeners: a null owner is what marks them.
    addEventListenerWithSceneGraphPriority(l, nullptr);
}

std::shared_ptr<EventListenerCustom> EventDispatcher::addCustomEventListener(const std::string& name,
                                                                             std::function<void(EventCustom*)> cb,
                                                                             Node* owner) {
    auto listener = EventListenerCustom::create(name, std::move(cb));
    addEventListenerWithSceneGraphPriority(listener, owner);
    // The dispatcher holds its own reference, so a caller may drop this one unless it wants to
    // remove the listener later.
    return listener;
}

void EventDispatcher::removeEventListener(const std::shared_ptr<EventListener>& l) {
    removeEventListener(l.get());
}

// The pointer is only compared, so one that isn't registered simply matches nothing. Touch claims
// may still hold the listener after this; the cleared flag is what stops further calls to it.
void EventDispatcher::removeEventListener(EventListener* l) {
    if (!l) return;
    // Mark it first: the erase may drop the last reference to the listener.
    for (const auto& x : listeners_) {
        if (x.get() == l) x->registered_ = false;
    }
    std::erase_if(listeners_, [l](const std::shared_ptr<EventListener>& x) { return x.get() == l; });
}

void EventDispatcher::removeEventListenersForTarget(Node* owner) {
    // Null is the owner of every fixed listener, so without this test they would all be removed.
    if (!owner) return;
    std::erase_if(listeners_, [owner](const std::shared_ptr<EventListener>& x) {
        if (x->owner_ != owner) return false;
        x->registered_ = false;
        return true;
    });
}

// Registration has to be tested first. The owner is a raw pointer, so a node's listeners must be
// unregistered before it is destroyed, and after that it may not be followed.
bool EventDispatcher::live(const EventListener& l) const {
    if (!l.registered_) return false;
    return !l.owner_ || (l.owner_->isRunning() && !l.owner_->isPaused());
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The observer hears of the event before any listener does, and also when nobody listens.
    if (onCustomEvent) onCustomEvent(name);
    EventCustom event(name, userData);
    // Listeners run in order of registration, wherever their nodes are drawn. One added by a
    // handler first hears the next event.
    const std::vector<std::shared_ptr<EventListener>> snapshot = listeners_;
    for (const auto& l : snapshot) {
        auto* custom = dynamic_cast<EventListenerCustom*>(l.get());
        if (!custom || custom->getEventName() != name || !live(*custom) || !custom->callback_) continue;
        const std::shared_ptr<Node> keep = keepAlive(custom->owner_);
        custom->callback_(&event);
    }
}

void EventDispatcher::touchBegan(int id, Vec2 world, Node* scene) {
    std::unordered_map<const Node*, size_t> order;
    // Without a scene the map stays empty, so only fixed listeners can become candidates.
    if (scene) drawOrder(scene, order);

    struct Candidate {
        std::shared_ptr<EventListenerTouchOneByOne> listener;
        size_t depth;  // draw position; fixed listeners come after every node
        uint64_t order;
    };
    std::vector<Candidate> candidates;
    for (const auto& l : listeners_) {
        auto touch = std::dynamic_pointer_cast<EventListenerTouchOneByOne>(l);
        if (!touch || !live(*touch)) continue;
        if (!touch->owner_) {
            candidates.push_back({touch, 0, touch->order_});
            continue;
        }
        const auto at = order.find(touch->owner_);
        // An owner that isn't in the map is outside this scene and gets no touch from it.
        if (at == order.end() || !shownOnScreen(touch->owner_)) continue;
        // The added 1 keeps nodes clear of the fixed listeners' 0: even the node drawn first, at
        // position 0, gets depth 1 and is asked before them.
        candidates.push_back({touch, at->second + 1, touch->order_});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& l, const Candidate& r) {
        // Greater depth first, then the earlier registration. Depths 5, 5 and 0 with orders 2, 1
        // and 3 are asked in the order 1, 2, 3.
        return l.depth != r.depth ? l.depth > r.depth : l.order < r.order;
    });

    // Kept local until all handlers have run, so a move or end sent from inside one of them
    // doesn't reach these claimers.
    Claim claim{id, std::make_unique<Touch>(id, world), {}};
    EventTouch event(EventTouch::Phase::Began);
    for (const Candidate& c : candidates) {
        EventListenerTouchOneByOne& l = *c.listener;
        // An earlier handler may have removed, paused or hidden this one.
        if (!live(l) || (l.owner_ && !shownOnScreen(l.owner_)) || !l.onTouchBegan) continue;
        const std::shared_ptr<Node> keep = keepAlive(l.owner_);
        if (!l.onTouchBegan(claim.touch.get(), &event)) continue;
        claim.claimers.push_back(c.listener);
        // A claimer that doesn't swallow leaves the touch on offer, so several listeners can hold
        // the same one.
        if (l.isSwallowTouches()) break;
    }
    // An id has at most one claim. An older one left under it goes without a call to its handlers,
    // even when nobody claimed the new touch.
    std::erase_if(claims_, [id](const Claim& c) { return c.id == id; });
    if (!claim.claimers.empty()) claims_.push_back(std::move(claim));
}

void EventDispatcher::touchMoved(int id, Vec2 world) {
    const auto it = std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    if (it == claims_.end()) return;
    it->touch->moveTo(world);
    // Handlers may start or end other touches; work on what this claim holds now.
    const std::vector<std::shared_ptr<EventListenerTouchOneByOne>> claimers = it->claimers;
    // Copied as well, because a handler that ends this touch destroys the claim and the Touch in
    // it. The copy comes after moveTo, so it has both the new and the previous location.
    Touch touch = *it->touch;
    EventTouch event(EventTouch::Phase::Moved);
    for (const auto& l : claimers) {
        // Only registration counts here, not live(): a claimer goes on receiving its touch while
        // its owner is paused or hidden.
        if (!l->registered_ || !l->onTouchMoved) continue;
        const std::shared_ptr<Node> keep = keepAlive(l->owner_);
        l->onTouchMoved(&touch, &event);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 world) {
    finish(id, world, EventTouch::Phase::Ended);
}

void EventDispatcher::touchCancelled(int id, Vec2 world) {
    finish(id, world, EventTouch::Phase::Cancelled);
}

void EventDispatcher::finish(int id, Vec2 world, EventTouch::Phase phase) {
    const auto it = std::find_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
    if (it == claims_.end()) return;
    // Taken out of the list before any handler runs, so a handler can begin a new touch under the
    // same id, and a second end for this one finds nothing.
    const Claim claim = std::move(*it);
    claims_.erase(it);
    claim.touch->moveTo(world);
    EventTouch event(phase);
    for (const auto& l : claim.claimers) {
        const auto& handler = phase == EventTouch::Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (!l->registered_ || !handler) continue;
        const std::shared_ptr<Node> keep = keepAlive(l->owner_);
        handler(claim.touch.get(), &event);
    }
}

}  // namespace platform
