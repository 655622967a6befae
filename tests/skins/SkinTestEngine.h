// SkinTestEngine.h: a headless engine with the real resources and a running physics scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

class SkinTestEngine : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
        config.writablePath = (std::filesystem::temp_directory_path() / "vorlen-skins-tests").string();
        platform::Engine::create(platform::createHeadlessBackend({540, 960}), config);
        platform::engine().files().setSearchPaths({"hd", "common"});
        scene = platform::Scene::createWithPhysics();
        platform::engine().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        scene.reset();
        platform::Engine::destroy();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) platform::engine().stepFrame(1.f / 60.f);
    }

    std::shared_ptr<platform::Scene> scene;
};
