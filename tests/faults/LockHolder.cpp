// LockHolder.cpp: the child takes the lock, reports it on one pipe and waits on another.
#include "LockHolder.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void holdInChild(const std::string& database, const std::string& lockingSql, const int ready,
                              const int release) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(1);
    // A failure here or above exits before the byte is written, so the parent reads end of file
    // instead of 'h' and `holding()` stays false.
    if (sqlite3_exec(db, lockingSql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(2);
    const char held = 'h';
    if (write(ready, &held, 1) != 1) _exit(3);
    char ignored = 0;
    // Nothing is ever sent on this pipe: the read blocks until the parent closes its write end,
    // then returns 0.
    while (read(release, &ignored, 1) > 0) {
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
}

}  // namespace

LockHolder::LockHolder(const std::string& database, const std::string& lockingSql) {
    int ready[2];
    int release[2];
    // Not inherited by the game started later, which would keep the child waiting.
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    if (pipe2(release, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        // Were the child to keep its own copy of the write end, its read would never see end of
        // file.
        close(release[1]);
        holdInChild(database, lockingSql, ready[1], release[0]);
    }
    // Closed before the read below, which would otherwise block forever if the child exited
    // without reporting.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char held = 0;
    holding_ = pid_ > 0 && read(ready[0], &held, 1) == 1;
    close(ready[0]);
}

LockHolder::~LockHolder() {
    release();
}

void LockHolder::release() {
    // Closing the pipe is what ends the child's wait, so it must come before waitpid. The resets
    // let the destructor call this again harmlessly.
    if (release_ >= 0) close(release_);
    release_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
    holding_ = false;
}
