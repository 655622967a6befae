// Node.cpp: the scene-graph node: tree upkeep, transforms, lifecycle, and the bridges to the
// engine's scheduler, action manager, dispatcher and physics world.
#include "platform/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Action.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Scene.h"

namespace platform {

std::shared_ptr<Node> Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // The body leaves its world here, while it still exists; body_ is destroyed only after this
    // destructor's body has run.
    if (body_ && body_->world_) body_->world_->removeBody(body_.get());
    // Children kept alive elsewhere must not point back at a dead parent.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
        child->worldChanged();
    }
    // A node may outlive the engine, so this and the other calls into it check that it exists
    // first.
    if (Engine::exists()) engine().forgetTarget(this);
}

// --- identity and order

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    // A re-ordered child goes behind its new equals, as if it had just been added.
    if (parent_ && Engine::exists()) arrival_ = engine().nextOrderOfArrival();
    // The parent's cached draw order depends on z_ and arrival_, so it has to be sorted again.
    if (parent_) parent_->orderChanged();
}

// --- transforms

void Node::transformChanged() {
    localDirty_ = true;
    worldChanged();
}

void Node::worldChanged() {
    // A stale world transform has stale ones all below it (a clean one is computed from its
    // parent's), so the walk stops there.
    if (worldDirty_) return;
    // Keeps the rule that the early return relies on: below a stale node everything is stale. Code
    // that changes parent_ must call this too.
    worldDirty_ = true;
    // The physics world files the body's box again after the change that first makes this
    // transform stale, and makes it current when it does, so no later change goes unreported.
    if (body_ && body_->world_) body_->world_->bodyMoved(body_.get());
    for (const Ptr& child : children_) child->worldChanged();
}

const Affine& Node::nodeToParentTransform() const {
    if (!localDirty_) return local_;
    localDirty_ = false;
    const Vec2 anchor{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Clockwise with y up: +x turns towards -y. translate * rotate * scale * unanchor, multiplied out.
    float cs = 1.f, sn = 0.f;
    if (rotation_ != 0.f) {
        const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        // With y up, a clockwise quarter turn gives cs = 0 and sn = 1, so the point (1, 0) lands
        // on (0, -1).
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    const float a = cs * scaleX_, b = -sn * scaleX_, c = sn * scaleY_, d = cs * scaleY_;
    // The translation is chosen so that the anchor lands exactly on position_. For a 100x40 node
    // with anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor is (50, 20) in content
    // space, and the translation is (200 - 100, 100 - 40) = (100, 60).
    local_ = {a, b, c, d, position_.x - (a * anchor.x + c * anchor.y), position_.y - (b * anchor.x + d * anchor.y)};
    return local_;
}

const Affine& Node::nodeToWorldTransform() const {
    if (!worldDirty_) return world_;
    // Recurses upwards until it meets a clean ancestor or the root, leaving each node on the way
    // cached. The parent's matrix stands on the left because the local transform applies first.
    world_ = parent_ ? parent_->nodeToWorldTransform() * nodeToParentTransform() : nodeToParentTransform();
    worldDirty_ = false;
    return world_;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::getWorldPosition() const {
    // position_ is already in the parent's space, so this node's own transform must not be applied
    // to it.
    return parent_ ? parent_->convertToWorldSpace(position_) : position_;
}

Rect Node::getBoundingBox() const {
    const Affine t = nodeToParentTransform();
    const Size s = getContentSize();
    // All four corners are needed because rotation can make any of them the extreme one: a 100x40
    // rect turned by 90 degrees has a 40x100 box.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({s.width, s.height}),
                             t.apply({0, s.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// --- tree

void Node::addChild(const Ptr& child, int z) {
    if (!child || child.get() == this) return;
    // A child has to be removed from its old parent first; otherwise two child lists would hold it
    // while parent_ named just one of them.
    if (child->parent_) {
        log("addChild: node \"%s\" already has a parent; not added to \"%s\"", child->name_.c_str(), name_.c_str());
        return;
    }
    // kKeepZ is a marker and is never stored; the child keeps the z-order it had.
    if (z != kKeepZ) child->z_ = z;
    // Without an engine the children added all get 0, and the stable sort in drawOrder() then
    // leaves equal z-orders in list order.
    child->arrival_ = Engine::exists() ? engine().nextOrderOfArrival() : 0;
    child->parent_ = this;
    child->worldChanged();
    children_.push_back(child);
    orderChanged();
    // Entering comes last, so the hook already finds its parent, its scene and its place in the
    // child list.
    if (running_) child->onEnter();
}

void Node::addChild(const Ptr& child, int z, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [child](const Ptr& c) { return c.get() == child; });
    // The search compares addresses only, so null or a node that is not a direct child changes
    // nothing.
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (!parent_) return;
    const Ptr self = weak_from_this().lock();  // this may be the parent's last handle on us
    parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is emptied before any hook runs, so a hook sees no children here and can add new
    // ones without disturbing this loop. The local vector keeps the leaving nodes alive until the
    // end.
    const std::vector<Ptr> leaving = std::move(children_);
    children_.clear();
    orderChanged();
    for (const Ptr& child : leaving) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        // The parent link is cut only after both hooks, which may still need to reach the parent
        // or the scene.
        child->parent_ = nullptr;
        child->worldChanged();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // A copy of the handle, not a reference: it keeps the child alive through the hooks and after
    // the erase.
    const Ptr child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The hooks may have changed the child list, so look the child up again.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    // Must follow the erase: a hook that asked for the draw order has cached the child's raw
    // pointer again, and it could dangle once the child is gone.
    orderChanged();
    child->parent_ = nullptr;
    child->worldChanged();
}

Node* Node::getChildByName(const std::string& n) const {
    // Looks at direct children only; among equal names the one earliest in the list wins.
    for (const Ptr& c : children_) {
        if (c->name_ == n) return c.get();
    }
    return nullptr;
}

Scene* Node::getScene() const {
    // Starts at this node, so a scene returns itself; a detached subtree returns null.
    for (const Node* n = this; n; n = n->parent_) {
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

const std::vector<Node*>& Node::drawOrder() const {
    if (!orderDirty_) return sorted_;
    orderDirty_ = false;
    sorted_.clear();
    for (const Ptr& c : children_) sorted_.push_back(c.get());
    // Children with z-orders 0, -1, 0 and arrivals 5, 6, 7 come out with arrivals 6, 5, 7.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Node* l, const Node* r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    return sorted_;
}

// --- lifecycle

void Node::onEnter() {
    // Set before the children are walked: a child that a hook adds here is entered by addChild(),
    // and since the loop below runs over a copy, it is not entered twice.
    running_ = true;
    if (body_) {
        const Scene* scene = getScene();
        if (scene && scene->getPhysicsWorld()) scene->getPhysicsWorld()->addBody(body_.get());
    }
    for (const Ptr& child : getChildren()) child->onEnter();
}

void Node::onExit() {
    if (body_ && body_->world_) body_->world_->removeBody(body_.get());
    running_ = false;
    // Walks a copy because a hook may change the child list.
    for (const Ptr& child : getChildren()) child->onExit();
}

// Separate from onExit(): a node removed with cleanup false leaves the scene without this call, so
// its actions and timers are not dropped here.
void Node::cleanup() {
    if (Engine::exists()) engine().forgetTarget(this);
    for (const Ptr& child : getChildren()) child->cleanup();
}

// --- actions

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action || !Engine::exists()) return nullptr;
    // Passing paused_ lets an action given to a paused node start paused, until resume(). Timers
    // and the per-frame update do the same below.
    return engine().actions().addAction(std::move(action), this, paused_);
}

void Node::stopAction(Action* action) {
    if (action && Engine::exists()) engine().actions().removeAction(action);
}

void Node::stopAllActions() {
    if (Engine::exists()) engine().actions().removeAllActionsFromTarget(this);
}

size_t Node::getNumberOfRunningActions() const {
    return Engine::exists() ? engine().actions().numberOfRunningActionsInTarget(const_cast<Node*>(this)) : 0;
}

// --- timers

void Node::schedule(std::function<void(float)> cb, float interval, const std::string& key) {
    schedule(std::move(cb), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (Engine::exists()) engine().scheduler().schedule(std::move(cb), this, interval, repeat, delay, key, paused_);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    // The wait is carried by the delay; a repeat count of 0 means no further calls after the
    // first.
    schedule(std::move(cb), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (Engine::exists()) engine().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Engine::exists() && engine().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (Engine::exists()) engine().scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    if (Engine::exists()) engine().scheduler().scheduleUpdate(this, paused_);
}

void Node::unscheduleUpdate() {
    if (Engine::exists()) engine().scheduler().unscheduleUpdate(this);
}

// --- pause

void Node::pause() {
    // Stored even without an engine, because later runAction() and schedule() calls read it.
    // Children are not paused with the node.
    paused_ = true;
    if (!Engine::exists()) return;
    engine().scheduler().pauseTarget(this);
    engine().actions().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    if (!Engine::exists()) return;
    engine().scheduler().resumeTarget(this);
    engine().actions().resumeTarget(this);
}

// --- hit area

void Node::setPhysicsBody(std::unique_ptr<PhysicsBody> body) {
    // The handle returned is dropped, so the old body is destroyed, but only after it has left its
    // world.
    if (body_) removePhysicsBody();
    body_ = std::move(body);
    if (!body_) return;
    body_->node_ = this;
    // Records the scale at the time of attaching; later setScale() calls on the node leave these
    // two values as they are.
    body_->attachScaleX_ = scaleX_;
    body_->attachScaleY_ = scaleY_;
    // A node outside a running scene only keeps the body; onEnter() adds it to the world later.
    if (!running_) return;
    const Scene* scene = getScene();
    if (scene && scene->getPhysicsWorld()) scene->getPhysicsWorld()->addBody(body_.get());
}

std::unique_ptr<PhysicsBody> Node::removePhysicsBody() {
    if (!body_) return nullptr;
    if (body_->world_) body_->world_->removeBody(body_.get());
    body_->node_ = nullptr;
    // The move leaves body_ null, so the node's later lifecycle calls skip the body.
    return std::move(body_);
}

// --- drawing

void Node::visit(DrawContext& ctx, const Rect& view, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    // Built from the matrix handed down, not from the cached world transform, so the caller
    // decides which space the subtree is drawn in.
    const Affine world = parentWorld * nodeToParentTransform();
    // 255 stands for 1, so full opacity passes a value through unchanged, while 128 under 128
    // gives 16384 / 255 = 64, rounded down.
    const auto displayed = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255u);
    // With cascading off, the children start again from full opacity, however faint this node is.
    const uint8_t handedDown = cascadeOpacity_ ? displayed : 255;
    // Drawing changes no child list, so the cached order can be walked as it is.
    const std::vector<Node*>& sorted = drawOrder();
    // Start at the last child that hides the whole view: nothing drawn before it would show.
    size_t first = 0;
    bool selfHidden = false;
    if (view.size.width > 0) {
        // Searches from the front-most child backwards. The test happens before the decrement, so
        // the unsigned index stops after 0 without wrapping.
        for (size_t k = sorted.size(); k-- > 0;) {
            const Node& c = *sorted[k];
            // Must match what the child's own visit() will compute, or a translucent child could
            // be taken for an opaque one.
            const auto childOpacity = static_cast<uint8_t>(static_cast<unsigned>(c.opacity_) * handedDown / 255u);
            if (c.visible_ && c.paintsOver(view, world * c.nodeToParentTransform(), childOpacity)) {
                first = k;
                // This node draws after its negative children and before the rest, so only a
                // covering child with z-order 0 or more hides it.
                selfHidden = c.z_ >= 0;
                break;
            }
        }
    }
    size_t i = first;
    // With children at -1, 0 and 5, where the last covers the view, first is 2: this loop ends at
    // once, the node's own drawing is skipped and only the last child is visited.
    for (; i < sorted.size() && sorted[i]->z_ < 0; ++i) sorted[i]->visit(ctx, view, world, handedDown);
    if (!selfHidden) draw(ctx, world, displayed);
    for (; i < sorted.size(); ++i) sorted[i]->visit(ctx, view, world, handedDown);
}

}  // namespace platform
