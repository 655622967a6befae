// HostTestEngine.h: a headless engine with a running scene, for the host suites.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

class HostTestEngine : public ::testing::Test {
protected:
    void SetUp() override {
        platform::logging::setQuiet(true);
        platform::EngineConfig config;
        config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
        config.writablePath = (std::filesystem::temp_directory_path() / "vorlen-host-tests").string();
        platform::Engine::create(platform::createHeadlessBackend({540, 960}), config);
        platform::engine().files().setSearchPaths({"hd", "common"});
        scene = platform::Scene::create();
        platform::engine().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        scene.reset();
        platform::Engine::destroy();
        platform::logging::setQuiet(false);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) platform::engine().stepFrame(1.f / 60.f);
    }
    // A node in the running scene.
    std::shared_ptr<platform::Node> addNode() {
        auto node = platform::Node::create();
        scene->addChild(node);
        return node;
    }

    std::shared_ptr<platform::Scene> scene;
};
