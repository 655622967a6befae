// SetAside.cpp: a damaged file goes with its log, which holds part of its data and which a new
// file would otherwise find and drop. (SQLite has already played back or dropped a rollback
// journal while checking the file.)
#include "persistence/SetAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/Engine.h"

namespace persistence {

namespace {

// "<path>.<label>-YYYYMMDD-HHMMSS" in UTC by the wall clock, with "-N" added when that is taken.
std::string asideName(const std::string& path, const char* const label) {
    const int64_t nanos = platform::engine().wallClockNanos();
    const std::time_t now = static_cast<std::time_t>(nanos / 1'000'000'000 - (nanos % 1'000'000'000 < 0));
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "." + label + "-" + stamp;
    std::string aside = base;
    const auto taken = [](const std::string& name) {
        return exists(name) || exists(name + "-wal") || exists(name + "-shm");
    };
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool keepAside(const std::string& path, const char* const label, const std::vector<const char*>& parts,
               std::string& aside, std::string& problem) {
    aside = asideName(path, label);
    std::vector<const char*> moved;
    for (const char* suffix : parts) {
        if (*suffix && !exists(path + suffix)) continue;
        if (std::rename((path + suffix).c_str(), (aside + suffix).c_str()) != 0) {
            problem = std::strerror(errno);
            // Never a file here and its log there.
            for (const char* back : moved) std::rename((aside + back).c_str(), (path + back).c_str());
            return false;
        }
        moved.push_back(suffix);
    }
    return true;
}

}  // namespace persistence
