// XmlDomParser.cpp: the browser build's XML reader: the page's own DOMParser parses, and the
// document comes back as JSON ([name, text, [children]]) for the element tree.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/draw/XmlTree.h"

// In web/library_vorlen.js: the document as JSON text, malloc'ed.
extern "C" char* vorlen_parse_xml(const char* text, int length);

namespace platform {

namespace {

bool copyElement(const nlohmann::json& from, XmlElement& to) {
    if (!from.is_array() || from.size() != 3 || !from[0].is_string() || !from[2].is_array()) return false;
    to.name = from[0].get<std::string>();
    if (from[1].is_string()) to.text = from[1].get<std::string>();
    for (const auto& child : from[2]) {
        if (!copyElement(child, to.children.emplace_back())) return false;
    }
    return true;
}

}  // namespace

bool parseXml(const std::string& text, XmlElement& root, std::string& error) {
    char* reply = vorlen_parse_xml(text.data(), static_cast<int>(text.size()));
    const nlohmann::json result = nlohmann::json::parse(reply, nullptr, false);
    std::free(reply);
    if (result.is_object() && result.contains("error") && result["error"].is_string()) {
        error = "malformed XML " + result["error"].get<std::string>();
        return false;
    }
    root = XmlElement{};
    if (!result.is_object() || !result.contains("root") || !copyElement(result["root"], root)) {
        error = "malformed XML: the browser's reader gave no document";
        return false;
    }
    return true;
}

}  // namespace platform
