// MixerAudioDevice.cpp: one music stream at a time; effects on any free channel.
#include "platform/backend/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {

int mixerVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (const auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::playMusic(const std::string& path, bool loop) {
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioDevice::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerAudioDevice::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioDevice::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioDevice::setMusicVolume(float v) {
    Mix_VolumeMusic(mixerVolume(v));
}

bool MixerAudioDevice::playEffect(const std::string& path) {
    auto found = effects_.find(path);
    if (found == effects_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            log("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        Mix_VolumeChunk(chunk, effectVolume_);
        found = effects_.emplace(path, chunk).first;
    }
    // Every channel busy is no fault: the effect is simply not heard.
    Mix_PlayChannel(-1, found->second, 0);
    return true;
}

void MixerAudioDevice::setEffectVolume(float v) {
    effectVolume_ = mixerVolume(v);
    for (const auto& [path, chunk] : effects_) Mix_VolumeChunk(chunk, effectVolume_);
}

}  // namespace platform
