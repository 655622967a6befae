// SpriteFrame.cpp: a frame that shows the whole of its rectangle, untrimmed and unrotated.
#include "platform/draw/SpriteFrame.h"

namespace platform {

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture> texture, Rect rect, std::string name) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = std::move(texture);
    frame->rect = rect;
    frame->originalSize = rect.size;
    frame->name = std::move(name);
    return frame;
}

}  // namespace platform
