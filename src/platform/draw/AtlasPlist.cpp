// AtlasPlist.cpp: walks the plist XML with tinyxml2; dictionaries are <key> elements each followed
// by their value element.
#include "platform/draw/AtlasPlist.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>

namespace platform {

namespace {

using tinyxml2::XMLElement;

std::string at(const XMLElement* e) {
    return " (line " + std::to_string(e->GetLineNum()) + ")";
}

// The value element that follows <key>name</key> in `dict`, or null.
const XMLElement* dictValue(const XMLElement* dict, const char* name) {
    for (const XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const char* text = k->GetText();
        if (text && std::strcmp(text, name) == 0) return k->NextSiblingElement();
    }
    return nullptr;
}

const XMLElement* firstValue(const XMLElement* dict, std::initializer_list<const char*> names, std::string& used) {
    for (const char* name : names) {
        if (const XMLElement* v = dictValue(dict, name)) {
            used = name;
            return v;
        }
    }
    return nullptr;
}

// "{a,b}" or "{{a,b},{c,d}}": exactly `count` numbers between braces.
bool parseNumbers(const char* text, float* values, int count) {
    if (!text) return false;
    std::string digits;
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '{') {
            ++depth;
        } else if (*p == '}') {
            if (--depth < 0) return false;
        } else if (*p != ' ') {
            digits.push_back(*p);
        }
    }
    if (depth != 0) return false;
    const char* p = digits.data();
    const char* const end = p + digits.size();
    for (int i = 0; i < count; ++i) {
        const auto result = std::from_chars(p, end, values[i]);
        if (result.ec != std::errc()) return false;
        p = result.ptr;
        if (i + 1 < count) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    return p == end;
}

bool readVector(const XMLElement* dict, std::initializer_list<const char*> keys, const std::string& frame,
                float* values, int count, bool required, std::string& error) {
    std::string key;
    const XMLElement* v = firstValue(dict, keys, key);
    if (!v) {
        if (required) error = "frame \"" + frame + "\": no \"" + *keys.begin() + "\" key" + at(dict);
        return !required;
    }
    if (std::strcmp(v->Name(), "string") != 0 || !parseNumbers(v->GetText(), values, count)) {
        const char* text = v->GetText();
        error = "frame \"" + frame + "\": \"" + key + "\" value \"" + (text ? text : "") + "\" is not " +
                (count == 4 ? "{{x,y},{w,h}}" : "{x,y}") + at(v);
        return false;
    }
    return true;
}

bool parseFrame(const std::string& name, const XMLElement* dict, AtlasFrame& out, std::string& error) {
    if (std::strcmp(dict->Name(), "dict") != 0) {
        error = "frame \"" + name + "\": its value is <" + dict->Name() + ">, not <dict>" + at(dict);
        return false;
    }
    float rect[4], offset[2] = {0, 0}, source[2];
    if (!readVector(dict, {"frame", "textureRect"}, name, rect, 4, true, error)) return false;
    if (rect[2] < 0 || rect[3] < 0) {
        error = "frame \"" + name + "\": negative size in its rectangle" + at(dict);
        return false;
    }
    source[0] = rect[2];
    source[1] = rect[3];
    if (!readVector(dict, {"offset", "spriteOffset"}, name, offset, 2, false, error)) return false;
    if (!readVector(dict, {"sourceSize", "spriteSourceSize"}, name, source, 2, false, error)) return false;
    std::string key;
    if (const XMLElement* r = firstValue(dict, {"rotated", "textureRotated"}, key)) {
        if (std::strcmp(r->Name(), "true") != 0 && std::strcmp(r->Name(), "false") != 0) {
            error = "frame \"" + name + "\": \"" + key + "\" is <" + r->Name() + ">, not <true/> or <false/>" + at(r);
            return false;
        }
        out.rotated = std::strcmp(r->Name(), "true") == 0;
    }
    out.name = name;
    out.rect = {{rect[0], rect[1]}, {rect[2], rect[3]}};
    out.offset = {offset[0], offset[1]};
    out.originalSize = {source[0], source[1]};
    return true;
}

bool parseFrames(const XMLElement* frames, std::vector<AtlasFrame>& out, std::string& error) {
    for (const XMLElement* k = frames->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::strcmp(k->Name(), "key") != 0 || !k->GetText()) {
            error = "expected a frame name <key> in \"frames\" but found <" + std::string(k->Name()) + ">" + at(k);
            return false;
        }
        const XMLElement* value = k->NextSiblingElement();
        if (!value) {
            error = "frame \"" + std::string(k->GetText()) + "\" has no value" + at(k);
            return false;
        }
        AtlasFrame frame;
        if (!parseFrame(k->GetText(), value, frame, error)) return false;
        out.push_back(frame);
        k = value;
    }
    return true;
}

}  // namespace

bool parseAtlasPlist(const std::string& text, AtlasPlist& out, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = "malformed XML at line " + std::to_string(doc.ErrorLineNum()) + ": " + doc.ErrorStr();
        return false;
    }
    const XMLElement* plist = doc.FirstChildElement("plist");
    const XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) {
        error = "the document is not a <plist> holding a <dict>";
        return false;
    }
    const XMLElement* frames = dictValue(root, "frames");
    if (!frames || std::strcmp(frames->Name(), "dict") != 0) {
        error = "no \"frames\" dictionary";
        return false;
    }
    AtlasPlist parsed;
    if (!parseFrames(frames, parsed.frames, error)) return false;
    if (const XMLElement* meta = dictValue(root, "metadata")) {
        std::string key;
        const XMLElement* file = firstValue(meta, {"textureFileName", "realTextureFileName"}, key);
        if (file && (std::strcmp(file->Name(), "string") != 0 || !file->GetText())) {
            error = "metadata \"" + key + "\" is not a file name" + at(file);
            return false;
        }
        if (file) parsed.textureFileName = file->GetText();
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
