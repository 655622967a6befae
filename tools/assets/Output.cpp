// Output.cpp: staging folder creation, atomic exchange with the target and clean-up.
#include "Output.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assets {

Output::Output(fs::path target) : target_(fs::absolute(std::move(target)).lexically_normal()) {
    if (target_.filename().empty()) target_ = target_.parent_path();
    fs::create_directories(target_.parent_path());
    std::string pattern = (target_.parent_path() / ("." + target_.filename().string() + ".staging-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a staging folder next to " + target_.string() + ": " +
                                 std::strerror(errno));
    }
    staging_ = pattern;
}

Output::~Output() {
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
}

std::string Output::path(const std::string& relative) {
    const fs::path full = staging_ / relative;
    fs::create_directories(full.parent_path());
    return full.string();
}

void Output::savePng(const Canvas& canvas, const std::string& relative) {
    canvas.writePng(path(relative));
    pngs_.push_back(relative);
}

void Output::saveText(const std::string& relative, const std::string& text) {
    std::ofstream file(path(relative), std::ios::binary);
    file << text;
    if (!file.flush()) throw std::runtime_error("cannot write " + relative);
}

void Output::commit() {
    if (!fs::exists(target_)) {
        fs::rename(staging_, target_);
        return;
    }
    // An exchange leaves no moment without a resource folder for a game that reads it meanwhile.
    if (renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
        throw std::runtime_error("cannot move the new resources into " + target_.string() + ": " +
                                 std::strerror(errno));
    }
    // staging_ now names the old folder, which the destructor deletes.
}

}  // namespace assets
