// XmlTree.h: an XML document as plain elements, made by the build's XML reader: tinyxml2 on the
// desktop, the browser's own DOMParser in the browser build. Readers of formats walk this tree, so
// both builds read a file alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct XmlElement {
    std::string name;
    // The element's leading text, as written before any child element; none when it starts with one.
    std::optional<std::string> text;
    int line = 0;                      // 1-based line of its start tag; 0 where the reader cannot tell
    std::vector<XmlElement> children;  // child elements in document order
};

// The document's root element; false with "malformed XML[ at line N]: <reason>" in `error`.
bool parseXml(const std::string& text, XmlElement& root, std::string& error);

}  // namespace platform
