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

bool Preload::Entry::decoded() const {
    if (decode) return decode->finished();
    return pixels && pixels->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Preload::step() {
    if (queue_.empty()) return false;
    Entry& next = queue_.front();
    if (!next.started) {
        if (waitsForFile(next.name) || readsAtlasAlone(next)) return true;
        if (waitsForFile(next.imageName) || startImage(next)) return true;
    } else if (next.decoding() && !next.decoded()) {
        return true;
    }
    load(next);
    queue_.pop_front();
    // The next image decodes while the frames go on (an atlas is read in a step of its own where
    // the frames decode).
    if (queue_.empty()) return false;
    Entry& following = queue_.front();
    if (following.kind != Kind::image && !engine().backend().decodesOffThread()) return true;
    if (waitsForFile(following.name)) return true;
    readAtlas(following);
    if (!waitsForFile(following.imageName) && startDecoding(following)) following.started = true;
    return true;
}

void Preload::finish() {
    while (!queue_.empty()) {
        load(queue_.front());
        queue_.pop_front();
    }
}

bool Preload::waitsForFile(const std::string& name) {
    const FileUtils& files = engine().files();
    if (name.empty() || !files.hasPendingFiles()) return false;
    const std::string path = files.fullPathForFilename(name);
    return !path.empty() && files.isPending(path);
}

void Preload::readAtlas(Entry& entry) {
    if (entry.kind != Kind::atlas || entry.atlasRead) return;
    entry.atlasRead = true;
    SpriteFrameCache& frames = engine().spriteFrames();
    if (frames.isLoaded(entry.name)) return;
    AtlasPlist atlas;
    if (SpriteFrameCache::readAtlas(entry.name, atlas, entry.imageName)) {
        entry.atlas = std::move(atlas);
    } else {
        entry.imageName.clear();
    }
}

bool Preload::readsAtlasAlone(Entry& entry) {
    if (entry.kind != Kind::atlas || entry.atlasRead) return false;
    readAtlas(entry);
    // Nothing was read when the atlas is loaded already.
    return !engine().spriteFrames().isLoaded(entry.name) && !engine().backend().decodesOffThread();
}

bool Preload::startImage(Entry& entry) {
    entry.started = true;
    if (startDecoding(entry)) return true;
    Engine& e = engine();
    if (entry.kind != Kind::atlas || !entry.atlas || e.backend().decodesOffThread()) return false;
    if (auto texture = e.textures().addImage(entry.imageName)) textures_.push_back(std::move(texture));
    return true;
}

bool Preload::startDecoding(Entry& entry) {
    Engine& e = engine();
    if (entry.kind != Kind::image && entry.kind != Kind::atlas) return false;
    readAtlas(entry);
    if (entry.imageName.empty() || e.textures().contains(entry.imageName)) return false;
    const ImageSource source = TextureCache::sourceOf(entry.imageName);
    if (source.path.empty()) return false;  // the load logs what is missing
    entry.drawnSize = source.drawnSize;
    Backend& backend = e.backend();
    entry.decode = backend.renderer().decodeTexture(source.path);
    if (entry.decode) return true;
    if (!backend.decodesOffThread()) return false;
    if (!worker_) {
        worker_ = std::make_unique<ImageDecodeWorker>(
            [&backend](const std::string& file, Image& out) { return backend.loadImage(file, out); },
            [&backend] { backend.endDecodeThread(); });
    }
    entry.pixels = worker_->decode(source.path);
    return true;
}

void Preload::load(Entry& entry) {
    Engine& e = engine();
    // A file that could not be decoded off the frame's thread is loaded again here, so that its
    // cache logs why; so is one the renderer is still decoding when everything is wanted at once.
    if (entry.pixels) {
        DecodedImage decoded = entry.pixels->get();
        if (decoded.ok) e.textures().addDecoded(entry.imageName, decoded.image, entry.drawnSize);
    }
    if (entry.decode && entry.decode->finished()) {
        if (auto texture = entry.decode->texture(entry.imageName)) {
            e.textures().addTexture(entry.imageName, std::move(texture), entry.drawnSize);
        }
    }
    entry.decode.reset();
    switch (entry.kind) {
        case Kind::image:
            if (auto texture = e.textures().addImage(entry.name)) textures_.push_back(std::move(texture));
            break;
        case Kind::atlas: {
            readAtlas(entry);
            SpriteFrameCache& frames = e.spriteFrames();
            // Its frames keep the atlas: the cache lets an atlas go only when none of them is used.
            if (frames.isLoaded(entry.name) ||
                (entry.atlas && frames.addSpriteFrames(entry.name, *entry.atlas, entry.imageName))) {
                for (auto& frame : frames.framesOf(entry.name)) frames_.push_back(std::move(frame));
            }
            break;
        }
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
