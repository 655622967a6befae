// SceneDump.h: the running scene as the JSON text of a dump file, for tests and tools. The JSON
// values themselves are in SceneDumpJson.h.
#pragma once

#include <string>

namespace platform::harness {

// The whole dump as the text a dump file holds (indented, ending in a newline; text that is not
// UTF-8 has its bad bytes replaced).
std::string sceneDumpText();

}  // namespace platform::harness
