// FontCache.cpp: loads .fnt files and their page images (named relative to the font) once each.
#include "platform/core/Engine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/draw/BMFont.h"
#include "platform/draw/TextureCache.h"

namespace platform {

std::shared_ptr<BMFont> FontCache::get(const std::string& fntName) {
    // The key is the name as passed in, not the resolved path, so two spellings of one file are
    // cached separately.
    if (const auto found = fonts_.find(fntName); found != fonts_.end()) return found->second;
    Engine& e = engine();
    const std::string path = e.files().fullPathForFilename(fntName);
    if (path.empty()) {
        log("cannot load font %s", fntName.c_str());
        return nullptr;
    }
    std::string text;
    if (!FileUtils::readFile(path, text)) {
        log("cannot load font %s: %s cannot be read", fntName.c_str(), path.c_str());
        return nullptr;
    }
    auto font = std::make_shared<BMFont>();
    std::string error;
    if (!font->parse(text, error)) {
        log("font %s: %s", fntName.c_str(), error.c_str());
        return nullptr;
    }
    // The slash stays in the folder: "fonts/a.fnt" gives "fonts/", and a bare name gives an empty
    // prefix.
    const auto slash = fntName.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : fntName.substr(0, slash + 1);
    for (const std::string& file : font->pageFiles) {
        auto page = e.textures().addImage(folder + file);
        if (!page) {
            log("font %s: its page %s cannot be loaded", fntName.c_str(), (folder + file).c_str());
            // The half-loaded font is dropped without being cached, so a later call tries again
            // from the start.
            return nullptr;
        }
        // Pages are added in pageFiles order, so both lists share the same indices.
        font->pages.push_back(std::move(page));
    }
    fonts_.emplace(fntName, font);
    return font;
}

void FontCache::removeUnusedFonts() {
    // A count of 1 means the map holds the last reference; a font stays cached while anyone else
    // keeps its shared_ptr.
    std::erase_if(fonts_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace platform
