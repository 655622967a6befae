// LockHolder.h: another program holding the score file: a child process that opens it, runs the
// statements that take its lock, and lets go (commits and closes) when told to or when destroyed.
#pragma once

#include <sys/types.h>

#include <string>

class LockHolder {
public:
    // Returns once the child holds the lock; `holding()` says whether it does.
    LockHolder(const std::string& database, const std::string& lockingSql);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return holding_; }
    // Commits, closes the file and waits for the child to end.
    void release();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};
