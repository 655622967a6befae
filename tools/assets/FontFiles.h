// FontFiles.h: the FreeType library and the TrueType faces the art is made with.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace assets {

class FontFiles {
public:
    // Opens every face; throws std::runtime_error naming the missing file and its package.
    FontFiles();
    ~FontFiles();
    FontFiles(const FontFiles&) = delete;
    FontFiles& operator=(const FontFiles&) = delete;

    FT_Face text() const { return text_; }        // condensed bold sans: labels and captions
    FT_Face rounded() const { return rounded_; }  // rounded bold: numbers and the logo

private:
    FT_Face open(const std::string& path, const std::string& package);
    FT_Library library_ = nullptr;
    FT_Face text_ = nullptr;
    FT_Face rounded_ = nullptr;
};

}  // namespace assets
