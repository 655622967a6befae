// Preload.h: resources loaded ahead of the moment they are shown and kept while this lives, so
// that the code that shows them (often a touch handler) reads and decodes nothing. Loading is
// spread over frames: one file a step.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BMFont;
class SpriteFrame;
class Texture;

class Preload {
public:
    // Queues an image, a sprite atlas (its plist and image) or a bitmap font (with its pages).
    void image(std::string name) { queue_.push_back({Kind::image, std::move(name)}); }
    void atlas(std::string plistName) { queue_.push_back({Kind::atlas, std::move(plistName)}); }
    void font(std::string fntName) { queue_.push_back({Kind::font, std::move(fntName)}); }
    // Loads the next queued file; false once nothing is left. A file that fails is logged by its
    // cache and skipped: whoever shows it later fails the same way, as without a preload.
    bool step();
    // Everything queued, now.
    void finish();
    bool done() const { return queue_.empty(); }

private:
    enum class Kind { image, atlas, font };
    struct Entry {
        Kind kind;
        std::string name;
    };
    std::deque<Entry> queue_;
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<std::shared_ptr<SpriteFrame>> frames_;
    std::vector<std::shared_ptr<BMFont>> fonts_;
};

}  // namespace platform
