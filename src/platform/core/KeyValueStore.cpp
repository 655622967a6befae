// KeyValueStore.cpp: the settings JSON file: tolerant reading (damaged files are kept aside),
// typed access, and an atomic replace on flush.
#include "platform/core/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/core/BoundedJson.h"
#include "platform/core/FileUtils.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// The game's own file is well under a kilobyte; anything near this is not a settings file.
constexpr size_t kLargestFile = 1 << 20;

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

const char* typeName(const nlohmann::json& v) {
    if (v.is_number_integer()) return "integer";
    if (v.is_number_float()) return "float";
    if (v.is_boolean()) return "boolean";
    if (v.is_string()) return "string";
    return v.type_name();
}

// The stored value if it has the expected type; otherwise null, logged.
const nlohmann::json* lookup(const nlohmann::json& data, const std::string& key, bool (*matches)(const nlohmann::json&),
                             const char* expected) {
    const auto it = data.find(key);
    if (it == data.end()) return nullptr;
    if (matches(*it)) return &*it;
    log("settings key \"%s\": expected %s, found %s; read as absent", key.c_str(), expected, typeName(*it));
    return nullptr;
}

bool isInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    if (v.is_number_integer()) {
        const long long x = v.get<long long>();
        return x >= INT_MIN && x <= INT_MAX;
    }
    return false;
}
// JSON writes 2.0 and 2 alike for people editing the file by hand; both read as a float.
bool isNumber(const nlohmann::json& v) {
    return v.is_number();
}
bool isBool(const nlohmann::json& v) {
    return v.is_boolean();
}
bool isString(const nlohmann::json& v) {
    return v.is_string();
}

// The shortest decimal that reads back as the same float, so the file shows 0.3 rather than
// 0.30000001192092896.
double shortestDouble(float v) {
    return std::strtod(shortestFloatText(v).c_str(), nullptr);
}

bool syncFolder(const std::string& path, std::string& reason) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) {
        reason = "cannot sync folder " + folder + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}
}  // namespace

// The damaged file goes to the first free "<path>.corrupt-N"; nothing is ever overwritten.
void keepDamagedFileAside(const std::string& path, const std::string& reason, const char* what) {
    std::string aside;
    for (unsigned n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("%s %s is damaged (%s); could not keep it as %s (%s); starting empty", what, path.c_str(), reason.c_str(),
            aside.c_str(), std::strerror(errno));
        return;
    }
    log("%s %s is damaged (%s); kept as %s and starting empty", what, path.c_str(), reason.c_str(), aside.c_str());
}

KeyValueStore::KeyValueStore(std::string path, const char* what) : path_(std::move(path)), what_(what) {
    std::string text, reason;
    switch (FileUtils::readRegularFile(path_, kLargestFile, text, reason)) {
        case FileRead::Missing: return;
        case FileRead::Denied:
        case FileRead::NotRegular:
            // Not damaged: whoever took the permission away may give it back, and the file with it;
            // a FIFO or a link to a device is someone's own arrangement.
            leaveFileAlone_ = true;
            log("%s %s cannot be read (%s); running on defaults and leaving the file as it is", what_, path_.c_str(),
                reason.c_str());
            return;
        case FileRead::TooLarge:
        case FileRead::Failed: keepDamagedFileAside(path_, "cannot read: " + reason, what_); return;
        case FileRead::Read: break;
    }
    std::optional<nlohmann::json> parsed = parseBoundedJson(text, reason);
    if (!parsed) {
        keepDamagedFileAside(path_, reason, what_);
        return;
    }
    if (!parsed->is_object()) {
        keepDamagedFileAside(path_, std::string("holds a JSON ") + parsed->type_name() + ", not an object", what_);
        return;
    }
    data_ = std::move(*parsed);
}

int KeyValueStore::getIntegerForKey(const std::string& key) const {
    const nlohmann::json* v = lookup(data_, key, isInt, "integer");
    return v ? v->get<int>() : 0;
}

float KeyValueStore::getFloatForKey(const std::string& key) const {
    const nlohmann::json* v = lookup(data_, key, isNumber, "float");
    return v ? v->get<float>() : 0.f;
}

bool KeyValueStore::getBoolForKey(const std::string& key) const {
    const nlohmann::json* v = lookup(data_, key, isBool, "boolean");
    return v ? v->get<bool>() : false;
}

std::string KeyValueStore::getStringForKey(const std::string& key) const {
    const nlohmann::json* v = lookup(data_, key, isString, "string");
    return v ? v->get<std::string>() : std::string();
}

void KeyValueStore::setIntegerForKey(const std::string& key, int v) {
    store(key, v);
}

void KeyValueStore::setFloatForKey(const std::string& key, float v) {
    store(key, shortestDouble(v));
}

void KeyValueStore::setBoolForKey(const std::string& key, bool v) {
    store(key, v);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& v) {
    store(key, v);
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return data_.contains(key);
}

void KeyValueStore::store(const std::string& key, nlohmann::json value) {
    const auto it = data_.find(key);
    if (it != data_.end() && *it == value) return;
    data_[key] = std::move(value);
    changed_ = true;
}

bool KeyValueStore::flush() {
    // The file already holds every value: writing it again would only wear the storage.
    if (!changed_) return true;
    if (leaveFileAlone_) {
        if (!warnedAlone_) log("%s %s is not written: it could not be read at start", what_, path_.c_str());
        warnedAlone_ = true;
        return false;
    }
    const std::string tmp = path_ + ".tmp";
    // Invalid UTF-8 in a stored string is written replaced rather than ending the program.
    const std::string text = data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        log("cannot write %s %s: %s", what_, tmp.c_str(), std::strerror(errno));
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    const int error = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        log("cannot write %s %s: %s", what_, tmp.c_str(), std::strerror(written ? errno : error));
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
        log("cannot replace %s %s with %s: %s", what_, path_.c_str(), tmp.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    ++writes_;
    changed_ = false;
    std::string reason;
    if (!syncFolder(path_, reason)) {
        // The new file is in place; only its survival of a power cut is in doubt.
        log("%s %s written, but %s", what_, path_.c_str(), reason.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
