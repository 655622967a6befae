// FileUtils.h: resource lookup through search paths, and the writable folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class FileUtils {
public:
    // The folder holding the bucket folders (sd/, hd/, ..., common/).
    void setResourceRoot(std::string root);
    // Folders relative to the resource root (or absolute), tried in order.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return paths_; }
    // The full path of the first match, or "" (logged once per name, with the folders searched).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& fullPath) const;
    // Files on their way (the browser fetches some after the first frame): the lookup finds them,
    // and they stay pending until they are in. Set while any is on its way, cleared (null) after.
    void setPendingFiles(std::function<bool(const std::string& fullPath)> pending) { pending_ = std::move(pending); }
    bool hasPendingFiles() const { return static_cast<bool>(pending_); }
    bool isPending(const std::string& fullPath) const { return pending_ && pending_(fullPath); }
    // Ends in a separator; created if missing.
    void setWritablePath(std::string dir);
    const std::string& getWritablePath() const { return writable_; }
    // Whole file as bytes; false when it cannot be read.
    static bool readFile(const std::string& fullPath, std::string& out);

private:
    std::string root_;
    std::vector<std::string> paths_;
    std::string writable_;
    std::function<bool(const std::string&)> pending_;
    mutable std::vector<std::string> reportedMissing_;
};

}  // namespace platform
