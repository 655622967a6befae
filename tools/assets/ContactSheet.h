// ContactSheet.h: one PNG showing every generated picture, for reviewing the art at a glance.
#pragma once

#include <string>
#include <vector>

#include "FontFiles.h"

namespace assets {

// Lays out the PNGs (paths relative to `root`) in labelled tiles and writes the sheet to `file`.
void writeContactSheet(const std::string& root, const std::vector<std::string>& pngs, const FontFiles& fonts,
                       const std::string& file);

}  // namespace assets
