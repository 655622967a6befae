// KillableRun.h: the real binary playing a script in the background, its log read line by line as it
// comes, so that a test can kill it (SIGKILL) at a moment chosen by how far it has got.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

class KillableRun {
public:
    // Starts `vorlen --headless --host silent --data-dir DATA --script SCRIPT`; standard error is read here.
    KillableRun(const std::string& script, const std::string& dataDir);
    ~KillableRun();
    KillableRun(const KillableRun&) = delete;
    KillableRun& operator=(const KillableRun&) = delete;

    bool started() const { return pid_ > 0; }
    // The next log line, without its newline; false at the end of the output.
    bool nextLine(std::string& line);
    // SIGKILL now; then reads what was written before the kill and reaps the process.
    void kill();
    // Reads to the end and reaps; the exit status, or 128 + the signal.
    int wait();
    const std::vector<std::string>& lines() const { return lines_; }

private:
    pid_t pid_ = -1;
    FILE* err_ = nullptr;
    int status_ = -1;
    std::vector<std::string> lines_;
};
