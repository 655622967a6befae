// ScratchDataFolder.h: the data folder of a headless run that names none: fresh, and gone at exit,
// so scripted and test runs never read or change the player's own settings and scores.
#pragma once

#include <memory>
#include <string>

namespace platform::harness {

class ScratchDataFolder {
public:
    // A new empty folder under the system's temporary folder (TMPDIR); null, with `error` set,
    // when none can be made.
    static std::unique_ptr<ScratchDataFolder> create(const std::string& appName, std::string& error);
    // Removes the folder and everything the run wrote into it.
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    // The folder, ending in '/'.
    const std::string& path() const { return path_; }

private:
    explicit ScratchDataFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

}  // namespace platform::harness
