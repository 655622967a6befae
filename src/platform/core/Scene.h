// Scene.h: the root of a node tree; optionally owns the physics world used for point queries.
#pragma once

#include <memory>

#include "platform/core/Node.h"

namespace platform {

class PhysicsWorld;

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    static std::shared_ptr<Scene> createWithPhysics();
    Scene();
    ~Scene() override;
    const char* kind() const override { return "Scene"; }
    PhysicsWorld* getPhysicsWorld() const { return world_.get(); }

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace platform
