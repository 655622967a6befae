// SdlTexture.h: a texture held by an SDL renderer. It knows its renderer through a token so that
// a texture outliving the renderer (which frees its textures itself) is never freed twice.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/draw/Renderer.h"

namespace platform {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* handle, int width, int height, std::string name, std::weak_ptr<int> owner);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    SDL_Texture* handle() const { return handle_; }
    // True when it was made by the renderer that holds `token` (even after that renderer is gone).
    bool belongsTo(const std::shared_ptr<int>& token) const;

private:
    SDL_Texture* handle_;
    std::weak_ptr<int> owner_;
};

}  // namespace platform
