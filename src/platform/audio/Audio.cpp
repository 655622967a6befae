// Audio.cpp: traces every call as the resource name was given, then resolves the name through the
// search paths and hands the full path to the device.
#include "platform/audio/Audio.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Volumes outside 0..1 (or not a number) are clamped, with a line naming the value.
float checkedVolume(const char* which, float v) {
    if (v >= 0.f && v <= 1.f) return v;
    // NaN fails both comparisons above and this one too, so it becomes 0. Likewise 1.5 becomes 1
    // and -0.2 becomes 0.
    const float clamped = v > 1.f ? 1.f : 0.f;
    log("audio: %s volume %g is outside 0..1, using %g", which, static_cast<double>(v), static_cast<double>(clamped));
    return clamped;
}

}  // namespace

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    trace("audio> music %s %s", name.c_str(), loop ? "loop" : "once");
    const std::string path = files_.fullPathForFilename(name);
    paused_ = false;
    // When the new track is missing or cannot be played, the old one is stopped as well, so
    // currentMusic() is empty and nothing from the previous scene plays on.
    if (path.empty() || !device_.playMusic(path, loop)) {
        device_.stopMusic();
        music_.clear();
        loop_ = false;
        return;
    }
    // The resource name is kept, not the resolved path, so currentMusic() returns what the caller
    // passed.
    music_ = name;
    loop_ = loop;
}

void Audio::stopBackgroundMusic() {
    device_.stopMusic();
    music_.clear();
    loop_ = false;
    paused_ = false;
}

void Audio::pauseBackgroundMusic() {
    trace("audio> pause");
    device_.pauseMusic();
    // Pausing while nothing plays leaves the flag false.
    paused_ = !music_.empty();
}

void Audio::resumeBackgroundMusic() {
    trace("audio> resume");
    device_.resumeMusic();
    paused_ = false;
}

void Audio::setBackgroundMusicVolume(float v) {
    trace("audio> music-volume %g", static_cast<double>(v));
    // The trace above shows the requested value; the getter and the device get the clamped one.
    musicVolume_ = checkedVolume("music", v);
    device_.setMusicVolume(musicVolume_);
}

void Audio::playEffect(const std::string& name) {
    trace("audio> effect %s", name.c_str());
    const std::string path = files_.fullPathForFilename(name);
    // A missing effect is skipped and leaves the music state alone.
    if (!path.empty()) device_.playEffect(path);
}

std::shared_ptr<LoadedSound> Audio::preloadMusic(const std::string& name) {
    // Resolved the same way as in playBackgroundMusic, so the device sees the same path later and
    // can use the loaded sound while the caller holds the handle.
    const std::string path = files_.fullPathForFilename(name);
    return path.empty() ? nullptr : device_.loadMusic(path);
}

std::shared_ptr<LoadedSound> Audio::preloadEffect(const std::string& name) {
    const std::string path = files_.fullPathForFilename(name);
    return path.empty() ? nullptr : device_.loadEffect(path);
}

void Audio::setEffectsVolume(float v) {
    trace("audio> effect-volume %g", static_cast<double>(v));
    effectVolume_ = checkedVolume("effect", v);
    device_.setEffectVolume(effectVolume_);
}

}  // namespace platform
