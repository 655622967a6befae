// SceneDump.cpp: the scene-dump fields; keys that do not apply to a node are left out.
#include "platform/harness/SceneDump.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameFit.h"
#include "platform/core/Physics.h"
#include "platform/draw/CheckBox.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/harness/SceneDumpJson.h"

namespace platform::harness {

namespace {

// A two-number array, as in [540.0, 960.0]. The floats are stored as doubles, so 0.1f appears in
// the text with its extra digits, about 0.10000000149.
nlohmann::json pair(float a, float b) {
    return nlohmann::json::array({a, b});
}

}  // namespace

// Describes the node, then calls itself for each child, so the JSON nests as the scene does.
// Class, name, image, body and children are left out when empty or absent, so a reader must test
// for those keys.
nlohmann::json dumpNode(const Node& node) {
    nlohmann::json j;
    j["kind"] = node.kind();
    if (const std::string cls = node.className(); !cls.empty()) j["class"] = cls;
    if (!node.getName().empty()) j["name"] = node.getName();
    j["z"] = node.getLocalZOrder();
    j["position"] = pair(node.getPosition().x, node.getPosition().y);
    const Vec2 world = node.getWorldPosition();
    j["world"] = pair(world.x, world.y);
    j["anchor"] = pair(node.getAnchorPoint().x, node.getAnchorPoint().y);
    j["size"] = pair(node.getContentSize().width, node.getContentSize().height);
    j["scale"] = pair(node.getScaleX(), node.getScaleY());
    j["rotation"] = node.getRotation();
    const Color3B c = node.getColor();
    j["colour"] = nlohmann::json::array({c.r, c.g, c.b});
    j["opacity"] = node.getOpacity();
    j["visible"] = node.isVisible();
    j["paused"] = node.isPaused();
    j["actions"] = node.getNumberOfRunningActions();
    // This test and the two below are separate, not an else chain, so a node whose type derives
    // from several of these classes gets the fields of each.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (!sprite->getImageName().empty()) j["image"] = sprite->getImageName();
    }
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        j["text"] = label->getString();
        j["font"] = label->getFontName();
    }
    if (const auto* box = dynamic_cast<const CheckBox*>(&node)) j["selected"] = box->isSelected();
    // A body that is attached but not in the physics world is left out.
    if (const PhysicsBody* body = node.getPhysicsBody(); body && body->isInWorld()) {
        j["body"] = {{"size", pair(body->getBoxSize().width, body->getBoxSize().height)},
                     {"category", body->getCategoryBitmask()}};
    }
    nlohmann::json children = nlohmann::json::array();
    // Follows sortedChildren, so the array's order is the draw order and carries meaning.
    for (const Node* child : node.sortedChildren()) children.push_back(dumpNode(*child));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// Needs a live engine, and reads its state without stepping or drawing a frame.
nlohmann::json dumpEngine() {
    Engine& e = engine();
    const Screen& s = e.screen();
    nlohmann::json j;
    j["frame"] = e.frameCount();
    j["time"] = e.gameTime();
    j["frame_size"] = pair(s.getFrameSize().width, s.getFrameSize().height);
    // Where the frame lands within the drawable, worked out afresh from the backend's two sizes.
    const PixelRect fit = fitFrame(e.backend().frameSize(), e.backend().drawableSize());
    j["frame_rect"] = nlohmann::json::array({fit.x, fit.y, fit.w, fit.h});
    j["pixel_ratio"] = e.backend().pixelRatio();
    j["design_size"] = pair(s.getDesignSize().width, s.getDesignSize().height);
    j["visible_size"] = pair(s.getVisibleSize().width, s.getVisibleSize().height);
    j["visible_origin"] = pair(s.getVisibleOrigin().x, s.getVisibleOrigin().y);
    const auto& paths = e.files().getSearchPaths();
    j["resource_folder"] = paths.empty() ? std::string() : paths.front();
    // The emptiness test must come before front(), which may not be called on an empty list. The
    // key appears just when the art folder differs from the first search path.
    if (const std::string art = e.files().getArtFolder(); !paths.empty() && art != paths.front()) j["art_folder"] = art;
    // With no scene running the key is still present, as null; the explicit json type gives both
    // branches the same type.
    j["scene"] = e.getRunningScene() ? dumpNode(*e.getRunningScene()) : nlohmann::json(nullptr);
    return j;
}

std::string sceneDumpText() {
    // A label's text from outside (a damaged score row) may not be UTF-8: its bad bytes are
    // written replaced rather than ending the program.
    return dumpEngine().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace platform::harness
