// Atlases.cpp: frames on a fixed grid, untrimmed, with the plist the engine's frame cache reads.
#include "Atlases.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "DoodPoses.h"

namespace assets {

namespace {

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
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

std::vector<Frame> framesOf(const Character& ch) {
    std::vector<Frame> frames;
    const int walkCount = ch.walk.last - ch.walk.first + 1;
    const int actionCount = ch.action.last - ch.action.first + 1;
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

void writeAtlas(Output& out, const Character& ch) {
    const std::vector<Frame> frames = framesOf(ch);
    const int fw = skeletonFrameWidth, fh = skeletonFrameHeight;
    const int columns = 8;
    const int rows = static_cast<int>((frames.size() + columns - 1) / columns);
    Canvas page(columns * fw, rows * fh);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    const std::string size = "{" + std::to_string(fw) + "," + std::to_string(fh) + "}";
    for (size_t i = 0; i < frames.size(); ++i) {
        const int x = static_cast<int>(i % columns) * fw;
        const int y = static_cast<int>(i / columns) * fh;
        drawSkeleton(page, x, y, frames[i].pose);
        plist << "<key>" << frames[i].name << "</key>\n<dict>\n"
              << "<key>frame</key><string>" << rect(x, y, fw, fh) << "</string>\n"
              << "<key>offset</key><string>{0,0}</string>\n"
              << "<key>rotated</key><false/>\n"
              << "<key>sourceColorRect</key><string>" << rect(0, 0, fw, fh) << "</string>\n"
              << "<key>sourceSize</key><string>" << size << "</string>\n</dict>\n";
    }
    const std::string png = std::string(ch.file) + ".png";
    plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
          << "<key>size</key><string>{" << page.width() << "," << page.height() << "}</string>\n"
          << "<key>textureFileName</key><string>" << png << "</string>\n</dict>\n</dict>\n</plist>\n";
    out.savePng(page, "common/" + png);
    out.saveText("common/" + std::string(ch.file) + ".plist", plist.str());
}

}  // namespace

void makeAtlases(Output& out) {
    for (const Character& ch : characters) writeAtlas(out, ch);
}

}  // namespace assets
