// BMFont.cpp: parses the text .fnt format line by line; every rejection names the line.
#include "platform/draw/BMFont.h"

#include <charconv>
#include <sstream>

namespace platform {

namespace {

// Turns .fnt text into a BMFont in two stages. Each line is split into a tag and its fields, and
// the reader for that tag stores them in a scratch font through the shared FntState. Checks that
// need the whole text, such as whether a glyph's page exists, wait until the last line is read,
// since page lines may come after the chars that use them. The first error ends the parse.
// Afterwards glyph() and kerning() answer lookups from the maps filled here.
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
    // Each round starts on the first character of a key. With id=1 foo x=2, the round at foo finds
    // a space before the next '=' and rejects the word.
    for (skipSpaces(); i < line.size(); skipSpaces()) {
        const size_t eq = line.find('=', i);
        const size_t space = line.find_first_of(" \t", i);
        if (eq == std::string::npos || (space != std::string::npos && space < eq)) {
            // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, falsely) on "'" + substr + "...".
            error.clear();
            error.push_back('\'');
            error.append(line, i, space == std::string::npos ? std::string::npos : space - i);
            error.append("' is not key=value");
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
            // Spaces inside the quotes belong to the value, so file="a b.png" gives a b.png; a
            // quote within it cannot be escaped.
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
    // Demanding that the whole value is consumed rejects 12px, where from_chars stops after 12; an
    // empty value and one too large for int fail through ec.
    if (result.ec != std::errc() || result.ptr != v.data() + v.size()) {
        error = l.tag + " " + key + "=" + v + " is not an integer";
        return false;
    }
    return true;
}

// More texture pages than any font here needs.
constexpr int kMaxPages = 256;

// What the lines so far have given; checked as a whole once every page is known.
struct FntState {
    explicit FntState(BMFont& f) : font(f) {}
    BMFont& font;
    bool haveCommon = false;
    int pageCount = -1;             // from the common line; -1 when it gives none
    std::map<int, int> glyphLines;  // glyph id -> its line, for the page check
};

// Without pages= the count stays -1, and readPage then has no upper bound but kMaxPages.
bool readCommon(const FntLine& l, FntState& s, std::string& error) {
    s.haveCommon = true;
    return intField(l, "lineHeight", s.font.lineHeight, true, error) && intField(l, "base", s.font.base, true, error) &&
           intField(l, "pages", s.pageCount, false, error);
}

bool readPage(const FntLine& l, FntState& s, std::string& error) {
    int id = 0;
    if (!intField(l, "id", id, true, error)) return false;
    const auto file = l.fields.find("file");
    if (file == l.fields.end() || file->second.empty()) {
        error = "page has no file=";
        return false;
    }
    if (id >= kMaxPages) {
        // The page table is sized by the id: a huge one must not take all the memory.
        error = "page id=" + std::to_string(id) + " is beyond the " + std::to_string(kMaxPages) + " pages allowed";
        return false;
    }
    // With pages=2 the ids 0 and 1 pass and 2 fails. The count is known only once the common line
    // has been read; until then this test covers negative ids alone.
    if (id < 0 || (s.pageCount >= 0 && id >= s.pageCount)) {
        error = "page id=" + std::to_string(id) + " is outside the " + std::to_string(s.pageCount) +
                " pages of the common line";
        return false;
    }
    // Pages may come in any order: id=2 first makes three entries, with 0 and 1 left empty for
    // checkWhole to report if their lines never come.
    if (s.font.pageFiles.size() <= static_cast<size_t>(id)) s.font.pageFiles.resize(id + 1);
    s.font.pageFiles[id] = file->second;
    return true;
}

bool readChar(const FntLine& l, int number, FntState& s, std::string& error) {
    BMGlyph g;
    if (!(intField(l, "id", g.id, true, error) && intField(l, "x", g.x, true, error) &&
          intField(l, "y", g.y, true, error) && intField(l, "width", g.width, true, error) &&
          intField(l, "height", g.height, true, error) && intField(l, "xoffset", g.xoffset, true, error) &&
          intField(l, "yoffset", g.yoffset, true, error) && intField(l, "xadvance", g.xadvance, true, error) &&
          intField(l, "page", g.page, false, error))) {
        return false;
    }
    // A repeated id replaces the earlier glyph and its line number together, so a page error names
    // the line whose data was kept.
    s.font.glyphs[g.id] = g;
    s.glyphLines[g.id] = number;
    return true;
}

bool readKerning(const FntLine& l, FntState& s, std::string& error) {
    int first = 0, second = 0, amount = 0;
    if (!(intField(l, "first", first, true, error) && intField(l, "second", second, true, error) &&
          intField(l, "amount", amount, true, error))) {
        return false;
    }
    s.font.kernings[{first, second}] = amount;
    return true;
}

bool readLine(const FntLine& l, int number, FntState& s, std::string& error) {
    if (l.tag == "common") return readCommon(l, s, error);
    if (l.tag == "page") return readPage(l, s, error);
    if (l.tag == "char") return readChar(l, number, s, error);
    if (l.tag == "kerning") return readKerning(l, s, error);
    // The font keeps nothing from these tags, and a blank line has an empty tag; splitLine has
    // still checked their key=value form.
    if (l.tag.empty() || l.tag == "info" || l.tag == "chars" || l.tag == "kernings") return true;
    error = "unknown tag '" + l.tag + "'";
    return false;
}

bool checkWhole(const FntState& s, std::string& error) {
    if (!s.haveCommon) {
        error = "no common line";
        return false;
    }
    if (s.font.pageFiles.empty()) {
        error = "no page line";
        return false;
    }
    // readPage refuses an empty file name, so an empty entry here can only be a gap left by its
    // resize.
    for (size_t id = 0; id < s.font.pageFiles.size(); ++id) {
        if (s.font.pageFiles[id].empty()) {
            error = "page id=" + std::to_string(id) + " has no page line";
            return false;
        }
    }
    for (const auto& [id, g] : s.font.glyphs) {
        if (g.page < 0 || static_cast<size_t>(g.page) >= s.font.pageFiles.size()) {
            error = "line " + std::to_string(s.glyphLines.at(id)) + ": char id=" + std::to_string(id) + " is on page " +
                    std::to_string(g.page) + ", which has no page line";
            return false;
        }
    }
    return true;
}

}  // namespace

bool BMFont::parse(const std::string& text, std::string& error) {
    BMFont parsed;
    FntState state(parsed);
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline leaves the carriage return of a CRLF ending, which would stick to the last value
        // and make a number such as 12 fail in intField.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A fresh record for each line, because splitLine appends to the tag and adds to the
        // fields it is given.
        FntLine l;
        std::string reason;
        if (!splitLine(line, l, reason) || !readLine(l, number, state, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    if (!checkWhole(state, error)) return false;
    // Only a whole, valid font replaces what this one held.
    lineHeight = parsed.lineHeight;
    base = parsed.base;
    pageFiles = std::move(parsed.pageFiles);
    glyphs = std::move(parsed.glyphs);
    kernings = std::move(parsed.kernings);
    return true;
}

// The pointer goes into the glyphs map, so it must not be kept across another parse(), which
// replaces that map.
const BMGlyph* BMFont::glyph(int code) const {
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
}

int BMFont::kerning(int first, int second) const {
    // The pair is ordered: a kerning for 65 then 86 says nothing about 86 then 65.
    const auto found = kernings.find({first, second});
    return found == kernings.end() ? 0 : found->second;
}

}  // namespace platform
