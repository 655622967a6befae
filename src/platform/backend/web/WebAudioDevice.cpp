// WebAudioDevice.cpp: each call is one function of the page's audio object.
#include "platform/backend/web/WebAudioDevice.h"

// In web/library_vorlen.js.
extern "C" {
// The int results of this and vorlen_audio_effect are read as truth values: zero becomes false for
// the caller.
int vorlen_audio_music(const char* path, int loop);
void vorlen_audio_stop_music();
void vorlen_audio_pause_music();
void vorlen_audio_resume_music();
void vorlen_audio_music_volume(float volume);
int vorlen_audio_effect(const char* path);
void vorlen_audio_effect_volume(float volume);
void vorlen_audio_page_hidden(int hidden);
void vorlen_audio_preload(const char* path);
}

namespace platform {

// The page gets a pointer into the caller's string, good only while that string lives unchanged,
// so it must not be kept after the call.
bool WebAudioDevice::playMusic(const std::string& path, bool loop) {
    return vorlen_audio_music(path.c_str(), loop) != 0;
}

void WebAudioDevice::stopMusic() {
    vorlen_audio_stop_music();
}

void WebAudioDevice::pauseMusic() {
    vorlen_audio_pause_music();
}

void WebAudioDevice::resumeMusic() {
    vorlen_audio_resume_music();
}

void WebAudioDevice::setMusicVolume(float v) {
    vorlen_audio_music_volume(v);
}

bool WebAudioDevice::playEffect(const std::string& path) {
    return vorlen_audio_effect(path.c_str()) != 0;
}

void WebAudioDevice::setEffectVolume(float v) {
    vorlen_audio_effect_volume(v);
}

// The returned object is a fresh, default-made LoadedSound that carries nothing about the path. It
// is non-null whatever the page makes of the file, so it does not tell whether decoding worked.
std::shared_ptr<LoadedSound> WebAudioDevice::loadMusic(const std::string& path) {
    vorlen_audio_preload(path.c_str());
    return std::make_shared<LoadedSound>();
}

std::shared_ptr<LoadedSound> WebAudioDevice::loadEffect(const std::string& path) {
    vorlen_audio_preload(path.c_str());
    return std::make_shared<LoadedSound>();
}

// Static, so a page event can be passed on without a device at hand.
void WebAudioDevice::pageHidden(bool hidden) {
    vorlen_audio_page_hidden(hidden ? 1 : 0);
}

}  // namespace platform
