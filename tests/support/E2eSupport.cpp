// E2eSupport.cpp: process spawning with an argument vector, dump and image reading, the tour.
#include "support/E2eSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "support/GamePaths.h"

// Starts a program in a folder of its own, waits for it to end, and reads back what it left. The
// three run functions differ in the arguments, folder and environment they prepare, and all hand
// over to spawn, which fills in the result. The rest reads the files a run wrote: JSON dumps,
// which are searched node by node, and PNG screenshots. The spawned program inherits this
// process's environment, apart from the variables a caller removes or replaces.
extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

std::string makeTempDir(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("vorlen-e2e-" + tag + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X characters in place, so it needs a writable string.
    return std::string(mkdtemp(pattern.data()));
}

// A file that cannot be opened reads as empty text.
static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

RunResult spawn(std::vector<std::string> args, const std::vector<std::string>& unsetEnv, RunResult r,
                const std::vector<std::string>& setEnv = {}) {
    std::vector<char*> argv;
    // The pointers refer into the strings of args, which must stay unchanged until the program has
    // been started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited variable that setEnv also names is dropped here, so the program sees the
        // new value alone and not two entries of one name.
        const bool replaced = std::any_of(setEnv.begin(), setEnv.end(),
                                          [&](const std::string& set) { return set.substr(0, set.find('=')) == name; });
        if (!replaced && std::find(unsetEnv.begin(), unsetEnv.end(), name) == unsetEnv.end()) envText.push_back(entry);
    }
    envText.insert(envText.end(), setEnv.begin(), setEnv.end());
    std::vector<char*> envp;
    // Pointers are taken only once envText is complete, because growing the vector could move its
    // strings.
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder should be an absolute path: the child opens these files after the working folder
    // has changed, so a relative one would be looked up inside itself.
    const std::string outPath = r.dir + "/stdout.txt", errPath = r.dir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Relative screenshot and dump paths land in the run's folder.
    const std::string cwd = fs::current_path().string();
    // The child inherits the working folder at its start. The change affects this whole process
    // until it is undone just after the spawn, so no other thread may rely on relative paths
    // meanwhile.
    fs::current_path(r.dir);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    fs::current_path(cwd);
    posix_spawn_file_actions_destroy(&actions);
    // When the program could not be started, the result keeps its status of -1 and empty output.
    if (rc != 0) return r;
    int status = 0;
    rusage usage{};
    // Waits for this one child and collects its own resource usage; the output files are complete
    // only after that.
    wait4(pid, &status, 0, &usage);
    r.peakRssKb = usage.ru_maxrss;
    // Follows the shell's convention: an exit code is kept as it is, while death by signal 11
    // gives 128 + 11 = 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

}  // namespace

RunResult runScript(const std::string& script, const std::vector<std::string>& extra, const std::string& dirIn) {
    RunResult r;
    // Passing the folder of an earlier run reuses its data folder, so a second run can find what
    // the first one saved.
    r.dir = dirIn.empty() ? makeTempDir("run") : dirIn;
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // program starts.
    std::ofstream(r.dir + "/run.script") << script;
    std::vector<std::string> args = {VORLEN_BINARY,   "--headless", "--data-dir",
                                     r.dir + "/data", "--script",   r.dir + "/run.script"};
    args.insert(args.end(), extra.begin(), extra.end());
    return spawn(std::move(args), {}, r);
}

RunResult runBinary(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv) {
    RunResult r;
    r.dir = makeTempDir("bin");
    std::vector<std::string> full = {VORLEN_BINARY};
    full.insert(full.end(), args.begin(), args.end());
    return spawn(std::move(full), unsetEnv, r);
}

RunResult runCommand(const std::vector<std::string>& args, const std::vector<std::string>& setEnv,
                     const std::string& dir) {
    RunResult r;
    r.dir = dir;
    return spawn(args, {}, r, setEnv);
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    // Parsing without exceptions: a missing or malformed file gives a discarded value, which
    // callers can test with is_discarded().
    return nlohmann::json::parse(in, nullptr, false);
}

bool readPng(const std::string& path, platform::Image& out) {
    auto backend = platform::createHeadlessBackend({16, 16});
    return backend && backend->loadImage(path, out);
}

std::vector<nlohmann::json> findNodes(const nlohmann::json& node,
                                      const std::function<bool(const nlohmann::json&)>& match) {
    std::vector<nlohmann::json> out;
    // A std::function, so that the lambda can call itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        // Only objects reach `match`, which matters because value() throws on other JSON types.
        if (!n.is_object()) return;
        if (match(n)) out.push_back(n);
        if (n.contains("children")) {
            for (const auto& c : n["children"]) walk(c);
        }
    };
    // Takes either a whole dump, whose tree sits under "scene", or a single node taken from one.
    walk(node.contains("scene") ? node["scene"] : node);
    return out;
}

std::vector<nlohmann::json> nodesNamed(const nlohmann::json& dump, const std::string& name) {
    // A node without a name reads as "", so searching for an empty name finds those as well.
    return findNodes(dump, [&](const nlohmann::json& n) { return n.value("name", "") == name; });
}

std::vector<nlohmann::json> nodesOfClass(const nlohmann::json& dump, const std::string& cls) {
    return findNodes(dump, [&](const nlohmann::json& n) { return n.value("class", "") == cls; });
}

std::vector<std::string> labelTexts(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& n : findNodes(dump, [](const nlohmann::json& n) { return n.value("kind", "") == "Label"; })) {
        out.push_back(n.value("text", ""));
    }
    return out;
}

std::vector<std::pair<int, int>> fullTour() {
    // One visit for each of the 10 * 10 cells.
    return testsupport::findGame(100);
}

}  // namespace e2e
