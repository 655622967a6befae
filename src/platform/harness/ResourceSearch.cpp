// ResourceSearch.cpp: the candidates in order; the first with a common/ folder wins.
#include "platform/harness/ResourceSearch.h"

#include <sys/stat.h>

#include <vector>

#include "platform/harness/BackendChoice.h"

// Set by development builds only: the source tree, for a binary run from its build folder. An
// installed game knows no path of the machine it was built on.
#ifndef RESOURCE_SOURCE_DIR
#define RESOURCE_SOURCE_DIR ""
#endif

namespace platform::harness {

namespace {
bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string findResources(const std::string& given, const std::string& appName, std::string& searched) {
    std::vector<std::string> candidates;
    if (!given.empty()) {
        candidates.push_back(given);
    } else {
        const std::string exe = programFolder();
        if (!exe.empty()) {
            candidates.push_back(exe + "resources");
            // Installed: PREFIX/games/NAME beside PREFIX/share/games/NAME/resources.
            candidates.push_back(exe + "../share/games/" + appName + "/resources");
        }
        if (*RESOURCE_SOURCE_DIR) candidates.push_back(std::string(RESOURCE_SOURCE_DIR) + "/resources");
    }
    for (const auto& c : candidates) {
        if (isDirectory(c + "/common")) return c;
        searched += (searched.empty() ? "" : ", ") + c;
    }
    return {};
}

}  // namespace platform::harness
