// ScreenBucket.cpp: the table of screen buckets, tested in order; the designed look of the frames
// the table does not name; and the folder the art is drawn from on dense screens.
#include "app/ScreenBucket.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace {
// Maps a frame size to a resource folder and design size through an ordered table of tests on one
// side length.
struct Row {
    bool (*matches)(float side);
    const char* folder;
    platform::Size design;
};

constexpr std::array<Row, 4> kExactRows{{
    {[](float side) { return side == 2048.f; }, "xxxl", {2048, 1536}},
    {[](float side) { return side == 1024.f; }, "xxl", {1024, 768}},
    {[](float side) { return side == 1136.f; }, "xl", {1136, 640}},
    {[](float side) { return side == 960.f; }, "hd", {960, 640}},
}};

constexpr platform::Size kHdDesign{960, 640};
// On the widest frames the visible width is held here (visible height below 640): the HUD keeps
// fixed offsets from the top and bottom while the board grows with the width, so more width
// would shrink the HUD's share and bring the board's top row under the NEW and UNDO buttons.
constexpr float kWidestVisible = 432.f;

// The look of 540 x 960: the hd art with 640 design units of visible height.
ScreenBucket designedLook(platform::Size frame) {
    if (kHdDesign.height * frame.width / frame.height <= kWidestVisible) return {"hd", kHdDesign};
    return {"hd", platform::Size{kWidestVisible, kWidestVisible * frame.height / frame.width}};
}

// The catch-all's own frames, drawn from sd at one design unit per pixel.
bool isSdReference(platform::Size frame) {
    return (frame.width == 320.f && frame.height == 480.f) || (frame.width == 480.f && frame.height == 800.f);
}

// Each folder's art: its pixels per hd pixel (the same picture in every folder) and the pixels
// per image pixel its own reference frames draw it at (hd: 1.5 at 540 x 960 and 640 x 960).
struct Art {
    std::string_view folder;
    float density;
    float referenceScale;
};
constexpr std::array<Art, 5> kArt{{
    {"sd", 0.89f, 1.f},
    {"hd", 1.f, 1.5f},
    {"xl", 1.f, 1.775f},
    {"xxl", 1.6f, 1.333f},
    {"xxxl", 3.2f, 1.333f},
}};
constexpr float kMostMagnified = 1.25f;

const Art* artOf(std::string_view folder) {
    const auto found = std::find_if(kArt.begin(), kArt.end(), [folder](const Art& a) { return a.folder == folder; });
    return found == kArt.end() ? nullptr : &*found;
}

// Frame pixels per design unit under the no-border policy.
float pixelsPerUnit(platform::Size frame, const ScreenBucket& bucket) {
    if (!bucket.design) return 1.f;
    return std::max(frame.width / bucket.design->width, frame.height / bucket.design->height);
}
}  // namespace

ScreenBucket chooseBucket(platform::Size frame) {
    for (const Row& row : kExactRows) {
        if (row.matches(frame.width) || row.matches(frame.height)) return {row.folder, row.design};
    }
    // Frames are portrait; a landscape size keeps the table's own answer.
    if (frame.width > frame.height) {
        if (frame.width > 1080.f || frame.height > 1080.f) return {"hd", kHdDesign};
        return {"sd", std::nullopt};
    }
    if (isSdReference(frame)) return {"sd", std::nullopt};
    return designedLook(frame);
}

std::string chooseArtFolder(platform::Size frame, const ScreenBucket& bucket) {
    const Art* own = artOf(bucket.folder);
    if (!own) return bucket.folder;
    const float scale = pixelsPerUnit(frame, bucket);
    if (scale <= kMostMagnified * own->referenceScale) return bucket.folder;
    const Art* chosen = own;
    for (const Art& art : kArt) {
        if (art.density <= chosen->density) continue;
        chosen = &art;
        if (scale * own->density / art.density <= kMostMagnified) break;
    }
    return std::string(chosen->folder);
}

std::vector<std::string> resourceFolders(platform::Size frame) {
    const ScreenBucket bucket = chooseBucket(frame);
    std::vector<std::string> folders{bucket.folder, "common"};
    if (std::string art = chooseArtFolder(frame, bucket); art != bucket.folder) folders.push_back(std::move(art));
    return folders;
}

}  // namespace app
