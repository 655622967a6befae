// ResourceSearch.cpp: the candidates in order; the first with a common/ folder wins.
#include "platform/harness/ResourceSearch.h"

#include <sys/stat.h>

#include <vector>

#include "platform/harness/BackendChoice.h"

// Set by the build for this file: the install prefix's data folder and the source tree.
#ifndef RESOURCE_INSTALL_DIR
#define RESOURCE_INSTALL_DIR ""
#endif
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
            candidates.push_back(exe + "../share/" + appName + "/resources");
        }
        if (*RESOURCE_INSTALL_DIR) candidates.push_back(std::string(RESOURCE_INSTALL_DIR) + "/resources");
        if (*RESOURCE_SOURCE_DIR) candidates.push_back(std::string(RESOURCE_SOURCE_DIR) + "/resources");
    }
    for (const auto& c : candidates) {
        if (isDirectory(c + "/common")) return c;
        searched += (searched.empty() ? "" : ", ") + c;
    }
    return {};
}

}  // namespace platform::harness
