// LogIdentity.cpp: the record is one line: the file's size, its inode and its modification time to
// the nanosecond; or "folding" while the log is being folded into the file. Between two folds
// SQLite writes nothing to the file itself, so the record stays true. The file is only ever
// looked at with stat: closing a descriptor of it would drop the connection's locks on it.
#include "persistence/LogIdentity.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace persistence::logidentity {

namespace {

const char* const kFolding = "folding";

std::string recordPath(const std::string& path) {
    return path + "-id";
}

// The file as it is now; empty when it does not exist.
std::string identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return std::to_string(info.st_size) + " " + std::to_string(info.st_ino) + " " +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

void write(const std::string& path, const std::string& line) {
    // A new file renamed over the old one, so that a crash leaves one or the other whole.
    const std::string fresh = recordPath(path) + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << line << "\n";
        if (!out.flush()) return;
    }
    std::rename(fresh.c_str(), recordPath(path).c_str());
}

}  // namespace

Verdict check(const std::string& path) {
    struct stat log {};
    if (::stat((path + "-wal").c_str(), &log) != 0 || log.st_size == 0) return Verdict::NoLog;
    std::ifstream in(recordPath(path), std::ios::binary);
    if (!in) return Verdict::Belongs;
    std::string recorded;
    std::getline(in, recorded);
    if (recorded.empty() || recorded == kFolding) return Verdict::Belongs;
    return recorded == identityOf(path) ? Verdict::Belongs : Verdict::Foreign;
}

void record(const std::string& path) {
    const std::string identity = identityOf(path);
    if (!identity.empty()) write(path, identity);
}

void markFolding(const std::string& path) {
    write(path, kFolding);
}

}  // namespace persistence::logidentity
