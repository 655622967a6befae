// Preload.h: resources loaded ahead of the moment they are shown or played and kept while this
// lives, so that the code that shows them (often a touch handler) reads and decodes nothing.
// Loading is spread over frames: one file a step. Where the backend allows, an image is decoded
// off the frame's thread (on a thread of its own, or by the renderer's own decoder in the browser)
// while the frames go on, and the step that finds it decoded makes its texture. A file still on
// its way (see FileUtils::isPending) holds the queue until it is in.
#pragma once

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/AtlasPlist.h"
#include "platform/draw/ImageDecodeWorker.h"

namespace platform {

class BMFont;
class LoadedSound;
class SpriteFrame;
class Texture;

class Preload {
public:
    // Queues an image, a sprite atlas (its plist and image) or a bitmap font (with its pages).
    void image(std::string name) { queue_.emplace_back(Kind::image, std::move(name)); }
    void atlas(std::string plistName) { queue_.emplace_back(Kind::atlas, std::move(plistName)); }
    void font(std::string fntName) { queue_.emplace_back(Kind::font, std::move(fntName)); }
    // Queues a sound, read and decoded as music or as an effect is.
    void music(std::string name) { queue_.emplace_back(Kind::music, std::move(name)); }
    void effect(std::string name) { queue_.emplace_back(Kind::effect, std::move(name)); }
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
        Entry(Kind k, std::string n) : kind(k), name(std::move(n)) {
            if (kind == Kind::image) imageName = name;
        }
        Kind kind;
        std::string name;
        // The picture's name: the image's own, or the one its atlas names.
        std::string imageName;
        // An atlas's plist, read once for its image's name and its frames; none when it cannot be
        // read (logged) or the atlas is loaded already.
        bool atlasRead = false;
        std::optional<AtlasPlist> atlas;
        // Its image's decoding was started, or found needless.
        bool started = false;
        // While its image is being decoded: the size it is drawn at, and the pixels to come from
        // our thread or the renderer's own decoding.
        std::optional<Size> drawnSize;
        std::optional<std::future<DecodedImage>> pixels;
        std::unique_ptr<TextureDecode> decode;

        bool decoding() const { return pixels.has_value() || decode != nullptr; }
        bool decoded() const;
    };
    // Whether a file the entry needs (its own, or its atlas's image) is still on its way.
    static bool waitsForFile(const std::string& name);
    static void readAtlas(Entry& entry);
    // Where images are not decoded on a thread of ours (the browser), reading an atlas takes a
    // step of its own, so that no frame both reads an atlas and makes its image; true then.
    static bool readsAtlasAlone(Entry& entry);
    // Starts the entry's image: off the frame's thread, or, where the frame decodes it, in this
    // step for an atlas (whose frames follow in the next); false when only loading is left.
    bool startImage(Entry& entry);
    // Starts decoding the entry's image off the frame's thread; false when it is to be loaded in
    // the step.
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
