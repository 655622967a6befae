// TextureCache.cpp: resolves image names through the search paths and keeps one texture per name.
#include "platform/draw/TextureCache.h"

#include <cmath>

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/PngSize.h"

namespace platform {

namespace {
// Both sides grow by the same factor (within 2 %), so drawing one at the other's size keeps the picture.
bool sharperCopyOf(Size own, Size art) {
    // Rules out zero sizes before the divisions below, and an art file must be larger on both
    // sides, not merely equal.
    if (own.width <= 0.f || own.height <= 0.f || art.width <= own.width || art.height <= own.height) return false;
    const float across = art.width / own.width, down = art.height / own.height;
    // For an own size of 100x200, art of 200x400 grows by 2 and 2 and passes; 200x410 grows by 2
    // and 2.05, and the difference of 0.05 exceeds the 0.041 allowed.
    return std::fabs(across - down) <= 0.02f * std::max(across, down);
}
}  // namespace

ImageSource TextureCache::sourceOf(const std::string& name) {
    const FileUtils& files = engine().files();
    ImageSource source{files.fullPathForFilename(name), std::nullopt};
    const std::string sharper = source.path.empty() ? std::string() : files.sharperPath(name, source.path);
    if (sharper.empty()) return source;
    const auto own = pngSize(source.path), art = pngSize(sharper);
    // Both sizes must be known to compare the pictures; otherwise the layout's own file is used.
    // The sharper path travels with the own file's size, which addTexture later sets on the
    // texture so that the layout does not change.
    if (own && art && sharperCopyOf(*own, *art)) return {sharper, *own};
    return source;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    // Only successes are remembered: a missing or unreadable image is looked up and logged again
    // on each call.
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    Engine& e = engine();
    const ImageSource source = sourceOf(name);
    if (source.path.empty()) {
        log("cannot load image %s", name.c_str());
        return nullptr;
    }
    Image image;
    if (!e.backend().loadImage(source.path, image)) {
        log("cannot load image %s: %s is not a readable image", name.c_str(), source.path.c_str());
        return nullptr;
    }
    return addDecoded(name, image, source.drawnSize);
}

std::shared_ptr<Texture> TextureCache::addDecoded(const std::string& name, const Image& image,
                                                  std::optional<Size> drawnSize) {
    // Callers may arrive here directly with pixels decoded elsewhere, so the name is checked
    // before a renderer texture is made for nothing.
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    auto texture = engine().backend().renderer().createTexture(image, name);
    if (!texture) {
        log("cannot load image %s: the renderer refused a %dx%d texture", name.c_str(), image.width, image.height);
        return nullptr;
    }
    return addTexture(name, std::move(texture), drawnSize);
}

std::shared_ptr<Texture> TextureCache::addTexture(const std::string& name, std::shared_ptr<Texture> texture,
                                                  std::optional<Size> drawnSize) {
    // When the name is taken, the cached texture wins: the one passed in is not stored and
    // drawnSize is not applied.
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    if (drawnSize) texture->setSize(*drawnSize);
    textures_.emplace(name, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::addGenerated(const std::string& key, const Image& image) {
    // Generated keys share one map with image names, so a key equal to a loaded name returns that
    // texture and ignores the pixels given.
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second;
    auto texture = engine().backend().renderer().createTexture(image, key);
    if (!texture) {
        log("cannot make texture %s: the renderer refused a %dx%d texture", key.c_str(), image.width, image.height);
        return nullptr;
    }
    textures_.emplace(key, texture);
    return texture;
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference. Sprite frames hold their texture too, so atlas
    // textures can go only after SpriteFrameCache has dropped its frames; call
    // removeUnusedSpriteFrames first.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace platform
