// KeyValueStore.h: typed settings kept in a JSON file in the writable folder.
// Writes stay in memory until flush(), which replaces the file atomically.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Moves a damaged file to the first free "<path>.corrupt-N" and logs why ("<what> <path> is damaged").
void keepDamagedFileAside(const std::string& path, const std::string& reason, const char* what = "settings file");

class KeyValueStore {
public:
    // Reads `path`; a missing file is an empty store. A corrupt, unreadable or oversized file is
    // logged, moved aside (same name plus ".corrupt-<n>") and read as empty. A file that
    // permissions keep from being read, and anything that is not a regular file (a FIFO, a link to
    // a device, a folder), is logged and read as empty, and never moved or written over.
    // `what` names the file in the log ("settings file").
    explicit KeyValueStore(std::string path, const char* what = "settings file");

    // A missing key, or one holding another type, reads 0, 0.0, false or "" (a wrong type is logged).
    int getIntegerForKey(const std::string& key) const;
    float getFloatForKey(const std::string& key) const;
    bool getBoolForKey(const std::string& key) const;
    std::string getStringForKey(const std::string& key) const;
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setBoolForKey(const std::string& key, bool v);
    void setStringForKey(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key) const;
    // Temporary file, fsync, rename: a crash leaves the old or the new file, never half of one.
    // Nothing is written when no value changed since the file was read or last written.
    bool flush();
    const std::string& path() const { return path_; }
    // How many times the file has been written (tests use it).
    unsigned writeCount() const { return writes_; }

private:
    // Sets the value, noting a change only when it differs from the stored one.
    void store(const std::string& key, nlohmann::json value);

    std::string path_;
    const char* what_;
    nlohmann::json data_ = nlohmann::json::object();
    unsigned writes_ = 0;
    bool changed_ = false;
    bool leaveFileAlone_ = false;
    bool warnedAlone_ = false;
};

}  // namespace platform
