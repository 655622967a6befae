// ResourceLookup.h: finds committed resource files the way the game does, bucket folder first, then common.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace resources_test {

struct BucketInfo {
    const char* name;
    double narrowestWidth;  // visible width of the narrowest screen of the bucket
    double widestWidth;
    double density;  // frame pixels per design unit on the bucket's reference screens
};

inline const std::vector<BucketInfo>& allBuckets() {
    static const std::vector<BucketInfo> list = {{"sd", 320, 480, 1.0},
                                                 {"hd", 360, 426.7, 1.5},
                                                 {"xl", 360.6, 360.6, 1136.0 / 640},
                                                 {"xxl", 576, 576, 1024.0 / 768},
                                                 {"xxxl", 1152, 1152, 2048.0 / 1536}};
    return list;
}

inline std::filesystem::path resourceRoot() {
    return std::filesystem::path(VORLEN_SOURCE_DIR) / "resources";
}

// The file the game would load for `name` in `bucket`, or an empty path.
inline std::filesystem::path resolve(const std::string& bucket, const std::string& name) {
    for (const std::string& folder : {bucket, std::string("common")}) {
        const auto candidate = resourceRoot() / folder / name;
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return {};
}

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PixelSize {
    int width = 0, height = 0;
};

// Width and height from a PNG's IHDR chunk; zero when the file is not a PNG.
inline PixelSize pngSize(const std::filesystem::path& path) {
    const std::string bytes = readAll(path);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return {};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(v);
    };
    return {be32(16), be32(20)};
}

// The text font's line height, read from its common line.
inline double textLineHeight(const std::string& bucket) {
    const std::string text = readAll(resolve(bucket, "News-Gothic-MT-original-export.fnt"));
    const auto at = text.find("lineHeight=");
    return at == std::string::npos ? 0 : std::stod(text.substr(at + 11));
}

}  // namespace resources_test
