// KillableRun.cpp: spawning with a pipe on standard error, reading lines, killing and reaping.
#include "KillableRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// Runs a child process with its standard error on a pipe and keeps what it logs, line by line. The
// constructor spawns it, nextLine fills lines_, and wait drains the pipe before reaping, so the
// child cannot stall on a full pipe while its parent waits. pid_ stays -1 when the pipe or the
// spawn fails, and status_ stays negative until the child is reaped.
extern char** environ;

KillableRun::KillableRun(const std::string& script, const std::string& dataDir) {
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<std::string> args = {VORLEN_BINARY, "--headless", "--host",   "silent",
                                     "--data-dir",  dataDir,      "--script", script};
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end: while one is open, getline would never see the end
    // of the output.
    close(ends[1]);
    if (rc != 0) {
        close(ends[0]);
        return;
    }
    pid_ = pid;
    err_ = fdopen(ends[0], "r");
}

KillableRun::~KillableRun() {
    if (pid_ > 0 && status_ < 0) kill();
    if (err_) std::fclose(err_);
}

bool KillableRun::nextLine(std::string& line) {
    if (!err_) return false;
    char* text = nullptr;
    size_t capacity = 0;
    const ssize_t length = getline(&text, &capacity, err_);
    if (length < 0) {
        std::free(text);
        return false;
    }
    line.assign(text, static_cast<size_t>(length));
    std::free(text);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines_.push_back(line);
    return true;
}

void KillableRun::kill() {
    if (pid_ > 0 && status_ < 0) ::kill(pid_, SIGKILL);
    wait();
}

int KillableRun::wait() {
    if (pid_ <= 0 || status_ >= 0) return status_;
    for (std::string line; nextLine(line);) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}
