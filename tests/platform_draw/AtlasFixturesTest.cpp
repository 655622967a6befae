// AtlasFixturesTest.cpp: the atlas files under tests/fixtures/atlas/ read as expected.json says;
// the browser build's reader is held to the same table (tests/web/).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/draw/AtlasPlist.h"

namespace platform_draw_tests {
namespace {

// The source folder is fixed at compile time, so the tests find their files from any working
// directory.
const std::string kFolder = std::string(VORLEN_SOURCE_DIR) + "/tests/fixtures/atlas/";

// Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string,
// not an error, which is why the test checks for empty text.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys and array shapes have to match the "frames" entries of the table, as the two are
// compared whole. Frames keep the order in which they were read, so the order is checked too.
nlohmann::json framesAsJson(const platform::AtlasPlist& atlas) {
    nlohmann::json frames = nlohmann::json::array();
    for (const auto& f : atlas.frames) {
        frames.push_back({{"name", f.name},
                          {"rect", {f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height}},
                          {"rotated", f.rotated},
                          {"offset", {f.offset.x, f.offset.y}},
                          {"source", {f.originalSize.width, f.originalSize.height}}});
    }
    return frames;
}

TEST(AtlasFixturesTest, EveryFixtureReadsAsTheTableSays) {
    const auto table = nlohmann::json::parse(readText(kFolder + "expected.json"));
    // Guards against a table that has lost its cases, with which the loop would pass without
    // testing much.
    ASSERT_GE(table["cases"].size(), 10u);
    for (const auto& c : table["cases"]) {
        const std::string file = c["file"].get<std::string>();
        SCOPED_TRACE(file);
        const std::string text = readText(kFolder + file);
        ASSERT_FALSE(text.empty());
        platform::AtlasPlist atlas;
        std::string error;
        const bool ok = platform::parseAtlasPlist(text, atlas, error);
        if (c.contains("error")) {
            EXPECT_FALSE(ok);
            // Searching backwards from position 0 can match only at the start, so the table needs
            // to give just the beginning of the message.
            EXPECT_EQ(error.rfind(c["error"].get<std::string>(), 0), 0u) << error;
            continue;
        }
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(atlas.textureFileName, c["texture"].get<std::string>());
        EXPECT_EQ(framesAsJson(atlas), c["frames"]);
    }
}

}  // namespace
}  // namespace platform_draw_tests
