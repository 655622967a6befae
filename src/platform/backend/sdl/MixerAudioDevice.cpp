// MixerAudioDevice.cpp: one music stream at a time; effects on any free channel.
#include "platform/backend/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "platform/backend/sdl/MixerLibrary.h"
#include "platform/backend/sdl/QuietAlsa.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Loaded before any device opens, so everything a device makes can use it.
const MixerLibrary& mix() {
    return *mixerLibrary();
}

}  // namespace

// A music stream; one loaded ahead plays from its bytes in memory, so starting it reads no file.
struct MixerAudioDevice::Track : LoadedSound {
    ~Track() override {
        if (music) mix().freeMusic(music);
    }
    std::string bytes;
    Mix_Music* music = nullptr;
};

namespace {

int mixerVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
    if (!mixerLibrary()) {
        log("audio: no mixer; playing silently");
        return nullptr;
    }
    // Its failure is the one line below.
    quietenAlsaLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    mix().init(MIX_INIT_MP3);
    if (mix().openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no sound device can be opened (%s); playing silently", SDL_GetError());
        mix().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix().allocateChannels(16);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    mix().haltMusic();
    mix().haltChannel(-1);
    playing_.reset();
    // A handle that outlives the device must not free its stream after the mixer has closed.
    for (const auto& [path, loaded] : loadedMusic_) {
        if (const auto track = loaded.lock()) {
            mix().freeMusic(track->music);
            track->music = nullptr;
        }
    }
    for (const auto& [path, chunk] : effects_) mix().freeChunk(chunk);
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::playMusic(const std::string& path, bool loop) {
    // Looked up first: the stream playing now may be the one asked for, kept only by its playing.
    const auto loaded = loadedMusic_.find(path);
    auto track = loaded == loadedMusic_.end() ? nullptr : loaded->second.lock();
    stopMusic();
    playing_ = std::move(track);
    if (!playing_) {
        auto fresh = std::make_shared<Track>();
        fresh->music = mix().loadMusic(path.c_str());
        if (!fresh->music) {
            log("audio: cannot play music %s: %s", path.c_str(), SDL_GetError());
            return false;
        }
        playing_ = std::move(fresh);
    }
    if (mix().playMusic(playing_->music, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void MixerAudioDevice::stopMusic() {
    mix().haltMusic();
    playing_.reset();
}

void MixerAudioDevice::pauseMusic() {
    mix().pauseMusic();
}

void MixerAudioDevice::resumeMusic() {
    mix().resumeMusic();
}

void MixerAudioDevice::setMusicVolume(float v) {
    mix().volumeMusic(mixerVolume(v));
}

Mix_Chunk* MixerAudioDevice::effect(const std::string& path) {
    if (const auto found = effects_.find(path); found != effects_.end()) return found->second;
    Mix_Chunk* chunk = mix().loadEffect(path.c_str());
    if (!chunk) {
        log("audio: cannot play effect %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    mix().volumeChunk(chunk, effectVolume_);
    effects_.emplace(path, chunk);
    return chunk;
}

bool MixerAudioDevice::playEffect(const std::string& path) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return false;
    // Every channel busy is no fault: the effect is simply not heard.
    mix().playChannel(-1, chunk, 0);
    return true;
}

void MixerAudioDevice::setEffectVolume(float v) {
    effectVolume_ = mixerVolume(v);
    for (const auto& [path, chunk] : effects_) mix().volumeChunk(chunk, effectVolume_);
}

std::shared_ptr<LoadedSound> MixerAudioDevice::loadMusic(const std::string& path) {
    if (const auto loaded = loadedMusic_.find(path); loaded != loadedMusic_.end()) {
        if (auto track = loaded->second.lock()) return track;
    }
    auto track = std::make_shared<Track>();
    if (!FileUtils::readFile(path, track->bytes)) {
        log("audio: cannot load music %s: the file cannot be read", path.c_str());
        return nullptr;
    }
    // The stream reads from the bytes, which live as long as it.
    SDL_RWops* source = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
    track->music = source ? mix().loadMusicFrom(source, 1) : nullptr;
    if (!track->music) {
        log("audio: cannot load music %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    loadedMusic_[path] = track;
    return track;
}

std::shared_ptr<LoadedSound> MixerAudioDevice::loadEffect(const std::string& path) {
    // Effects stay decoded for the device's life once decoded, as when played first.
    return effect(path) ? std::make_shared<LoadedSound>() : nullptr;
}

}  // namespace platform
