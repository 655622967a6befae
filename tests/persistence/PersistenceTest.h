// PersistenceTest.h: a headless engine on a temporary writable folder, raw access to the score file,
// and the game-over recording rule as the game controller applies it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "persistence/DBEngine.h"
#include "persistence/ScoreManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyValueStore.h"
#include "support/TempFolder.h"

using Rows = std::vector<std::vector<std::string>>;

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override { startEngine(); }
    void TearDown() override { platform::Engine::destroy(); }

    void startEngine() {
        platform::EngineConfig config;
        config.resourceRoot = VORLEN_SOURCE_DIR "/resources";
        config.writablePath = folder.path();
        platform::Engine::create(platform::createHeadlessBackend({540, 960}), config);
    }
    // A later launch of the game on the same data folder.
    void restartEngine() {
        platform::Engine::destroy();
        startEngine();
    }
    // Launch steps of the score store.
    static bool openScores() {
        const bool opened = persistence::DBEngine::open();
        persistence::ScoreManager::getInstance()->setupDatabase();
        return opened;
    }
    // Game over: the first result, one beating the last, or one of 80 or more is recorded.
    static bool recordingRule(const int score, const std::optional<int> last) {
        return !last || score > *last || score >= 80;
    }
    static persistence::ScoreManager::Outcome recordGame(const int score, const char* const time = "00:01:30") {
        return persistence::ScoreManager::getInstance()->recordResult(score, time, &recordingRule);
    }

    std::string dbPath() const { return folder.file("vorlen.sqlite3"); }

    // Through a connection of its own, as another program would see the file.
    Rows rawQuery(const std::string& sql) const {
        Rows rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* error = nullptr;
        const auto collect = [](void* out, int columns, char** values, char**) {
            auto& list = *static_cast<Rows*>(out);
            list.emplace_back();
            for (int i = 0; i < columns; ++i) list.back().push_back(values[i] ? values[i] : "NULL");
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return rows;
    }

    static std::string readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    TempFolder folder;
};
