// BMFont.h: the text BMFont (.fnt) format: common line, pages, chars and kernings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Renderer.h"

namespace platform {

struct BMGlyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the page image, origin top left
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

class BMFont {
public:
    // Parses .fnt text; false with a reason in `error` when it is malformed.
    bool parse(const std::string& text, std::string& error);
    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pageFiles;
    std::map<int, BMGlyph> glyphs;
    std::map<std::pair<int, int>, int> kernings;
    std::vector<std::shared_ptr<Texture>> pages;  // loaded by FontCache
    const BMGlyph* glyph(int code) const;
    int kerning(int first, int second) const;
};

class FontCache {
public:
    // Loads the font and its page images through the search paths; null (logged) when the
    // file is missing or malformed.
    std::shared_ptr<BMFont> get(const std::string& fntName);
    void clear() { fonts_.clear(); }
    // Lets go of every font no label uses any more (its pages go with it).
    void removeUnusedFonts();
    bool contains(const std::string& fntName) const { return fonts_.contains(fntName); }

private:
    std::map<std::string, std::shared_ptr<BMFont>> fonts_;
};

}  // namespace platform
