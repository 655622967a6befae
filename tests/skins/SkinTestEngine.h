// SkinTestEngine.h: a headless engine with the real resources and a running physics scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

// Starts a headless engine on a temporary folder and runs a physics scene for one frame, so each
// test begins with that scene live. Tear-down releases the fixture's hold on the scene before the
// engine stops.
class SkinTestEngine : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadlessEngine(folder.path());
        scene = platform::Scene::createWithPhysics();
        platform::engine().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        scene.reset();
        testsupport::stopHeadlessEngine();
    }
    static void frames(int count) { testsupport::stepFrames(count); }

    TempFolder folder;
    std::shared_ptr<platform::Scene> scene;
};
