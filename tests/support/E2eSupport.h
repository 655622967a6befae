// E2eSupport.h: runs the real game binary on a play script in a fresh folder and reads back
// what it wrote (exit status, output, dumps, screenshots).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/draw/Renderer.h"

namespace e2e {

struct RunResult {
    int status = -1;
    std::string out, err;
    std::string dir;     // the working folder of the run (dumps and screenshots land here)
    long peakRssKb = 0;  // the program's peak resident memory, as the kernel counted it
};

// A new empty folder under the system's temporary folder.
std::string makeTempDir(const std::string& tag);
// Runs `vorlen --headless --data-dir <dir>/data --script <dir>/run.script <extra...>` in `dir`.
RunResult runScript(const std::string& script, const std::vector<std::string>& extra = {}, const std::string& dir = "");
// Runs the binary with exactly these arguments (no --headless added) and these environment
// variables removed, in a fresh folder.
RunResult runBinary(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv = {});
// Runs a program (the first argument, a path) with these "NAME=VALUE" variables added to the
// environment, in `dir`.
RunResult runCommand(const std::vector<std::string>& args, const std::vector<std::string>& setEnv,
                     const std::string& dir);
nlohmann::json readJson(const std::string& path);
// Decodes a PNG (through the engine's own image loader); false when it cannot.
bool readPng(const std::string& path, platform::Image& out);
// Every node of a dump (depth first, draw order) for which `match` holds.
std::vector<nlohmann::json> findNodes(const nlohmann::json& node,
                                      const std::function<bool(const nlohmann::json&)>& match);
std::vector<nlohmann::json> nodesNamed(const nlohmann::json& dump, const std::string& name);
std::vector<nlohmann::json> nodesOfClass(const nlohmann::json& dump, const std::string& cls);
// Texts of every label in the dump.
std::vector<std::string> labelTexts(const nlohmann::json& dump);
// A knight-like tour of the 10 x 10 board with the game's jumps (3 straight, 2 diagonal), as
// (column, row) pairs covering every cell once.
std::vector<std::pair<int, int>> fullTour();

}  // namespace e2e
