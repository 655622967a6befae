// FileUtils.h: resource lookup through search paths, the writable folder, and reading files that
// come from outside (settings) without trusting what kind of file they are.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// How reading a file of outside data went.
enum class FileRead { Read, Missing, Denied, NotRegular, TooLarge, Failed };

class FileUtils {
public:
    // The folder holding the bucket folders (sd/, hd/, ..., common/).
    void setResourceRoot(std::string root);
    // Folders relative to the resource root (or absolute), tried in order.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return paths_; }
    // The full path of the first match, or "" (logged once per name, with the folders searched).
    std::string fullPathForFilename(const std::string& name) const;
    // A sharper folder holding the same pictures as the first search path, for dense screens
    // ("" or the first search path itself: none).
    void setArtFolder(std::string folder) { art_ = std::move(folder); }
    // The folder images are drawn from: the art folder when one is set, else the first search path.
    std::string getArtFolder() const;
    // The same picture in the art folder, for a file found at `found` in the first search path;
    // "" when there is no sharper one.
    std::string sharperPath(const std::string& name, const std::string& found) const;
    bool isFileExist(const std::string& fullPath) const;
    // Files on their way (the browser fetches some after the first frame): the lookup finds them,
    // and they stay pending until they are in. Set while any is on its way, cleared (null) after.
    void setPendingFiles(std::function<bool(const std::string& fullPath)> pending) { pending_ = std::move(pending); }
    bool hasPendingFiles() const { return static_cast<bool>(pending_); }
    bool isPending(const std::string& fullPath) const { return pending_ && pending_(fullPath); }
    // Whether any of them is a file scenes read when they open (not only one that preloads and
    // sounds wait for): a change to the next scene waits while this holds. Set and cleared with them.
    void setSceneFilesOnTheWay(std::function<bool()> onTheWay) { sceneFilesOnTheWay_ = std::move(onTheWay); }
    bool sceneFilesOnTheWay() const { return sceneFilesOnTheWay_ && sceneFilesOnTheWay_(); }
    // Ends in a separator; created if missing.
    void setWritablePath(std::string dir);
    const std::string& getWritablePath() const { return writable_; }
    // Whole file as bytes; false when it cannot be read.
    static bool readFile(const std::string& fullPath, std::string& out);
    // Reads `path` whole only when it is a regular file (or a link to one) of at most `limit`
    // bytes: a FIFO, a device or a folder is never read, so nothing blocks and nothing endless is
    // read. Otherwise `reason` says why, for a log line ("not a regular file but a FIFO").
    static FileRead readRegularFile(const std::string& path, size_t limit, std::string& out, std::string& reason);

private:
    std::string root_;
    std::vector<std::string> paths_;
    std::string art_;
    std::string writable_;
    std::function<bool(const std::string&)> pending_;
    std::function<bool()> sceneFilesOnTheWay_;
    mutable std::vector<std::string> reportedMissing_;
};

}  // namespace platform
