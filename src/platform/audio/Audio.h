// Audio.h: background music and sound effects. The front end writes the trace lines and keeps
// the volumes; a backend device plays (SDL2_mixer) or does nothing (headless).
#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Full paths; false when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual bool playEffect(const std::string& path) = 0;
    virtual void setEffectVolume(float v) = 0;
};

class FileUtils;

class Audio {
public:
    Audio(AudioDevice& device, const FileUtils& files) : device_(device), files_(files) {}
    // Names are resource names, looked up through the search paths (a miss is logged).
    void playBackgroundMusic(const std::string& name, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void playEffect(const std::string& name);
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectVolume_; }
    // What is playing now ("" for nothing), for tests and dumps.
    const std::string& currentMusic() const { return music_; }
    bool isMusicLooping() const { return loop_; }
    bool isMusicPaused() const { return paused_; }

private:
    AudioDevice& device_;
    const FileUtils& files_;
    std::string music_;
    bool loop_ = false, paused_ = false;
    float musicVolume_ = 1.f, effectVolume_ = 1.f;
};

}  // namespace platform
