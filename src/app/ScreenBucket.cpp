// ScreenBucket.cpp: the table of screen buckets, tested in order.
#include "app/ScreenBucket.h"

#include <array>

namespace app {

namespace {
// Maps a frame size to a resource folder and design size through an ordered table of tests on one
// side length.
struct Row {
    bool (*matches)(float side);
    const char* folder;
    platform::Size design;
};

constexpr std::array<Row, 5> kRows{{
    {[](float side) { return side == 2048.f; }, "xxxl", {2048, 1536}},
    {[](float side) { return side == 1024.f; }, "xxl", {1024, 768}},
    {[](float side) { return side == 1136.f; }, "xl", {1136, 640}},
    {[](float side) { return side == 960.f; }, "hd", {960, 640}},
    {[](float side) { return side > 1080.f; }, "hd", {960, 640}},
}};
}  // namespace

ScreenBucket chooseBucket(platform::Size frame) {
    for (const Row& row : kRows) {
        // Order matters: 1136 x 640 stops at "xl" before the open-ended last row, which takes 1920
        // x 1080 to "hd"; 800 x 600 matches none.
        if (row.matches(frame.width) || row.matches(frame.height)) return {row.folder, row.design};
    }
    return {"sd", std::nullopt};
}

}  // namespace app
