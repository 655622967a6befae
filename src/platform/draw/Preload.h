// Preload.h: resources loaded ahead of the moment they are shown or played and kept while this
// lives, so that the code that shows them (often a touch handler) reads and decodes nothing.
// Loading is spread over frames: one file a step. Where the backend allows, an image is decoded
// on a thread of its own while the frames go on, and the step that finds it decoded makes its
// texture. A file still on its way (see FileUtils::isPending) holds the queue until it is in.
#pragma once

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/ImageDecodeWorker.h"

namespace platform {

class BMFont;
class LoadedSound;
class SpriteFrame;
class Texture;

class Preload {
public:
    // Queues an image, a sprite atlas (its plist and image) or a bitmap font (with its pages).
    void image(std::string name) { queue_.push_back({Kind::image, std::move(name), {}, {}, {}, false}); }
    void atlas(std::string plistName) { queue_.push_back({Kind::atlas, std::move(plistName), {}, {}, {}, false}); }
    void font(std::string fntName) { queue_.push_back({Kind::font, std::move(fntName), {}, {}, {}, false}); }
    // Queues a sound, read and decoded as music or as an effect is.
    void music(std::string name) { queue_.push_back({Kind::music, std::move(name), {}, {}, {}, false}); }
    void effect(std::string name) { queue_.push_back({Kind::effect, std::move(name), {}, {}, {}, false}); }
    // Loads the next queued file, or goes on waiting for its pixels; false once nothing is left.
    // A file that fails is logged by its cache and skipped: whoever shows it later fails the same
    // way, as without a preload.
    bool step();
    // Everything queued, now.
    void finish();
    bool done() const { return queue_.empty(); }

private:
    enum class Kind { image, atlas, font, music, effect };
    struct Entry {
        Kind kind;
        std::string name;
        // While its image is being decoded: the image's name and the pixels to come.
        std::string imageName;
        std::optional<Size> drawnSize;
        std::optional<std::future<DecodedImage>> pixels;
        // Where images are decoded in the step: the atlas's image is already loaded.
        bool imageLoaded;
    };
    // Whether the entry's file (or its atlas's image) is still on its way.
    bool waitsForFile(Entry& entry) const;
    // Where the backend decodes in the frame, an atlas takes three steps (its image's name, the
    // image, its frames), so that no frame both reads an atlas and decodes its image; true while
    // the entry needs another step.
    bool splitsAtlas(Entry& entry);
    // Starts decoding the entry's image on the worker; false when it is to be loaded in the step.
    bool startDecoding(Entry& entry);
    void load(Entry& entry);

    std::deque<Entry> queue_;
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<std::shared_ptr<SpriteFrame>> frames_;
    std::vector<std::shared_ptr<BMFont>> fonts_;
    std::vector<std::shared_ptr<LoadedSound>> sounds_;
    // Last, so that it stops first: it may still be filling a promise of the queue.
    std::unique_ptr<ImageDecodeWorker> worker_;
};

}  // namespace platform
