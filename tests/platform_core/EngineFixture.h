// EngineFixture.h: a real engine on the headless backend, with its writable folder in a fresh
// temporary directory, for the core engine tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"

namespace platform_core_tests {

// A temporary folder that goes away with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlen-core-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { platform::Engine::destroy(); }

    platform::Engine& start(platform::Size frame = {540, 960}) {
        platform::EngineConfig config;
        config.frameSize = frame;
        config.resourceRoot = dir_.path() + "/resources";
        config.writablePath = dir_.path() + "/data";
        auto backend = platform::createHeadlessBackend(frame);
        EXPECT_NE(backend, nullptr);
        return platform::Engine::create(std::move(backend), config);
    }

    // A running scene, with or without a physics world.
    std::shared_ptr<platform::Scene> runScene(bool physics = false) {
        auto scene = physics ? platform::Scene::createWithPhysics() : platform::Scene::create();
        platform::engine().runWithScene(scene);
        return scene;
    }

    static void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) platform::engine().stepFrame(dt);
    }

    TempDir dir_;
};

}  // namespace platform_core_tests
