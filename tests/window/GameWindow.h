// GameWindow.h: the real game binary in a window on an XSession, fed play-script lines through a
// pipe while it runs (dumps and screenshots on demand), with the geometry a test needs to turn a
// board cell or a button into the screen pixel a player would click.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "window/XSession.h"

namespace wintest {

class GameWindow {
public:
    // Starts `vorlen --script <pipe> --data-dir <dataDir> ...args` in `dir` (a fresh folder), with
    // the dummy audio driver; waits until its window is managed and shown.
    GameWindow(XSession& x, const std::string& dir, const std::string& dataDir, const std::vector<std::string>& args);
    // Ends it with `quit` (then by signal if it hangs).
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Queues one play-script line.
    void send(const std::string& line);
    // A scene dump written now (the lines sent before it have run).
    nlohmann::json dump();
    // The game's own screenshot of its frame, as drawn now.
    platform::Image frameShot();
    // Sends `quit` and waits for the exit status.
    std::optional<int> quit();

    unsigned long window() const { return window_; }
    Box box() { return x_.clientBox(window_); }
    pid_t pid() const { return process_->pid(); }
    std::string log() const;

private:
    XSession& x_;
    std::string dir_;
    std::string pipe_;
    int pipeFd_ = -1;
    int dumps_ = 0;
    unsigned long window_ = 0;
    std::optional<Process> process_;
};

// --- the frame rule as a test sees it (independent of the game's own arithmetic)

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FrameRect&) const = default;
};
// The centred uniform fit of a frame in a drawable, rounded as whole pixels.
FrameRect expectedFit(double frameW, double frameH, int drawableW, int drawableH);
FrameRect frameRectOf(const nlohmann::json& dump);
// A design-unit point of the dump's scene in frame pixels (origin top left).
std::pair<double, double> designToFrame(const nlohmann::json& dump, double x, double y);
// The world position (design units) of board cell (column, row), from the dump's grid dots.
std::optional<std::pair<double, double>> cellWorld(const nlohmann::json& dump, int column, int row);
// The root-window pixel where a frame pixel is shown.
std::pair<int, int> frameToScreen(const nlohmann::json& dump, const Box& client, std::pair<double, double> frame);

// Writes an image as a PNG (for the report) and says where.
std::string savePicture(const platform::Image& image, const std::string& name);

}  // namespace wintest
