// Node.h: the scene-graph node: transform, z-order, opacity, children, actions, timers, hit area.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

class Action;
class PhysicsBody;
class Scene;
class DrawContext;

class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;
    // The default z-order a child keeps when none is given.
    static constexpr int kKeepZ = 0x7fffffff;

    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Creation step run by create(); false makes create() hand back null.
    virtual bool init() { return true; }

    // Dump identity: the engine kind ("Node", "Sprite", ...) and the game's class name, if any.
    virtual const char* kind() const { return "Node"; }
    virtual std::string className() const { return {}; }

    // --- identity and order
    const std::string& getName() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);
    uint64_t getOrderOfArrival() const { return arrival_; }

    // --- transform (position of the anchor point in the parent's space; rotation in degrees, clockwise)
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) {
        position_ = p;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        transformChanged();
    }
    float getScale() const { return scaleX_; }  // the horizontal scale, as a uniform scale reads
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        transformChanged();
    }
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    float getRotation() const { return rotation_; }
    void setRotation(float deg) {
        rotation_ = deg;
        transformChanged();
    }
    virtual Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        transformChanged();
    }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // --- colour and opacity (opacity multiplies down to children while cascading is on)
    Color3B getColor() const { return colour_; }
    virtual void setColor(Color3B c) { colour_ = c; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }

    // --- transforms between spaces (world = scene coordinates, design units); both are cached
    // and recomputed only after this node or one above it changed
    const Affine& nodeToParentTransform() const;
    const Affine& nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The anchor point's position in world coordinates.
    Vec2 getWorldPosition() const;
    // Axis-aligned box of the content rect in the parent's space.
    Rect getBoundingBox() const;

    // --- tree
    void addChild(const Ptr& child, int z = kKeepZ);
    void addChild(const Ptr& child, int z, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // A copy: it keeps its nodes alive even if they leave the tree meanwhile.
    std::vector<Ptr> getChildren() const { return children_; }
    const std::vector<Ptr>& childrenRef() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByName(const std::string& n) const;
    Node* getParent() const { return parent_; }
    Scene* getScene() const;
    bool isRunning() const { return running_; }
    // Children in draw order (z-order, then order of addition); sorted again only after the
    // child list or a child's z-order changed.
    std::vector<Node*> sortedChildren() const { return drawOrder(); }
    // The same order without a copy, valid until the child list or a child's z-order changes.
    const std::vector<Node*>& drawOrder() const;

    // --- lifecycle hooks (entering and leaving a running scene)
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    // --- actions
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    // --- timers (keys are per node)
    void schedule(std::function<void(float)> cb, float interval, const std::string& key);
    void schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame update: calls update(dt) every frame while scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- pause of this node's timers, actions and listeners
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- hit area
    void setPhysicsBody(std::unique_ptr<PhysicsBody> body);
    PhysicsBody* getPhysicsBody() const { return body_.get(); }
    // Detaches the body (it leaves the world at once) and hands it to the caller.
    std::unique_ptr<PhysicsBody> removePhysicsBody();

    // --- drawing
    // Walks the subtree in draw order; `parentOpacity` is the displayed opacity handed down.
    // `view` is the part of the world that reaches the screen: nodes wholly hidden behind an opaque
    // layer covering it are not drawn (an empty view turns that off).
    void visit(DrawContext& ctx, const Rect& view, const Affine& parentWorld, uint8_t parentOpacity);
    // Draws this node alone; `world` maps content space to world space.
    virtual void draw(DrawContext& /*ctx*/, const Affine& /*world*/, uint8_t /*opacity*/) {}
    // True when this node alone paints every point of `view` opaquely (so whatever is drawn
    // before it there is never seen); `world` and `opacity` as handed to draw().
    virtual bool paintsOver(const Rect& /*view*/, const Affine& /*world*/, uint8_t /*opacity*/) const { return false; }

protected:
    Size contentSize_;
    Color3B colour_;
    uint8_t opacity_ = 255;

private:
    void setParent(Node* p) { parent_ = p; }
    void detachChild(size_t index, bool cleanup);
    // The local transform is stale; so are the world transforms of this node and all below it.
    void transformChanged();
    void worldChanged();
    void orderChanged() { orderDirty_ = true; }

    std::string name_;
    int z_ = 0;
    uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_{0.f, 0.f};
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    bool cascadeOpacity_ = true;
    bool running_ = false;
    bool paused_ = false;
    Node* parent_ = nullptr;
    std::vector<Ptr> children_;
    std::unique_ptr<PhysicsBody> body_;
    mutable Affine local_, world_;
    mutable bool localDirty_ = true, worldDirty_ = true;
    mutable std::vector<Node*> sorted_;
    mutable bool orderDirty_ = true;
};

// The usual create-and-initialise factory: allocate, run init(), hand back null when init fails.
template <typename T, typename... Args>
std::shared_ptr<T> createNode(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace platform
