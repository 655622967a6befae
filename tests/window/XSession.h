// XSession.h: a real X server (Xvfb) with a window manager (openbox) for the window tests, the
// X queries they need (the game's window, its place, the active window, screen pixels) and the
// desktop tools that act on windows as a player would (xdotool, wmctrl).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/Renderer.h"

namespace wintest {

// A child process, ended (SIGTERM, then SIGKILL) when this goes.
class Process {
public:
    Process(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& logPath);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    pid_t pid() const { return pid_; }
    bool running();
    // Waits up to `timeout` for the exit; the exit status, or nothing when it still runs.
    std::optional<int> wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Polls `condition` every few milliseconds until it holds or `seconds` have passed.
bool waitUntil(const std::function<bool()>& condition, double seconds = 30.0);

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // root window pixels
    bool operator==(const Box&) const = default;
};

// A window's client area and the screen's pixels there at one moment.
struct Snapshot {
    Box client;
    Box shown;  // the part of the client area its manager's frame lets through (root pixels)
    platform::Image pixels;
};

class XSession {
public:
    // A screen of this size; throws std::runtime_error when the server or the manager cannot start.
    XSession(int width, int height);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return display_; }
    // The environment for programs on this display (this process's, with DISPLAY replaced).
    std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const;

    // The managed top-level window of process `pid`, once the manager lists it.
    std::optional<unsigned long> windowOf(pid_t pid);
    // The client area of a window (without the manager's frame), in root coordinates.
    Box clientBox(unsigned long window);
    unsigned long activeWindow();
    // The smallest size the window asks its manager for (WM_NORMAL_HINTS), if it asks for one.
    std::optional<std::pair<int, int>> minimumSize(unsigned long window);
    // The screen's pixels in `box`, as RGBA; empty when the box is not wholly on the screen.
    platform::Image grab(const Box& box);
    // The window's client area and its pixels, read while the server serves no other program, so
    // the picture is the one shown at that size; empty pixels when the area is not wholly on the screen.
    Snapshot snapshot(unsigned long window);
    // A plain window of another program stand-in, mapped and given the focus.
    unsigned long openOtherWindow(const Box& box);

    // Runs xdotool or wmctrl on this display; true when it exits with 0.
    bool tool(const std::vector<std::string>& args);
    // Moves the pointer to a root pixel and clicks the left button there.
    bool click(int x, int y);

private:
    struct Impl;
    Impl* impl_;
    std::string display_;
    std::optional<Process> server_, manager_;
};

}  // namespace wintest
