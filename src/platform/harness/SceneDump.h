// SceneDump.h: the running scene as JSON, for tests and tools.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Node;
}

namespace platform::harness {

// One node and its subtree, children in draw order.
nlohmann::json dumpNode(const Node& node);
// The whole dump: frame, time, sizes, resource folder and the running scene.
nlohmann::json dumpEngine();
// The whole dump as the text a dump file holds (indented, ending in a newline).
std::string sceneDumpText();

}  // namespace platform::harness
