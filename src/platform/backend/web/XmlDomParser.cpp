// XmlDomParser.cpp: the browser build's XML reader: the page's own DOMParser parses, and the
// document comes back as one string of marked elements for the element tree. A plain encoding
// rather than JSON: the atlases are read while the game screen runs, and a JSON document of the
// same tree costs more to parse than the browser takes to read the XML.
#include <cstdlib>
#include <string_view>

#include "platform/draw/XmlTree.h"

// In web/library_vorlen.js: the document as marked elements, malloc'ed.
extern "C" char* vorlen_parse_xml(const char* text, int length);

namespace platform {

namespace {

constexpr char kOpen = '\x01', kText = '\x02', kClose = '\x03', kFailure = '\x05';

// One element and its children from the front of `rest`; false when `rest` does not start with
// a whole one.
bool readElement(std::string_view& rest, XmlElement& to) {
    if (rest.empty() || rest.front() != kOpen) return false;
    rest.remove_prefix(1);
    const auto nameEnd = rest.find_first_of("\x01\x02\x03");
    if (nameEnd == std::string_view::npos) return false;
    to.name.assign(rest.substr(0, nameEnd));
    rest.remove_prefix(nameEnd);
    if (rest.front() == kText) {
        rest.remove_prefix(1);
        const auto textEnd = rest.find_first_of("\x01\x03");
        if (textEnd == std::string_view::npos) return false;
        to.text.emplace(rest.substr(0, textEnd));
        rest.remove_prefix(textEnd);
    }
    while (!rest.empty() && rest.front() == kOpen) {
        if (!readElement(rest, to.children.emplace_back())) return false;
    }
    if (rest.empty() || rest.front() != kClose) return false;
    rest.remove_prefix(1);
    return true;
}

}  // namespace

bool parseXml(const std::string& text, XmlElement& root, std::string& error) {
    char* reply = vorlen_parse_xml(text.data(), static_cast<int>(text.size()));
    const std::string document = reply ? reply : "";
    std::free(reply);
    if (!document.empty() && document.front() == kFailure) {
        error = "malformed XML " + document.substr(1);
        return false;
    }
    root = XmlElement{};
    std::string_view rest = document;
    if (!readElement(rest, root) || !rest.empty()) {
        error = "malformed XML: the browser's reader gave no document";
        return false;
    }
    return true;
}

}  // namespace platform
