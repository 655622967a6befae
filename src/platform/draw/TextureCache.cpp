// TextureCache.cpp: resolves image names through the search paths and keeps one texture per name.
#include "platform/draw/TextureCache.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    Engine& e = engine();
    const std::string path = e.files().fullPathForFilename(name);
    if (path.empty()) {
        log("cannot load image %s", name.c_str());
        return nullptr;
    }
    Image image;
    if (!e.backend().loadImage(path, image)) {
        log("cannot load image %s: %s is not a readable image", name.c_str(), path.c_str());
        return nullptr;
    }
    return addDecoded(name, image);
}

std::shared_ptr<Texture> TextureCache::addDecoded(const std::string& name, const Image& image) {
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    auto texture = engine().backend().renderer().createTexture(image, name);
    if (!texture) {
        log("cannot load image %s: the renderer refused a %dx%d texture", name.c_str(), image.width, image.height);
        return nullptr;
    }
    textures_.emplace(name, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::addGenerated(const std::string& key, const Image& image) {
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
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace platform
