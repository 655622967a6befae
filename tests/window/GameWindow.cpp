// GameWindow.cpp: the game under X driven through a pipe, and the frame geometry of its dumps.
#include "window/GameWindow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/backend/sdl/SdlImageIO.h"
#include "support/E2eSupport.h"

namespace wintest {

// Runs the game as a child process on an X display, feeds it script lines through a named pipe,
// and turns the JSON it dumps into pixel positions. The constructor makes the pipe, starts the
// process, opens the writing end and finds the window, and this order matters because each step
// needs the one before. Dumps and screenshots name a file in the line sent, then wait for a file
// to appear. The free functions chain: cellWorld gives a design point, designToFrame a frame
// pixel, frameToScreen the pixel to click.
GameWindow::GameWindow(XSession& x, const std::string& dir, const std::string& dataDir,
                       const std::vector<std::string>& args)
    : x_(x), dir_(dir), pipe_(dir + "/feed") {
    // mkfifo fails on a path that already exists, so two windows cannot share one folder.
    if (mkfifo(pipe_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + pipe_);
    std::vector<std::string> full = {VORLEN_BINARY, "--script", pipe_, "--data-dir", dataDir};
    full.insert(full.end(), args.begin(), args.end());
    // Under the sanitizers the X and OpenGL drivers keep what they allocate; the engine's own leaks
    // are checked by the headless suites.
    process_.emplace(full, x.environment({"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}), dir + "/game.log");
    // The game holds the reading end once it runs; until then opening for writing fails.
    const bool open = waitUntil([&] {
        // Without O_NONBLOCK this open would hang until a reader came, and a game that died early
        // would never be noticed.
        pipeFd_ = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
        return pipeFd_ >= 0 || !process_->running();
    });
    // The wait also succeeds when the process has ended, so the descriptor needs its own check.
    if (!open || pipeFd_ < 0) throw std::runtime_error("the game did not open its script pipe: " + log());
    fcntl(pipeFd_, F_SETFL, 0);  // writes block from now on rather than fail
    std::optional<unsigned long> w;
    const bool shown = waitUntil([&] {
        w = x_.windowOf(process_->pid());
        return (w && x_.clientBox(*w).w > 0) || !process_->running();
    });
    if (!shown || !w) throw std::runtime_error("the game's window did not appear: " + log());
    window_ = *w;
}

GameWindow::~GameWindow() {
    // quit writes to the pipe, so it has to come before the close.
    if (process_ && process_->running()) quit();
    if (pipeFd_ >= 0) close(pipeFd_);
}

void GameWindow::send(const std::string& line) {
    const std::string text = line + "\n";
    // A short write counts as a failure too, since the game would see a broken line.
    if (write(pipeFd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("cannot send '" + line + "' to the game: " + std::strerror(errno));
    }
}

nlohmann::json GameWindow::dump() {
    const std::string path = dir_ + "/dump" + std::to_string(++dumps_) + ".json";
    send("dump " + path);
    nlohmann::json j;
    const bool written = waitUntil([&] {
        j = e2e::readJson(path);
        return j.is_object() || !process_->running();
    });
    // The result is judged by the JSON and not by the process, so a dump read just as the game
    // ends still counts.
    if (!written || !j.is_object()) throw std::runtime_error("no dump from the game: " + log());
    return j;
}

platform::Image GameWindow::frameShot() {
    const std::string path = dir_ + "/shot" + std::to_string(++dumps_) + ".png";
    send("screenshot " + path);
    send("dump " + path + ".done.json");  // the screenshot is complete once this exists
    platform::Image image;
    // The outcome of the wait is not checked: after a timeout or an early exit the caller has to
    // look at the image's size.
    waitUntil([&] { return std::filesystem::exists(path + ".done.json") || !process_->running(); });
    e2e::readPng(path, image);
    return image;
}

std::optional<int> GameWindow::quit() {
    // A game that has already ended gets no line; its status is collected without waiting.
    if (!process_->running()) return process_->wait(std::chrono::milliseconds(0));
    send("quit");
    return process_->wait(std::chrono::seconds(30));
}

std::string GameWindow::log() const {
    std::ifstream in(dir_ + "/game.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

FrameRect expectedFit(double frameW, double frameH, int drawableW, int drawableH) {
    const double scale = std::min(drawableW / frameW, drawableH / frameH);
    // A 540x960 frame in a 900x600 drawable has scale 0.625: 337.5 rounds to 338, the height is
    // 600, and x is (900 - 338) / 2 = 281. The min keeps rounding from passing the drawable's
    // edge.
    const int w = std::min(drawableW, static_cast<int>(std::lround(frameW * scale)));
    const int h = std::min(drawableH, static_cast<int>(std::lround(frameH * scale)));
    return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
}

FrameRect frameRectOf(const nlohmann::json& dump) {
    const auto& r = dump.at("frame_rect");
    return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
}

std::pair<double, double> designToFrame(const nlohmann::json& dump, double x, double y) {
    const double frameW = dump["frame_size"][0], frameH = dump["frame_size"][1];
    const double scale = frameW / dump["visible_size"][0].get<double>();
    const double ox = dump["visible_origin"][0], oy = dump["visible_origin"][1];
    // Design y grows upwards and frame y downwards, hence the flip. With a 540x960 frame, a
    // visible size of 1080x1920 and origin 0, the scale is 0.5 and (100, 200) becomes (50, 860).
    return {(x - ox) * scale, frameH - (y - oy) * scale};
}

std::optional<std::pair<double, double>> cellWorld(const nlohmann::json& dump, int column, int row) {
    std::set<double> xs, ys;
    for (const auto& dot : e2e::nodesNamed(dump, "gridDot")) {
        xs.insert(dot["world"][0].get<double>());
        ys.insert(dot["world"][1].get<double>());
    }
    // The sets sort the coordinates and merge equal ones, so a full grid leaves ten of each.
    // Comparison is exact: dots missing a column or slightly out of line give no result. Column
    // and row must be 0 to 9, as next is not checked.
    if (xs.size() != 10 || ys.size() != 10) return std::nullopt;
    // Row 0 is the bottom row: the smallest y in design units.
    return std::make_pair(*std::next(xs.begin(), column), *std::next(ys.begin(), row));
}

std::pair<int, int> frameToScreen(const nlohmann::json& dump, const Box& client, std::pair<double, double> f) {
    const FrameRect r = frameRectOf(dump);
    const double ratio = dump["pixel_ratio"];
    const double frameW = dump["frame_size"][0], frameH = dump["frame_size"][1];
    // The point is scaled into the fitted rectangle, shifted by its corner, and divided by the
    // pixel ratio to get from drawable pixels to window units. With rectangle {437, 0, 405, 720},
    // a 405x720 frame, ratio 1 and a client at x 10, frame x 100 lands on 547.
    return {client.x + static_cast<int>(std::lround((r.x + f.first * r.w / frameW) / ratio)),
            client.y + static_cast<int>(std::lround((r.y + f.second * r.h / frameH) / ratio))};
}

std::string savePicture(const platform::Image& image, const std::string& name) {
    const std::string folder = std::string(VORLEN_BINARY_DIR) + "/window-screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name + ".png";
    platform::savePngFile(path, image);
    return path;
}

}  // namespace wintest
