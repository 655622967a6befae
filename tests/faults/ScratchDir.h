// ScratchDir.h: a fresh folder for one run of the real binary, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

#include "support/E2eSupport.h"

class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) : path_(e2e::makeTempDir(tag)) {}
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
