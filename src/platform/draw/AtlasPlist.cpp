// AtlasPlist.cpp: walks the plist's element tree; dictionaries are <key> elements each followed
// by their value element.
#include "platform/draw/AtlasPlist.h"

#include "platform/core/FloatText.h"
#include "platform/draw/XmlTree.h"

namespace platform {

namespace {

// Turns plist text into atlas frames in steps: parseAtlasPlist builds the element tree, finds the
// root dictionary and its "frames" entry, parseFrames takes that apart in key and value pairs, and
// parseFrame reads each one through readVector. Helpers return pointers into the tree, which lives
// in parseAtlasPlist until it returns. The first failure stops everything: a message goes into
// `error`, false travels up, and the caller's output stays untouched.
std::string at(const XmlElement* e) {
    return e->line > 0 ? " (line " + std::to_string(e->line) + ")" : "";
}

const char* textOf(const XmlElement* e) {
    return e->text ? e->text->c_str() : nullptr;
}

// The value element that follows <key>name</key> in `dict`, or null.
const XmlElement* dictValue(const XmlElement* dict, const char* name) {
    const auto& items = dict->children;
    for (size_t i = 0; i < items.size(); ++i) {
        // The first match wins when a key is repeated. A key with nothing after it gives null,
        // just like a missing key.
        if (items[i].name == "key" && items[i].text && *items[i].text == name) {
            return i + 1 < items.size() ? &items[i + 1] : nullptr;
        }
    }
    return nullptr;
}

// The order of `names` is the order of preference. `used` receives the spelling that was found,
// for error messages, and is left alone when there is none.
const XmlElement* firstValue(const XmlElement* dict, std::initializer_list<const char*> names, std::string& used) {
    for (const char* name : names) {
        if (const XmlElement* v = dictValue(dict, name)) {
            used = name;
            return v;
        }
    }
    return nullptr;
}

// "{a,b}" or "{{a,b},{c,d}}": exactly `count` numbers between braces.
bool parseNumbers(const char* text, float* values, int count) {
    if (!text) return false;
    // Braces are checked for balance and dropped along with spaces, so "{{1,2},{30,40}}" is read
    // as "1,2,30,40".
    std::string digits;
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '{') {
            ++depth;
        } else if (*p == '}') {
            // Catches a closing brace that comes before its opening one, which the final depth
            // alone would miss, as in "}1,2{".
            if (--depth < 0) return false;
        } else if (*p != ' ') {
            digits.push_back(*p);
        }
    }
    if (depth != 0) return false;
    const char* p = digits.data();
    const char* const end = p + digits.size();
    for (int i = 0; i < count; ++i) {
        const auto result = parseFloat(p, end, values[i]);
        if (result.ec != std::errc()) return false;
        p = result.ptr;
        if (i + 1 < count) {
            // A comma is needed between numbers but not after the last one.
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    // Anything left over, such as one number too many, makes the text invalid. `values` may
    // already be partly written whenever this function fails.
    return p == end;
}

bool readVector(const XmlElement* dict, std::initializer_list<const char*> keys, const std::string& frame,
                float* values, int count, bool required, std::string& error) {
    std::string key;
    const XmlElement* v = firstValue(dict, keys, key);
    // A missing optional key is a success that leaves `values` as the caller preset them; a
    // missing required key is reported under its first spelling.
    if (!v) {
        if (required) error = "frame \"" + frame + "\": no \"" + *keys.begin() + "\" key" + at(dict);
        return !required;
    }
    // A key that is present must be well formed, even when it is optional.
    if (v->name != "string" || !parseNumbers(textOf(v), values, count)) {
        const char* text = textOf(v);
        error = "frame \"" + frame + "\": \"" + key + "\" value \"" + (text ? text : "") + "\" is not " +
                (count == 4 ? "{{x,y},{w,h}}" : "{x,y}") + at(v);
        return false;
    }
    return true;
}

bool parseFrame(const std::string& name, const XmlElement* dict, AtlasFrame& out, std::string& error) {
    if (dict->name != "dict") {
        error = "frame \"" + name + "\": its value is <" + dict->name + ">, not <dict>" + at(dict);
        return false;
    }
    float rect[4], offset[2] = {0, 0}, source[2];
    if (!readVector(dict, {"frame", "textureRect"}, name, rect, 4, true, error)) return false;
    // Only the size is checked; the position may be negative here.
    if (rect[2] < 0 || rect[3] < 0) {
        error = "frame \"" + name + "\": negative size in its rectangle" + at(dict);
        return false;
    }
    // Preset before the optional read, so a frame without a source size takes the size of its
    // rectangle as its original size.
    source[0] = rect[2];
    source[1] = rect[3];
    if (!readVector(dict, {"offset", "spriteOffset"}, name, offset, 2, false, error)) return false;
    if (!readVector(dict, {"sourceSize", "spriteSourceSize"}, name, source, 2, false, error)) return false;
    std::string key;
    if (const XmlElement* r = firstValue(dict, {"rotated", "textureRotated"}, key)) {
        // A plist boolean is the element itself, <true/> or <false/>, so its name is tested and
        // not its text.
        if (r->name != "true" && r->name != "false") {
            error = "frame \"" + name + "\": \"" + key + "\" is <" + r->name + ">, not <true/> or <false/>" + at(r);
            return false;
        }
        out.rotated = r->name == "true";
    }
    // Past every check, so the fields are filled only for a frame that is valid.
    out.name = name;
    out.rect = {{rect[0], rect[1]}, {rect[2], rect[3]}};
    out.offset = {offset[0], offset[1]};
    out.originalSize = {source[0], source[1]};
    return true;
}

bool parseFrames(const XmlElement* frames, std::vector<AtlasFrame>& out, std::string& error) {
    const auto& items = frames->children;
    // Children alternate between name and value, so frame n has its key at index 2n and its
    // dictionary at 2n + 1. A stray element shifts the pairs and is caught by the key check.
    for (size_t i = 0; i < items.size(); i += 2) {
        const XmlElement* k = &items[i];
        if (k->name != "key" || !k->text) {
            error = "expected a frame name <key> in \"frames\" but found <" + k->name + ">" + at(k);
            return false;
        }
        // An odd number of children leaves the last key without a value; this test must come
        // before items[i + 1] is used.
        if (i + 1 == items.size()) {
            error = "frame \"" + *k->text + "\" has no value" + at(k);
            return false;
        }
        AtlasFrame frame;
        if (!parseFrame(*k->text, &items[i + 1], frame, error)) return false;
        out.push_back(frame);
    }
    return true;
}

}  // namespace

bool parseAtlasPlist(const std::string& text, AtlasPlist& out, std::string& error) {
    XmlElement document;
    if (!parseXml(text, document, error)) return false;
    // The root element must itself be the plist; its first <dict> child is taken and any later one
    // ignored.
    const XmlElement* plist = document.name == "plist" ? &document : nullptr;
    const XmlElement* root = nullptr;
    if (plist) {
        for (const XmlElement& child : plist->children) {
            if (child.name == "dict") {
                root = &child;
                break;
            }
        }
    }
    if (!root) {
        error = "the document is not a <plist> holding a <dict>";
        return false;
    }
    const XmlElement* frames = dictValue(root, "frames");
    if (!frames || frames->name != "dict") {
        error = "no \"frames\" dictionary";
        return false;
    }
    // Built apart from `out`, so a failure further down cannot leave the caller with half an
    // atlas.
    AtlasPlist parsed;
    if (!parseFrames(frames, parsed.frames, error)) return false;
    // Metadata is optional as a whole, and so are the file name and size inside it; a size that is
    // not given becomes 0 by 0.
    if (const XmlElement* meta = dictValue(root, "metadata")) {
        std::string key;
        const XmlElement* file = firstValue(meta, {"textureFileName", "realTextureFileName"}, key);
        // A missing file name is accepted, but one that is present must be a string with text.
        if (file && (file->name != "string" || !file->text)) {
            error = "metadata \"" + key + "\" is not a file name" + at(file);
            return false;
        }
        if (file) parsed.textureFileName = *file->text;
        float size[2] = {0, 0};
        if (!readVector(meta, {"size"}, "metadata", size, 2, false, error)) return false;
        if (size[0] < 0 || size[1] < 0) {
            error = "metadata \"size\" is negative" + at(meta);
            return false;
        }
        parsed.textureSize = {size[0], size[1]};
    }
    out = std::move(parsed);
    return true;
}

}  // namespace platform
