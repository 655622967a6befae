// HostTestEngine.h: a headless engine with a running scene, for the host suites.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostParams.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

// Gives a test an engine started on its own temporary folder, with a scene already running when
// the test body begins. SetUp starts the engine before it creates the scene, and TearDown lets go
// of the scene before it stops the engine, so a derived fixture that overrides either must keep
// that order.
class HostTestEngine : public ::testing::Test {
protected:
    void SetUp() override {
        platform::logging::setQuiet(true);
        testsupport::startHeadlessEngine(folder.path());
        scene = platform::Scene::create();
        platform::engine().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        scene.reset();
        testsupport::stopHeadlessEngine();
        platform::logging::setQuiet(false);
    }
    static void frames(int count) { testsupport::stepFrames(count); }
    // A node in the running scene.
    std::shared_ptr<platform::Node> addNode() {
        auto node = platform::Node::create();
        scene->addChild(node);
        return node;
    }

    TempFolder folder;
    std::shared_ptr<platform::Scene> scene;
};
