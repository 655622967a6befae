// TextureCache.h: textures by resource name, loaded once through the search paths.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/draw/Renderer.h"

namespace platform {

// Where an image's pixels come from: its file, and on a dense screen the size it is drawn at
// when the file is the same picture from a sharper folder (the size of the layout's own file).
struct ImageSource {
    std::string path;
    std::optional<Size> drawnSize;
};

class TextureCache {
public:
    // The file the name resolves to through the search paths, or its sharper copy in the art
    // folder when that is the same picture (same shape, more pixels); an empty path when missing.
    static ImageSource sourceOf(const std::string& name);
    // Looks the name up through the search paths; null (logged, with the folders searched)
    // when the file is missing or cannot be decoded.
    std::shared_ptr<Texture> addImage(const std::string& name);
    // A texture from pixels decoded elsewhere (off the frame's thread), under the name they were
    // read for; the cached texture when there already is one.
    std::shared_ptr<Texture> addDecoded(const std::string& name, const Image& image,
                                        std::optional<Size> drawnSize = std::nullopt);
    // A texture the renderer made itself (decodeTexture), under the name it was read for; the
    // cached texture when there already is one.
    std::shared_ptr<Texture> addTexture(const std::string& name, std::shared_ptr<Texture> texture,
                                        std::optional<Size> drawnSize = std::nullopt);
    // A texture made in code (for example the white square used by colour layers).
    std::shared_ptr<Texture> addGenerated(const std::string& key, const Image& image);
    void clear() { textures_.clear(); }
    // Lets go of every texture that only the cache still holds (no node, frame, font or preload
    // uses it); a later addImage loads it again.
    void removeUnusedTextures();
    bool contains(const std::string& name) const { return textures_.contains(name); }
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace platform
