// MixerAudioDevice.h: music and effects played through SDL2_mixer; effects are decoded once per
// file, music loaded ahead is held in memory while a handle or its playing keeps it.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace platform {

class MixerAudioDevice : public AudioDevice {
public:
    // Null (logged) when no sound device can be opened.
    static std::unique_ptr<MixerAudioDevice> open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    bool playEffect(const std::string& path) override;
    void setEffectVolume(float v) override;
    std::shared_ptr<LoadedSound> loadMusic(const std::string& path) override;
    std::shared_ptr<LoadedSound> loadEffect(const std::string& path) override;

private:
    struct Track;
    MixerAudioDevice() = default;
    // The decoded effect of a file, decoding it on the first call; null (logged) when it cannot.
    Mix_Chunk* effect(const std::string& path);
    std::shared_ptr<Track> playing_;
    std::map<std::string, std::weak_ptr<Track>> loadedMusic_;
    std::map<std::string, Mix_Chunk*> effects_;
    int effectVolume_ = MIX_MAX_VOLUME;
};

}  // namespace platform
