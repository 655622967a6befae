// WebAudioDevice.h: music and effects through Web Audio (web/library_vorlen.js): the browser
// decodes the MP3 files; the context is unlocked by the first touch, click or key and suspended
// while the page is hidden.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace platform {

class WebAudioDevice : public AudioDevice {
public:
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    bool playEffect(const std::string& path) override;
    void setEffectVolume(float v) override;
    // The page starts decoding the file (off the frame) and keeps it, so playing it reads nothing.
    std::shared_ptr<LoadedSound> loadMusic(const std::string& path) override;
    std::shared_ptr<LoadedSound> loadEffect(const std::string& path) override;
    // The page was hidden (true) or shown again (false).
    static void pageHidden(bool hidden);
};

}  // namespace platform
