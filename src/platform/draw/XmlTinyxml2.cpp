// XmlTinyxml2.cpp: the desktop's XML reader: tinyxml2's document copied into plain elements.
#include <tinyxml2.h>

#include "platform/draw/XmlTree.h"

namespace platform {

namespace {

// Parses text with tinyxml2 and copies the tree depth first into XmlElement values. The copy owns
// its strings, so it outlives the tinyxml2 document, which is destroyed when parseXml returns.
void copyElement(const tinyxml2::XMLElement& from, XmlElement& to) {
    to.name = from.Name();
    // GetText gives null when the element does not start with text; the optional then stays empty.
    if (const char* text = from.GetText()) to.text = text;
    to.line = from.GetLineNum();
    for (const tinyxml2::XMLElement* child = from.FirstChildElement(); child; child = child->NextSiblingElement()) {
        copyElement(*child, to.children.emplace_back());
    }
}

}  // namespace

bool parseXml(const std::string& text, XmlElement& root, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = "malformed XML at line " + std::to_string(doc.ErrorLineNum()) + ": " + doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (!top) {
        error = "malformed XML: no root element";
        return false;
    }
    // Reset only after a successful parse: a failure leaves the caller's root as it was, and a
    // reused root does not keep its old children.
    root = XmlElement{};
    copyElement(*top, root);
    return true;
}

}  // namespace platform
