// ScriptFeed.cpp: non-blocking reads of a pipe, split into lines.
#include "platform/harness/ScriptFeed.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::harness {

bool ScriptFeed::isPipe(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

std::unique_ptr<ScriptFeed> ScriptFeed::open(const std::string& path, std::string& error) {
    // Read and write: the pipe never reports its end while writers come and go; `quit` ends it.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the script pipe " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ScriptFeed>(new ScriptFeed(fd));
}

ScriptFeed::~ScriptFeed() {
    close(fd_);
}

void ScriptFeed::waitForLine(double seconds) const {
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(seconds * 1000));
}

void ScriptFeed::poll(ScriptRunner& runner, const ScriptRunner::Done& done) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd_, buffer, sizeof buffer)) > 0) pending_.append(buffer, static_cast<size_t>(got));
    size_t end = 0;
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        ++lines_;
        std::string error;
        auto commands = parseScript(line, error);
        if (!commands) {
            // The parser numbers from the start of the text it was given: here, this one line.
            const size_t reason = error.find(':');
            const std::string rest = reason == std::string::npos ? ": " + error : error.substr(reason);
            if (done) done({false, false, "line " + std::to_string(lines_) + rest});
            continue;
        }
        for (auto& c : *commands) c.line = lines_;
        runner.run(*commands, done);
    }
}

}  // namespace platform::harness
