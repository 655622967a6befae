// Sprite.cpp: a sprite shows one frame (a whole image is a frame of its own), trimmed frames
// keep their place inside the original size, rotated frames are sampled turned back.
#include "platform/draw/Sprite.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/TextureCache.h"

namespace platform {

// The factories that take an image or a frame build an empty sprite and fill it through an init
// call. Whatever is found ends in setSpriteFrame, which takes texture, name and content size from
// the frame. A failed lookup still returns a sprite, one without a frame, and draw skips it. draw
// places the trimmed region inside the original size, then hands over a plain rectangle or, for a
// rotated frame, a quad with turned texture coordinates.
std::shared_ptr<Sprite> Sprite::create(const std::string& imageName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->initWithFile(imageName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto sprite = std::make_shared<Sprite>();
    sprite->initWithSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = std::make_shared<Sprite>();
    auto frame = engine().spriteFrames().getSpriteFrameByName(frameName);
    if (!frame) {
        log("no sprite frame named %s", frameName.c_str());
        sprite->imageName_ = frameName;
        return sprite;
    }
    sprite->initWithSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::initWithFile(const std::string& imageName) {
    setTexture(engine().textures().addImage(imageName));
    // Must follow setTexture, which replaces the name with the frame's on success and leaves it
    // alone on a miss; this way the sprite reports the requested name in both cases.
    imageName_ = imageName;
    return texture_ != nullptr;
}

bool Sprite::initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    setSpriteFrame(std::move(frame));
    // The argument has been moved from by now, so only the member can tell whether a frame was
    // given.
    return frame_ != nullptr;
}

void Sprite::setTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture) {
        texture_ = nullptr;
        frame_ = nullptr;
        setContentSize({});
        return;
    }
    setSpriteFrame(SpriteFrame::create(texture, {{0, 0}, texture->size()}, texture->name()));
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    texture_ = frame_ ? frame_->texture : nullptr;
    // A null frame leaves the old name and content size in place, whereas setTexture(nullptr) also
    // zeroes the size.
    if (!frame_) return;
    imageName_ = frame_->name;
    setContentSize(frame_->originalSize);
}

void Sprite::draw(DrawContext& ctx, const Affine& world, uint8_t opacity) {
    if (!frame_ || !texture_) return;
    const Size original = frame_->originalSize;
    const Size shown = frame_->rect.size;
    // The trimmed region is centred, then shifted: original 100x80, shown 60x40 and offset (5,
    // -10) give the origin (20 + 5, 20 - 10) = (25, 10).
    const Rect dst{{(original.width - shown.width) / 2 + frame_->offset.x,
                    (original.height - shown.height) / 2 + frame_->offset.y},
                   shown};
    const Color4B colour{colour_.r, colour_.g, colour_.b, opacity};
    if (!frame_->rotated) {
        ctx.rect(texture_.get(), world, dst, frame_->rect, colour, blend_);
        return;
    }
    // Stored turned a quarter clockwise: the stored region is shown.height wide and shown.width tall,
    // and the sprite's top edge runs down its right side.
    const float tw = texture_->size().width, th = texture_->size().height;
    // Width and height swap here: a 30x50 frame stored at (10, 20) in a 100x100 texture spans u
    // 0.1 to 0.6 and v 0.2 to 0.5.
    const float u0 = frame_->rect.origin.x / tw, u1 = (frame_->rect.origin.x + shown.height) / tw;
    const float v0 = frame_->rect.origin.y / th, v1 = (frame_->rect.origin.y + shown.width) / th;
    const float x0 = dst.origin.x, y0 = dst.origin.y, x1 = x0 + shown.width, y1 = y0 + shown.height;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    ctx.quad(texture_.get(), world, corners, uvs, colour, blend_);
}

}  // namespace platform
