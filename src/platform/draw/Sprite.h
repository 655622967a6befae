// Sprite.h: a textured, tinted quad from an image file or an atlas frame.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/draw/SpriteFrame.h"

namespace platform {

class Sprite : public Node {
public:
    // A missing image gives a sprite that draws nothing (the miss is logged); never null.
    static std::shared_ptr<Sprite> create(const std::string& imageName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    // A sprite with no texture: shows nothing until a frame is set.
    static std::shared_ptr<Sprite> create();
    Sprite();
    const char* kind() const override { return "Sprite"; }

    bool initWithFile(const std::string& imageName);
    bool initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setTexture(const std::shared_ptr<Texture>& texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    // The image file or atlas frame name shown, for dumps.
    const std::string& getImageName() const { return imageName_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void draw(DrawContext& ctx, const Affine& world, uint8_t opacity) override;

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<SpriteFrame> frame_;
    std::string imageName_;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace platform
