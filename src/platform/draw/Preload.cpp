// Preload.cpp: one queued file a step, each kept by a handle its cache counts as a use.
#include "platform/draw/Preload.h"

#include "platform/core/Engine.h"
#include "platform/draw/BMFont.h"
#include "platform/draw/SpriteFrame.h"
#include "platform/draw/TextureCache.h"

namespace platform {

bool Preload::step() {
    if (queue_.empty()) return false;
    const Entry next = std::move(queue_.front());
    queue_.pop_front();
    Engine& e = engine();
    switch (next.kind) {
        case Kind::image:
            if (auto texture = e.textures().addImage(next.name)) textures_.push_back(std::move(texture));
            break;
        case Kind::atlas:
            // Its frames keep the atlas: the cache lets an atlas go only when none of them is used.
            if (e.spriteFrames().addSpriteFramesWithFile(next.name)) {
                for (auto& frame : e.spriteFrames().framesOf(next.name)) frames_.push_back(std::move(frame));
            }
            break;
        case Kind::font:
            if (auto font = e.fonts().get(next.name)) fonts_.push_back(std::move(font));
            break;
    }
    return !queue_.empty();
}

void Preload::finish() {
    while (step()) {
    }
}

}  // namespace platform
