// FileUtils.cpp: resource lookup through the search paths, the writable folder, and careful reads.
#include "platform/core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {

namespace {
// Stops at one character, so "/" stays the root folder; "hd//" becomes "hd" and an empty string
// stays empty.
std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Sorts an errno value into the outcomes callers tell apart and always fills in `reason`. The
// value is passed in because later library calls may change errno.
FileRead openFailure(int error, std::string& reason) {
    reason = std::strerror(error);
    // No folder, or a file where a folder should be: there is no file.
    if (error == ENOENT || error == ENOTDIR) return FileRead::Missing;
    if (error == EACCES || error == EPERM) return FileRead::Denied;
    return FileRead::Failed;
}

// A search path relative to the resource root, unless it is absolute.
std::string folderFor(const std::string& root, const std::string& path) {
    std::string dir = withoutTrailingSlash(path);
    // With no root set, a relative folder is left relative to the working directory.
    if ((!dir.empty() && dir.front() == '/') || root.empty()) return dir;
    // An empty path stands for the root itself. Root "res" with path "hd/" gives "res/hd".
    return dir.empty() ? root : root + "/" + dir;
}
}  // namespace

void FileUtils::setResourceRoot(std::string root) {
    root_ = withoutTrailingSlash(std::move(root));
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
}

// Tries the search paths in order and returns the first hit; an absolute name skips them and is
// tested as it stands. Callers must be ready for an empty result.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::vector<std::string> searched;
    if (name.front() == '/') {
        if (isFileExist(name) || isPending(name)) return name;
    } else {
        for (const std::string& path : paths_) {
            const std::string dir = folderFor(root_, path);
            std::string candidate = dir.empty() ? std::string() : dir + '/';
            candidate += name;
            // A pending file counts as found, so one on its way in an earlier folder wins over one
            // already present in a later folder.
            if (isFileExist(candidate) || isPending(candidate)) return candidate;
            searched.push_back(dir.empty() ? "." : dir);
        }
    }
    // The list of reported names outlives a change of search paths, so a name is logged once in
    // the life of this object.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        reportedMissing_.push_back(name);
        std::string folders;
        for (const std::string& dir : searched) folders += (folders.empty() ? "" : ", ") + dir;
        log("resource not found: %s (searched: %s)", name.c_str(), folders.c_str());
    }
    return {};
}

std::string FileUtils::getArtFolder() const {
    if (!art_.empty()) return art_;
    return paths_.empty() ? std::string() : paths_.front();
}

std::string FileUtils::sharperPath(const std::string& name, const std::string& found) const {
    // Absolute names don't go through the search paths, so they have no counterpart in the art
    // folder.
    if (art_.empty() || paths_.empty() || art_ == paths_.front() || name.empty() || name.front() == '/') return {};
    // Only a hit in the first search path qualifies. With root "res", paths "sd" and "common" and
    // art folder "hd", "res/sd/a.png" leads to "res/hd/a.png", while "res/common/a.png" gives "".
    if (found != folderFor(root_, paths_.front()) + "/" + name) return {};
    const std::string candidate = folderFor(root_, art_) + "/" + name;
    return isFileExist(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
    struct stat st {};
    // stat follows links, so a link to a regular file counts; a folder of that name doesn't.
    return ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FileUtils::setWritablePath(std::string dir) {
    if (dir.empty()) {
        writable_.clear();
        return;
    }
    if (dir.back() != '/') dir += '/';
    // Stored before the folder is created and kept if that fails: the failure is only logged, and
    // later writes there have to cope with it.
    writable_ = dir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) log("cannot create writable folder %s: %s", dir.c_str(), error.message().c_str());
}

bool FileUtils::readFile(const std::string& fullPath, std::string& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on `buffer`, not on `in`, so it still reads as an empty
    // string with true.
    buffer << in.rdbuf();
    if (in.bad()) return false;
    // Assigned only at the end, so a false return leaves the caller's string as it was.
    out = buffer.str();
    return true;
}

// Unlike readFile, this empties `out` at once and leaves it empty on any failure. `reason` is
// written only when the result isn't Read.
FileRead FileUtils::readRegularFile(const std::string& path, size_t limit, std::string& out, std::string& reason) {
    out.clear();
    // Looked at before it is opened: opening a FIFO for reading would wait for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return openFailure(errno, reason);
    if (!S_ISREG(st.st_mode)) {
        reason = std::string("not a regular file but ") + kindOf(st.st_mode);
        return FileRead::NotRegular;
    }
    const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
    // A file of exactly `limit` bytes is accepted. This size is only a first test; the loop below
    // counts what really arrives.
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        reason = tooLarge;
        return FileRead::TooLarge;
    }
    // Non-blocking, in case something other than that file has taken its name since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return openFailure(errno, reason);
    FileRead result = FileRead::Read;
    // Asks the open descriptor, not the name, so the file that is checked is the one that is read.
    // A failure sets `result` instead of returning, so that close is still reached.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        result = FileRead::NotRegular;
    }
    char buffer[4096];
    while (result == FileRead::Read) {
        // With a limit of 5000, a full read of 4096 bytes leaves room for 904; if the next read
        // brings 905, the result is TooLarge.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal broke off the call before any data came, so it is simply repeated.
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            result = FileRead::Failed;
        } else if (out.size() + static_cast<size_t>(got) > limit) {
            reason = tooLarge;  // it grew while being read
            result = FileRead::TooLarge;
        } else {
            out.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    // Drops what was gathered before a failure, so half a file is never taken for a whole one.
    if (result != FileRead::Read) out.clear();
    return result;
}

}  // namespace platform
