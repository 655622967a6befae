// FontFiles.cpp: opening the font files of the Debian font packages.
#include "FontFiles.h"

#include <filesystem>
#include <stdexcept>

namespace assets {

// Opens two faces from fixed system paths through one FreeType library, which has to be
// initialised first because every face is created inside it.
FontFiles::FontFiles() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot initialise FreeType");
    text_ = open("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf", "fonts-roboto-unhinted");
    rounded_ = open("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa");
}

// Faces go before the library, since FT_Done_FreeType also destroys any face still open.
FontFiles::~FontFiles() {
    if (text_ != nullptr) FT_Done_Face(text_);
    if (rounded_ != nullptr) FT_Done_Face(rounded_);
    FT_Done_FreeType(library_);
}

FT_Face FontFiles::open(const std::string& path, const std::string& package) {
    FT_Face face = nullptr;
    // The exists test runs first, so FreeType is only asked for a present file; both failures
    // share one message.
    if (!std::filesystem::exists(path) || FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("font " + path + " is missing or unreadable (install the Debian package " + package +
                                 ", or run tools/install-deps.sh assets)");
    }
    return face;
}

}  // namespace assets
