// Preload.cpp: one queued file a step, each kept by a handle its cache (or the audio device)
// counts as a use.
#include "platform/draw/Preload.h"

#include <chrono>

#include "platform/audio/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/FileUtils.h"
#include "platform/draw/BMFont.h"
#include "platform/draw/SpriteFrame.h"
#include "platform/draw/TextureCache.h"

namespace platform {

bool Preload::step() {
    if (queue_.empty()) return false;
    Entry& next = queue_.front();
    if (!next.pixels && waitsForFile(next)) return true;
    if (!next.pixels && startDecoding(next)) return true;
    if (!next.pixels && splitsAtlas(next)) return true;
    if (next.pixels && next.pixels->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    load(next);
    queue_.pop_front();
    // The next image decodes while the frames go on.
    if (!queue_.empty() && !queue_.front().pixels) startDecoding(queue_.front());
    return !queue_.empty();
}

void Preload::finish() {
    while (!queue_.empty()) {
        load(queue_.front());
        queue_.pop_front();
    }
}

bool Preload::waitsForFile(Entry& entry) const {
    Engine& e = engine();
    if (!e.files().hasPendingFiles()) return false;
    const auto pending = [&e](const std::string& name) {
        const std::string path = e.files().fullPathForFilename(name);
        return !path.empty() && e.files().isPending(path);
    };
    if (pending(entry.name)) return true;
    if (entry.kind != Kind::atlas) return false;
    // Read from the atlas once, not on every step it waits.
    if (entry.imageName.empty()) entry.imageName = e.spriteFrames().textureNameOf(entry.name);
    return !entry.imageName.empty() && pending(entry.imageName);
}

bool Preload::splitsAtlas(Entry& entry) {
    Engine& e = engine();
    if (entry.kind != Kind::atlas || entry.imageLoaded || e.backend().decodesOffThread()) return false;
    if (entry.imageName.empty()) {
        entry.imageName = e.spriteFrames().textureNameOf(entry.name);
        // An atlas that cannot be read is loaded (and logged) in the next step.
        entry.imageLoaded = entry.imageName.empty();
        return true;
    }
    entry.imageLoaded = true;
    if (auto texture = e.textures().addImage(entry.imageName)) textures_.push_back(std::move(texture));
    return true;
}

bool Preload::startDecoding(Entry& entry) {
    Engine& e = engine();
    const bool picture = entry.kind == Kind::image || entry.kind == Kind::atlas;
    if (!picture || !e.backend().decodesOffThread()) return false;
    entry.imageName = entry.kind == Kind::image ? entry.name : e.spriteFrames().textureNameOf(entry.name);
    if (entry.imageName.empty() || e.textures().contains(entry.imageName)) return false;
    const ImageSource source = TextureCache::sourceOf(entry.imageName);
    if (source.path.empty()) return false;  // the load logs what is missing
    entry.drawnSize = source.drawnSize;
    if (!worker_) {
        Backend& backend = e.backend();
        worker_ = std::make_unique<ImageDecodeWorker>(
            [&backend](const std::string& file, Image& out) { return backend.loadImage(file, out); },
            [&backend] { backend.endDecodeThread(); });
    }
    entry.pixels = worker_->decode(source.path);
    return true;
}

void Preload::load(Entry& entry) {
    Engine& e = engine();
    if (entry.pixels) {
        // A file the worker could not decode is loaded again here, so that its cache logs why.
        DecodedImage decoded = entry.pixels->get();
        if (decoded.ok) e.textures().addDecoded(entry.imageName, decoded.image, entry.drawnSize);
    }
    switch (entry.kind) {
        case Kind::image:
            if (auto texture = e.textures().addImage(entry.name)) textures_.push_back(std::move(texture));
            break;
        case Kind::atlas:
            // Its frames keep the atlas: the cache lets an atlas go only when none of them is used.
            if (e.spriteFrames().addSpriteFramesWithFile(entry.name)) {
                for (auto& frame : e.spriteFrames().framesOf(entry.name)) frames_.push_back(std::move(frame));
            }
            break;
        case Kind::font:
            if (auto font = e.fonts().get(entry.name)) fonts_.push_back(std::move(font));
            break;
        case Kind::music:
            if (auto sound = e.audio().preloadMusic(entry.name)) sounds_.push_back(std::move(sound));
            break;
        case Kind::effect:
            if (auto sound = e.audio().preloadEffect(entry.name)) sounds_.push_back(std::move(sound));
            break;
    }
}

}  // namespace platform
