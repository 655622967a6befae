// BMFont.cpp: parses the text .fnt format line by line; every rejection names the line.
#include "platform/draw/BMFont.h"

#include <charconv>
#include <sstream>

namespace platform {

namespace {

struct FntLine {
    std::string tag;
    std::map<std::string, std::string> fields;
};

// "tag key=value key="quoted value" ..."; false (with `error`) on an unterminated quote or a bare word.
bool splitLine(const std::string& line, FntLine& out, std::string& error) {
    size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipSpaces();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') out.tag.push_back(line[i++]);
    for (skipSpaces(); i < line.size(); skipSpaces()) {
        const size_t eq = line.find('=', i);
        const size_t space = line.find_first_of(" \t", i);
        if (eq == std::string::npos || (space != std::string::npos && space < eq)) {
            error = "'" + line.substr(i, space == std::string::npos ? std::string::npos : space - i) +
                    "' is not key=value";
            return false;
        }
        const std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unterminated quote in '" + key + "'";
                return false;
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') value.push_back(line[i++]);
        }
        out.fields[key] = value;
    }
    return true;
}

// Reads an integer field; `required` fields must be present.
bool intField(const FntLine& l, const char* key, int& out, bool required, std::string& error) {
    const auto found = l.fields.find(key);
    if (found == l.fields.end()) {
        if (required) error = l.tag + " has no " + key + "=";
        return !required;
    }
    const std::string& v = found->second;
    const auto result = std::from_chars(v.data(), v.data() + v.size(), out);
    if (result.ec != std::errc() || result.ptr != v.data() + v.size()) {
        error = l.tag + " " + key + "=" + v + " is not an integer";
        return false;
    }
    return true;
}

bool parseChar(const FntLine& l, BMGlyph& g, std::string& error) {
    return intField(l, "id", g.id, true, error) && intField(l, "x", g.x, true, error) &&
           intField(l, "y", g.y, true, error) && intField(l, "width", g.width, true, error) &&
           intField(l, "height", g.height, true, error) && intField(l, "xoffset", g.xoffset, true, error) &&
           intField(l, "yoffset", g.yoffset, true, error) && intField(l, "xadvance", g.xadvance, true, error) &&
           intField(l, "page", g.page, false, error);
}

}  // namespace

bool BMFont::parse(const std::string& text, std::string& error) {
    BMFont font;
    bool haveCommon = false;
    int pageCount = -1;
    std::map<int, int> glyphLines;  // glyph id -> line, for page checks after all pages are known
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        FntLine l;
        std::string reason;
        bool ok = splitLine(line, l, reason);
        if (ok && l.tag == "common") {
            ok = intField(l, "lineHeight", font.lineHeight, true, reason) && intField(l, "base", font.base, true, reason) &&
                 intField(l, "pages", pageCount, false, reason);
            haveCommon = true;
        } else if (ok && l.tag == "page") {
            int id = 0;
            ok = intField(l, "id", id, true, reason);
            const auto file = l.fields.find("file");
            if (ok && (file == l.fields.end() || file->second.empty())) {
                reason = "page has no file=";
                ok = false;
            } else if (ok && (id < 0 || (pageCount >= 0 && id >= pageCount))) {
                reason = "page id=" + std::to_string(id) + " is outside the " + std::to_string(pageCount) +
                         " pages of the common line";
                ok = false;
            } else if (ok) {
                if (font.pageFiles.size() <= static_cast<size_t>(id)) font.pageFiles.resize(id + 1);
                font.pageFiles[id] = file->second;
            }
        } else if (ok && l.tag == "char") {
            BMGlyph g;
            ok = parseChar(l, g, reason);
            if (ok) {
                font.glyphs[g.id] = g;
                glyphLines[g.id] = number;
            }
        } else if (ok && l.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            ok = intField(l, "first", first, true, reason) && intField(l, "second", second, true, reason) &&
                 intField(l, "amount", amount, true, reason);
            if (ok) font.kernings[{first, second}] = amount;
        } else if (ok && !l.tag.empty() && l.tag != "info" && l.tag != "chars" && l.tag != "kernings") {
            reason = "unknown tag '" + l.tag + "'";
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    if (!haveCommon) {
        error = "no common line";
        return false;
    }
    if (font.pageFiles.empty()) {
        error = "no page line";
        return false;
    }
    for (size_t id = 0; id < font.pageFiles.size(); ++id) {
        if (font.pageFiles[id].empty()) {
            error = "page id=" + std::to_string(id) + " has no page line";
            return false;
        }
    }
    for (const auto& [id, g] : font.glyphs) {
        if (g.page < 0 || static_cast<size_t>(g.page) >= font.pageFiles.size()) {
            error = "line " + std::to_string(glyphLines[id]) + ": char id=" + std::to_string(id) + " is on page " +
                    std::to_string(g.page) + ", which has no page line";
            return false;
        }
    }
    lineHeight = font.lineHeight;
    base = font.base;
    pageFiles = std::move(font.pageFiles);
    glyphs = std::move(font.glyphs);
    kernings = std::move(font.kernings);
    return true;
}

const BMGlyph* BMFont::glyph(int code) const {
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
}

int BMFont::kerning(int first, int second) const {
    const auto found = kernings.find({first, second});
    return found == kernings.end() ? 0 : found->second;
}

}  // namespace platform
