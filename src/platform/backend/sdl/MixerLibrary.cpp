// MixerLibrary.cpp: the mixer's shared object opened through SDL and its functions looked up by name.
#include "platform/backend/sdl/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kMixerObject = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool find(void* object, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

bool load(MixerLibrary& mix) {
    void* object = SDL_LoadObject(kMixerObject);
    if (!object) {
        log("audio: cannot load %s (%s)", kMixerObject, SDL_GetError());
        return false;
    }
    std::string missing;
    find(object, "Mix_Init", mix.init, missing);
    find(object, "Mix_Quit", mix.quit, missing);
    find(object, "Mix_OpenAudio", mix.openAudio, missing);
    find(object, "Mix_CloseAudio", mix.closeAudio, missing);
    find(object, "Mix_AllocateChannels", mix.allocateChannels, missing);
    find(object, "Mix_LoadMUS", mix.loadMusic, missing);
    find(object, "Mix_LoadMUS_RW", mix.loadMusicFrom, missing);
    find(object, "Mix_FreeMusic", mix.freeMusic, missing);
    find(object, "Mix_PlayMusic", mix.playMusic, missing);
    find(object, "Mix_HaltMusic", mix.haltMusic, missing);
    find(object, "Mix_PauseMusic", mix.pauseMusic, missing);
    find(object, "Mix_ResumeMusic", mix.resumeMusic, missing);
    find(object, "Mix_VolumeMusic", mix.volumeMusic, missing);
    find(object, "Mix_LoadWAV", mix.loadEffect, missing);
    find(object, "Mix_FreeChunk", mix.freeChunk, missing);
    find(object, "Mix_VolumeChunk", mix.volumeChunk, missing);
    find(object, "Mix_PlayChannel", mix.playChannel, missing);
    find(object, "Mix_HaltChannel", mix.haltChannel, missing);
    if (missing.empty()) return true;
    log("audio: %s has no %s", kMixerObject, missing.c_str());
    SDL_UnloadObject(object);
    return false;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static MixerLibrary mix{};
    static const bool loaded = load(mix);
    return loaded ? &mix : nullptr;
}

}  // namespace platform
