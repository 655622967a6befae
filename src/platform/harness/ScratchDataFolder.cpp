// ScratchDataFolder.cpp: mkdtemp under the temporary folder; removed whole with the object.
#include "platform/harness/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace platform::harness {

// Returns null with a message in error, and makes no folder, when there is no temporary folder or
// mkdtemp fails.
std::unique_ptr<ScratchDataFolder> ScratchDataFolder::create(const std::string& appName, std::string& error) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for the run's data (" + ec.message() + "); pass --data-dir DIR";
        return nullptr;
    }
    // For "tiles" under /tmp this is "/tmp/tiles-data-XXXXXX"; mkdtemp replaces the six X's to
    // make a name not yet in use.
    const std::string pattern = (temp / (appName + "-data-XXXXXX")).string();
    // mkdtemp writes the final name into its argument, so it needs a writable copy ending in a
    // zero byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        error = "cannot make a temporary folder for the run's data in " + temp.string() + " (" + std::strerror(errno) +
                "); pass --data-dir DIR";
        return nullptr;
    }
    return std::unique_ptr<ScratchDataFolder>(new ScratchDataFolder(std::string(name.data()) + "/"));
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ec;
    // The overload with ec is used so that a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
    if (ec) log("cannot remove the temporary data folder %s: %s", path_.c_str(), ec.message().c_str());
}

}  // namespace platform::harness
