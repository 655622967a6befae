// SilentAudioDevice.h: the audio device that plays nothing: headless runs (the front end's trace
// lines are their record) and machines where no sound device opens.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace platform {

class SilentAudioDevice : public AudioDevice {
public:
    bool playMusic(const std::string& /*path*/, bool /*loop*/) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float /*v*/) override {}
    bool playEffect(const std::string& /*path*/) override { return true; }
    void setEffectVolume(float /*v*/) override {}
    // Nothing is read: nothing is ever played.
    std::shared_ptr<LoadedSound> loadMusic(const std::string& /*path*/) override {
        return std::make_shared<LoadedSound>();
    }
    std::shared_ptr<LoadedSound> loadEffect(const std::string& /*path*/) override {
        return std::make_shared<LoadedSound>();
    }
};

}  // namespace platform
