// Log.cpp: the process-wide log: standard error, an optional log file and extra sinks.
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

namespace {
// The mutex is recursive because setLogFile() reports a failed open through log() while it still
// holds the lock, and write() then locks again on the same thread.
struct LogState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sinks;
    FILE* file = nullptr;
    int nextSink = 1;
    bool tracing = false;
    bool quiet = false;
};

// Never destroyed: objects torn down at exit may still log.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

// Formats in two passes. The first only measures, on a copy, because a va_list cannot be read
// twice. "x=%d" with 42 measures 4, so the buffer gets 5 bytes for the terminator and is cut back
// to 4. An empty result and a formatting error both give "".
std::string format(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

// The lock is held through all outputs, so lines from different threads never interleave. Quiet
// silences standard error only; the file and the sinks still get the line.
void write(const std::string& line) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Flushed per line so that the file is complete up to the last line even if the process
        // dies.
        std::fflush(s.file);
    }
    for (const auto& [id, sink] : s.sinks) sink(line);
}
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);
    write(line);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);
    // The tag is joined on after formatting, so a percent sign in it is plain text.
    write(std::string(tag) + ": " + line);
}

void trace(const char* fmt, ...) {
    // Tested before formatting, so a trace that is off builds no string.
    if (!logging::tracing()) return;
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);
    write(line);
}

namespace logging {

void setTracing(bool on) {
    const std::lock_guard lock(state().mutex);
    state().tracing = on;
}

bool tracing() {
    const std::lock_guard lock(state().mutex);
    return state().tracing;
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        // The file is already null here, so this line reaches standard error and the sinks only.
        log("cannot open log file %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

int addSink(std::function<void(const std::string&)> sink) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused after a removal.
    const int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void setQuiet(bool quiet) {
    const std::lock_guard lock(state().mutex);
    state().quiet = quiet;
}

}  // namespace logging

// The sink holds a pointer to this object. lines_ is declared before id_, so it is already
// constructed when the sink is registered.
LogCapture::LogCapture() : id_(logging::addSink([this](const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
    logging::removeSink(id_);
}

bool LogCapture::contains(const std::string& fragment) const {
    return count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice counts once.
size_t LogCapture::count(const std::string& fragment) const {
    return static_cast<size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace platform
