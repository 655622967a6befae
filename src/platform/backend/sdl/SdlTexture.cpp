// SdlTexture.cpp: frees the SDL texture only while its renderer is alive.
#include "platform/backend/sdl/SdlTexture.h"

namespace platform {

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, std::string name, std::weak_ptr<int> owner)
    : Texture(width, height, std::move(name)), handle_(handle), owner_(std::move(owner)) {}

SdlTexture::~SdlTexture() {
    if (!owner_.expired()) SDL_DestroyTexture(handle_);
}

bool SdlTexture::belongsTo(const std::shared_ptr<int>& token) const {
    // Compares ownership, not the pointee, so an expired owner still compares correctly.
    return !owner_.owner_before(token) && !token.owner_before(owner_);
}

}  // namespace platform
