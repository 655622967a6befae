// Audio.h: background music and sound effects. The front end writes the trace lines and keeps
// the volumes; a backend device plays (SDL2_mixer) or does nothing (headless).
#pragma once

#include <memory>
#include <string>

namespace platform {

// A sound a device has read and decoded ahead of its playing; what it holds lives as long as a
// handle does (and, for music, as long as it plays).
class LoadedSound {
public:
    virtual ~LoadedSound() = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Full paths; false when the file cannot be played. A path loaded below and still held plays
    // without reading its file.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual bool playEffect(const std::string& path) = 0;
    virtual void setEffectVolume(float v) = 0;
    // Reads and decodes ahead of playing; null (logged) when the file cannot be played.
    virtual std::shared_ptr<LoadedSound> loadMusic(const std::string& path) = 0;
    virtual std::shared_ptr<LoadedSound> loadEffect(const std::string& path) = 0;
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
    // Loads a sound before it is needed, so that playing it by name later reads and decodes no
    // file while the handle lives. Null when it cannot be found (logged) or played.
    std::shared_ptr<LoadedSound> preloadMusic(const std::string& name);
    std::shared_ptr<LoadedSound> preloadEffect(const std::string& name);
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
