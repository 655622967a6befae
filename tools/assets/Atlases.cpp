// Atlases.cpp: frames on a fixed grid, untrimmed, with the plist the engine's frame cache reads.
#include "Atlases.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "DoodPoses.h"

namespace assets {

namespace {

// Builds one atlas per character by putting its walk and action frames into one list, where the
// list index decides the grid cell. writeAtlas makes that list once, writes the plist from it and
// passes it to writeImage for each bucket. Plist and pictures match only while both put frame i at
// column i % columns and row i / columns. The plist stays in design units while the pictures
// follow each bucket's density, and its bare texture name fits the picture in every bucket folder.
struct Range {
    int first, last;  // inclusive frame numbers
};

struct Character {
    const char* file;     // atlas name without extension
    const char* pattern;  // frame name, %d the frame number
    Mood mood;
    Range walk;
    Range action;
};

// The ranges leave one number unused between walk and action: 30 for the first two characters, 29
// for the third. Numbers only go into names, so the grid has no hole: frame 31 of dood-sad has
// list index 30 and sits at column 6, row 3.
const Character characters[] = {
    {"dood-sad", "skeleton-walking_sad_%d.png", Mood::sad, {0, 29}, {31, 40}},
    {"dood-happy", "skeleton-walking_oh_yeah_%d.png", Mood::happy, {0, 29}, {31, 58}},
    {"dood-crazy", "skeleton-walking_crazy_happy_%d.png", Mood::crazy, {0, 28}, {30, 62}},
};

struct Frame {
    std::string name;
    Pose pose;
};

std::string frameName(const char* pattern, int number) {
    // A name over 95 characters would be cut short; the patterns in the table stay well below
    // that.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

std::vector<Frame> framesOf(const Character& ch) {
    std::vector<Frame> frames;
    const int walkCount = ch.walk.last - ch.walk.first + 1;
    const int actionCount = ch.action.last - ch.action.first + 1;
    // The pose depends on k and the range's length, not on the frame number, so shifting a range's
    // numbers leaves its animation unchanged.
    for (int k = 0; k < walkCount; ++k) {
        frames.push_back({frameName(ch.pattern, ch.walk.first + k), walkPose(ch.mood, k, walkCount)});
    }
    for (int k = 0; k < actionCount; ++k) {
        frames.push_back({frameName(ch.pattern, ch.action.first + k), actionPose(ch.mood, k, actionCount)});
    }
    return frames;
}

std::string rect(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

// The end panel shows its character at half its frame size.
constexpr double drawnScale = 0.5;
constexpr int columns = 8;

// Frame cells are whole pixels, so the page maps onto the plist's layout exactly; each axis is
// scaled on its own by at most a pixel's rounding.
void writeImage(Output& out, const Character& ch, const std::vector<Frame>& frames, const Bucket& bucket) {
    const int fw = skeletonFrameWidth, fh = skeletonFrameHeight;
    const int cellW = static_cast<int>(std::ceil(fw * drawnScale * bucket.density));
    const int cellH = static_cast<int>(std::ceil(fh * drawnScale * bucket.density));
    // Rounds up so that a partly filled last row gets its space: 58 frames give (58 + 7) / 8 = 8
    // rows, the last holding two. writeAtlas has to count rows the same way.
    const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
    Canvas page(columns * cellW, rows * cellH);
    // From here on, drawing coordinates are design units, so the loop passes the same x and y that
    // writeAtlas puts into the plist.
    cairo_scale(page.cr(), static_cast<double>(cellW) / fw, static_cast<double>(cellH) / fh);
    for (size_t i = 0; i < frames.size(); ++i) {
        drawSkeleton(page, static_cast<int>(i % columns) * fw, static_cast<int>(i / columns) * fh, frames[i].pose);
    }
    out.savePng(page, bucket.name + "/" + ch.file + ".png");
}

void writeAtlas(Output& out, const Character& ch, const std::vector<Bucket>& buckets) {
    const std::vector<Frame> frames = framesOf(ch);
    const int fw = skeletonFrameWidth, fh = skeletonFrameHeight;
    const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    const std::string size = "{" + std::to_string(fw) + "," + std::to_string(fh) + "}";
    for (size_t i = 0; i < frames.size(); ++i) {
        const int x = static_cast<int>(i % columns) * fw;
        const int y = static_cast<int>(i / columns) * fh;
        plist << "<key>" << frames[i].name << "</key>\n<dict>\n"
              << "<key>frame</key><string>" << rect(x, y, fw, fh) << "</string>\n"
              << "<key>offset</key><string>{0,0}</string>\n"
              << "<key>rotated</key><false/>\n"
              << "<key>sourceColorRect</key><string>" << rect(0, 0, fw, fh) << "</string>\n"
              << "<key>sourceSize</key><string>" << size << "</string>\n</dict>\n";
    }
    const std::string png = std::string(ch.file) + ".png";
    plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
          << "<key>size</key><string>{" << columns * fw << "," << rows * fh << "}</string>\n"
          << "<key>textureFileName</key><string>" << png << "</string>\n</dict>\n</dict>\n</plist>\n";
    out.saveText("common/" + std::string(ch.file) + ".plist", plist.str());
    for (const Bucket& bucket : buckets) writeImage(out, ch, frames, bucket);
}

}  // namespace

void makeAtlases(Output& out, const std::vector<Bucket>& buckets) {
    for (const Character& ch : characters) writeAtlas(out, ch, buckets);
}

}  // namespace assets
