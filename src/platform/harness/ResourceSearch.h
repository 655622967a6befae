// ResourceSearch.h: where the folder holding the resource buckets is found.
#pragma once

#include <string>

namespace platform::harness {

// The folder that holds common/ and the bucket folders: `given` when not empty, else next to the
// program, then the data folder of `appName` installed beside it, then (development builds only)
// the source tree. "" when none has them; `searched` then lists the places tried.
std::string findResources(const std::string& given, const std::string& appName, std::string& searched);

}  // namespace platform::harness
