// Settings.h: the player's preferences and the undo budget, as typed keys of the engine's
// key-value store. Keeps the audio engine's volumes in step with the stored ones.
#pragma once

#include <string>

namespace platform {
class KeyValueStore;
}

namespace persistence {

class Settings {
public:
    // Created on the first call (first launch writes the defaults; both volumes are applied).
    static Settings* getInstance();
    virtual ~Settings();

    float getMusicVolume() const;
    void setMusicVolume(float volume);
    float getFxVolume() const;
    void setFxVolume(float volume);
    int getUndo() const;
    void setUndo(int undo);
    std::string getUndoTimer() const;
    void setUndoTimer(const std::string& utcText);
    bool getReduceAds() const;
    void setReduceAds(bool reduce);
    // The getter of the hints setting.
    bool enableHints() const;
    void setHints(bool hints);
    // The chosen skin as its stored number (0 spots, 1 stars, 2 diamonds, -1 a random one for each
    // board), as written; the skins read it.
    int getSkin() const;
    void setSkin(int skin);
    void flush();

private:
    Settings();
    platform::KeyValueStore& store_;
};

}  // namespace persistence
