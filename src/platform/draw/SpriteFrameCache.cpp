// SpriteFrameCache.cpp: loads plist atlases (frames and their texture) into frames by name.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/draw/AtlasPlist.h"
#include "platform/draw/SpriteFrame.h"
#include "platform/draw/TextureCache.h"

namespace platform {

namespace {

// The atlas's texture: the metadata's file, beside the plist; else the plist's name with ".png".
std::string textureNameFor(const std::string& plistName, const AtlasPlist& atlas) {
    const auto slash = plistName.find_last_of('/');
    // The folder keeps its slash so that names can be appended directly; a plist name without a
    // folder gives an empty prefix.
    const std::string folder = slash == std::string::npos ? "" : plistName.substr(0, slash + 1);
    if (!atlas.textureFileName.empty()) return folder + atlas.textureFileName;
    const auto dot = plistName.find_last_of('.');
    // A dot counts only after the last slash: "art/menu.plist" becomes "art/menu.png", while
    // "art.v2/menu" has no extension and becomes "art.v2/menu.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plistName.substr(0, dot) : plistName) + ".png";
}

// SpriteFrame::create makes an untrimmed, upright frame, so rotation, offset and original size are
// filled in afterwards. A name already in the map gets the new frame; sprites that hold the old
// one keep it through their own shared pointer.
void addFrames(const AtlasPlist& atlas, const std::shared_ptr<Texture>& texture,
               std::unordered_map<std::string, std::shared_ptr<SpriteFrame>>& frames,
               std::vector<std::string>* names = nullptr) {
    for (const AtlasFrame& f : atlas.frames) {
        if (names) names->push_back(f.name);
        auto frame = SpriteFrame::create(texture, f.rect, f.name);
        frame->rotated = f.rotated;
        frame->offset = f.offset;
        frame->originalSize = f.originalSize;
        frames[f.name] = std::move(frame);
    }
}

}  // namespace

// Static and without any change to the cache: the results go into the two output arguments, ready
// for addSpriteFrames. textureName is set only on success.
bool SpriteFrameCache::readAtlas(const std::string& plistName, AtlasPlist& atlas, std::string& textureName) {
    const std::string path = engine().files().fullPathForFilename(plistName);
    if (path.empty()) {
        log("cannot load sprite atlas %s", plistName.c_str());
        return false;
    }
    std::string text;
    if (!FileUtils::readFile(path, text)) {
        log("cannot load sprite atlas %s: %s cannot be read", plistName.c_str(), path.c_str());
        return false;
    }
    std::string error;
    if (!parseAtlasPlist(text, atlas, error)) {
        log("sprite atlas %s: %s", plistName.c_str(), error.c_str());
        return false;
    }
    textureName = textureNameFor(plistName, atlas);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // Tested before the file is read, to spare the parsing. addSpriteFrames tests again because it
    // can also be called directly with an atlas read earlier.
    if (isLoaded(plistName)) return true;
    AtlasPlist atlas;
    std::string textureName;
    return readAtlas(plistName, atlas, textureName) && addSpriteFrames(plistName, atlas, textureName);
}

bool SpriteFrameCache::addSpriteFrames(const std::string& plistName, const AtlasPlist& atlas,
                                       const std::string& textureName) {
    if (isLoaded(plistName)) return true;
    // The texture comes first: if it fails, neither frames_ nor loaded_ has changed, and a later
    // call can try again.
    const auto texture = engine().textures().addImage(textureName);
    if (!texture) {
        log("sprite atlas %s: its texture %s cannot be loaded", plistName.c_str(), textureName.c_str());
        return false;
    }
    // Frame rectangles are in the plist's pixels and Sprite::draw divides them by the texture's
    // size, so the two must share a scale. With a plist width of 1000, x = 100 is u = 0.1 even if
    // the image file is 2000 pixels wide. A size with a zero side is ignored.
    if (atlas.textureSize.width > 0 && atlas.textureSize.height > 0) texture->setSize(atlas.textureSize);
    std::vector<std::string> names;
    addFrames(atlas, texture, frames_, &names);
    // The raw pointer owns nothing and serves only as an identity to compare in
    // removeUnusedSpriteFrames; the frames themselves keep the texture alive.
    loaded_[plistName] = {texture.get(), std::move(names)};
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text, const std::shared_ptr<Texture>& texture,
                                               const std::string& sourceName) {
    AtlasPlist atlas;
    std::string error;
    if (!parseAtlasPlist(text, atlas, error)) {
        log("sprite atlas %s: %s", sourceName.c_str(), error.c_str());
        return false;
    }
    // No names are collected and loaded_ gets no entry, so isLoaded does not learn of sourceName,
    // and a repeated call parses the text and replaces the frames again.
    addFrames(atlas, texture, frames_);
    return true;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

bool SpriteFrameCache::isLoaded(const std::string& plistName) const {
    return loaded_.contains(plistName);
}

std::vector<std::shared_ptr<SpriteFrame>> SpriteFrameCache::framesOf(const std::string& plistName) const {
    std::vector<std::shared_ptr<SpriteFrame>> out;
    if (const auto found = loaded_.find(plistName); found != loaded_.end()) {
        for (const std::string& name : found->second.frameNames) {
            // The lookup goes by name, so a name that a later atlas has taken over yields that
            // atlas's frame, and a name no longer cached is skipped.
            if (auto frame = getSpriteFrameByName(name)) out.push_back(std::move(frame));
        }
    }
    return out;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    const auto used = [this](const std::string& name) {
        const auto found = frames_.find(name);
        // The map itself accounts for one reference, so a count of 2 or more means that something
        // outside holds the frame. One such frame keeps its whole atlas loaded.
        return found != frames_.end() && found->second.use_count() > 1;
    };
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        const LoadedAtlas& atlas = it->second;
        if (std::any_of(atlas.frameNames.begin(), atlas.frameNames.end(), used)) {
            ++it;
            continue;
        }
        // A name a later atlas loaded again belongs to that atlas now.
        for (const std::string& name : atlas.frameNames) {
            const auto found = frames_.find(name);
            if (found != frames_.end() && found->second->texture.get() == atlas.texture) frames_.erase(found);
        }
        // atlas refers into this entry, so the entry may go only after its names have been walked;
        // erase returns the next one to visit.
        it = loaded_.erase(it);
    }
}

}  // namespace platform
