// Log.h: the printf-style log and the trace lines of the automation surface.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Writes one line (a newline is added) to standard error and to every extra sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Debug line under a tag ("main: ...").
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A trace line, written only while tracing is on.
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace logging {
void setTracing(bool on);
bool tracing();
// Also append every line to this file ("" stops it).
bool setLogFile(const std::string& path);
// Extra sink (tests capture lines with it); returns an id for removeSink.
int addSink(std::function<void(const std::string&)> sink);
void removeSink(int id);
// Silence standard error (tests that expect many lines keep the output readable).
void setQuiet(bool quiet);
}  // namespace logging

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int id_;
};

}  // namespace platform
