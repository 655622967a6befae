// Scene.cpp: scene factories; a scene made with physics owns the world its bodies join.
#include "platform/core/Scene.h"

#include "platform/core/Physics.h"

namespace platform {

std::shared_ptr<Scene> Scene::create() {
    return createNode<Scene>();
}

std::shared_ptr<Scene> Scene::createWithPhysics() {
    auto scene = createNode<Scene>();
    if (scene) scene->world_ = std::make_unique<PhysicsWorld>();
    return scene;
}

Scene::Scene() = default;

Scene::~Scene() = default;

}  // namespace platform
