// SpriteFrame.h: a rectangle of a texture, and the shared cache of frames loaded from
// plist atlases.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/Renderer.h"

namespace platform {

struct AtlasPlist;

class SpriteFrame {
public:
    static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture> texture, Rect rect, std::string name);
    std::shared_ptr<Texture> texture;
    Rect rect;             // in texture pixels, origin top left
    bool rotated = false;  // stored turned 90 degrees clockwise in the texture
    Vec2 offset;           // of the trimmed rect's centre from the original's centre
    Size originalSize;
    std::string name;
};

class SpriteFrameCache {
public:
    // Loads every frame of a plist atlas (its texture through the search paths). Loading the same
    // file twice is a no-op. False (logged) when the file or its texture is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // Reads and parses an atlas file and names its texture; false (logged) when it cannot.
    static bool readAtlas(const std::string& plistName, AtlasPlist& atlas, std::string& textureName);
    // Loads the frames of an atlas file read before (readAtlas), with its texture through the
    // search paths; as addSpriteFramesWithFile, without reading the file again.
    bool addSpriteFrames(const std::string& plistName, const AtlasPlist& atlas, const std::string& textureName);
    // Parses atlas text; exposed for tests and the fuzzer. Texture may be null.
    bool addSpriteFramesWithText(const std::string& text, const std::shared_ptr<Texture>& texture,
                                 const std::string& sourceName);
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool isLoaded(const std::string& plistName) const;
    // The frames a loaded atlas file brought, in no particular order.
    std::vector<std::shared_ptr<SpriteFrame>> framesOf(const std::string& plistName) const;
    size_t size() const { return frames_.size(); }
    void clear() {
        frames_.clear();
        loaded_.clear();
    }
    // Unloads every atlas file none of whose frames is used outside the cache, so that its
    // texture can go too; a later addSpriteFramesWithFile loads it again.
    void removeUnusedSpriteFrames();

private:
    std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    struct LoadedAtlas {
        const Texture* texture;
        std::vector<std::string> frameNames;
    };
    std::unordered_map<std::string, LoadedAtlas> loaded_;
};

}  // namespace platform
