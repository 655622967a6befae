// Output.h: the staging folder every generated file is written to before it replaces the target.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assets {

class Output {
public:
    // Creates an empty staging folder next to `target`.
    explicit Output(std::filesystem::path target);
    // Removes the staging folder; after a commit that is the replaced old folder.
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Full staging path of a resource such as "hd/basedot@3x.png"; creates its folder.
    std::string path(const std::string& relative);
    // Writes a picture as "folder/name.png" and notes it for the contact sheet.
    void savePng(const Canvas& canvas, const std::string& relative);
    const std::vector<std::string>& pngs() const { return pngs_; }
    // Writes a text file such as "common/x.plist".
    void saveText(const std::string& relative, const std::string& text);
    // Swaps the staging folder into place of the target in one step and deletes the old one.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    std::vector<std::string> pngs_;
};

}  // namespace assets
