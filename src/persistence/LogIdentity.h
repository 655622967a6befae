// LogIdentity.h: a small record, kept beside the score file as "<path>-id", of the file as its log
// ("<path>-wal") was made for. A log left by a crash beside a file that has since been replaced
// (a backup copied over it) must never be played into that file: the record tells them apart.
#pragma once

#include <string>

namespace persistence::logidentity {

enum class Verdict {
    NoLog,    // no log, or an empty one: nothing would be played back
    Belongs,  // the log was made for this file (or no record says otherwise)
    Foreign,  // the file is not the one the log was made for
};

Verdict check(const std::string& path);
// Records the file as it is now; called when nothing is in its log yet, and after folding the log
// into it.
void record(const std::string& path);
// Called before the log is folded into the file: a crash half-way leaves the log trusted.
void markFolding(const std::string& path);

}  // namespace persistence::logidentity
