// FileUtils.cpp: resource lookup through the search paths, and the writable folder.
#include "platform/core/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

namespace {
std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// A search path relative to the resource root, unless it is absolute.
std::string folderFor(const std::string& root, const std::string& path) {
    const std::string dir = withoutTrailingSlash(path);
    if ((!dir.empty() && dir.front() == '/') || root.empty()) return dir;
    return dir.empty() ? root : root + "/" + dir;
}
}  // namespace

void FileUtils::setResourceRoot(std::string root) {
    root_ = withoutTrailingSlash(std::move(root));
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::vector<std::string> searched;
    if (name.front() == '/') {
        if (isFileExist(name) || isPending(name)) return name;
    } else {
        for (const std::string& path : paths_) {
            const std::string dir = folderFor(root_, path);
            const std::string candidate = dir.empty() ? name : dir + "/" + name;
            if (isFileExist(candidate) || isPending(candidate)) return candidate;
            searched.push_back(dir.empty() ? "." : dir);
        }
    }
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        reportedMissing_.push_back(name);
        std::string folders;
        for (const std::string& dir : searched) folders += (folders.empty() ? "" : ", ") + dir;
        log("resource not found: %s (searched: %s)", name.c_str(), folders.c_str());
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
    struct stat st {};
    return ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FileUtils::setWritablePath(std::string dir) {
    if (dir.empty()) {
        writable_.clear();
        return;
    }
    if (dir.back() != '/') dir += '/';
    writable_ = dir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) log("cannot create writable folder %s: %s", dir.c_str(), error.message().c_str());
}

bool FileUtils::readFile(const std::string& fullPath, std::string& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

}  // namespace platform
