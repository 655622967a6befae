// Settings.cpp: typed reads and writes of the player's preferences, with the first-launch defaults.
#include "persistence/Settings.h"

#include "names/SettingKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/KeyValueStore.h"

namespace persistence {

namespace {

using names::key::kAds;
using names::key::kFirstLaunch;
using names::key::kFx;
using names::key::kHints;
using names::key::kMusic;
using names::key::kSkin;
using names::key::kUndo;
using names::key::kUndoTimer;

constexpr float kDefaultVolume = 0.3f;
constexpr int kDefaultUndo = 3;
// The first skin, spots.
constexpr int kDefaultSkin = 0;

Settings* instance = nullptr;

// Tests start many engines; the instance holds the store of the engine it was made with.
void resetForTests() {
    delete instance;
    instance = nullptr;
}

}  // namespace

Settings* Settings::getInstance() {
    if (!instance) {
        // Added with each new instance, so that a reset drops the reference to the old engine's
        // store before the next engine is used.
        platform::Engine::addResetHook(&resetForTests);
        instance = new Settings();
    }
    return instance;
}

Settings::Settings() : store_(platform::engine().store()) {
    if (store_.getIntegerForKey(kFirstLaunch) == 0) {
        // All in memory, then one write of the file; the volumes are applied below.
        store_.setFloatForKey(kMusic, kDefaultVolume);
        store_.setFloatForKey(kFx, kDefaultVolume);
        store_.setIntegerForKey(kUndo, kDefaultUndo);
        store_.setBoolForKey(kHints, true);
        store_.setBoolForKey(kAds, false);
        store_.setIntegerForKey(kSkin, kDefaultSkin);
        store_.setIntegerForKey(kFirstLaunch, 1);
        flush();
    }
    platform::Audio& audio = platform::engine().audio();
    audio.setBackgroundMusicVolume(getMusicVolume());
    audio.setEffectsVolume(getFxVolume());
}

Settings::~Settings() = default;

float Settings::getMusicVolume() const {
    return store_.getFloatForKey(kMusic);
}

void Settings::setMusicVolume(const float volume) {
    // The store keeps the value as given, while Audio clamps its own copy: 1.5 is stored as 1.5
    // but played at 1.
    store_.setFloatForKey(kMusic, volume);
    platform::engine().audio().setBackgroundMusicVolume(volume);
    flush();
}

float Settings::getFxVolume() const {
    return store_.getFloatForKey(kFx);
}

void Settings::setFxVolume(const float volume) {
    store_.setFloatForKey(kFx, volume);
    platform::engine().audio().setEffectsVolume(volume);
    flush();
}

int Settings::getUndo() const {
    return store_.getIntegerForKey(kUndo);
}

void Settings::setUndo(const int undo) {
    store_.setIntegerForKey(kUndo, undo);
    // This also writes out a timer text set earlier through setUndoTimer, which does not flush by
    // itself.
    flush();
}

std::string Settings::getUndoTimer() const {
    return store_.getStringForKey(kUndoTimer);
}

// Written often by the refill timer; it rides along with the next flush.
void Settings::setUndoTimer(const std::string& utcText) {
    store_.setStringForKey(kUndoTimer, utcText);
}

bool Settings::getReduceAds() const {
    return store_.getBoolForKey(kAds);
}

void Settings::setReduceAds(const bool reduce) {
    store_.setBoolForKey(kAds, reduce);
    flush();
}

bool Settings::enableHints() const {
    return store_.getBoolForKey(kHints);
}

void Settings::setHints(const bool hints) {
    store_.setBoolForKey(kHints, hints);
    flush();
}

int Settings::getSkin() const {
    return store_.getIntegerForKey(kSkin);
}

void Settings::setSkin(const int skin) {
    store_.setIntegerForKey(kSkin, skin);
    flush();
}

void Settings::flush() {
    // Public because a caller of setUndoTimer that needs the text on disk at once has to ask for
    // it.
    store_.flush();
}

}  // namespace persistence
