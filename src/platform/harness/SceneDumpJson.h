// SceneDumpJson.h: the scene dump as JSON values, for code that reads or extends it.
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

}  // namespace platform::harness
