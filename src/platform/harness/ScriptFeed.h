// ScriptFeed.h: a play script read from a pipe (a FIFO given to --script) line by line as the
// lines arrive, so a test can drive a running window and ask for dumps when it needs them. The
// program runs on between lines; a `quit` line (or closing the window) ends it.
#pragma once

#include <memory>
#include <string>

#include "platform/harness/ScriptRunner.h"

namespace platform::harness {

class ScriptFeed {
public:
    // Whether `path` is a pipe (read as a feed) rather than a file (read whole at start).
    static bool isPipe(const std::string& path);
    // Null (with `error`) when the pipe cannot be opened.
    static std::unique_ptr<ScriptFeed> open(const std::string& path, std::string& error);
    ~ScriptFeed();
    ScriptFeed(const ScriptFeed&) = delete;
    ScriptFeed& operator=(const ScriptFeed&) = delete;

    // Queues every complete line that has arrived, numbered from the start of the feed; `done`
    // hears the outcome of each. Never waits.
    void poll(ScriptRunner& runner, const ScriptRunner::Done& done);
    // Sleeps until more text arrives or `seconds` pass (for a loop with nothing else to do).
    void waitForLine(double seconds) const;

private:
    explicit ScriptFeed(int fd) : fd_(fd) {}
    int fd_;
    std::string pending_;
    int lines_ = 0;
};

}  // namespace platform::harness
