// SetAside.h: moving a score file, or only its log, out of the way under a time-stamped name,
// never deleting it.
#pragma once

#include <string>
#include <vector>

namespace persistence {

// The parts of a score file: the file itself, its log and the log's index.
inline const std::vector<const char*> kFileAndLog = {"", "-wal", "-shm"};
inline const std::vector<const char*> kLogOnly = {"-wal", "-shm"};

// Whether anything (even a dangling link) is at `path`.
bool exists(const std::string& path);

// Renames the `parts` of `path` that exist to "<path>.<label>-YYYYMMDD-HHMMSS" (UTC by the wall
// clock, "-N" added when that is taken) plus the part's suffix: all of them or, on a failure
// (`problem` says why), none. No connection to the file may be open.
bool keepAside(const std::string& path, const char* label, const std::vector<const char*>& parts, std::string& aside,
               std::string& problem);

}  // namespace persistence
