// BoundedJson.h: the one parser for JSON from outside (settings file, host messages, script host
// lines). Nesting is capped at parse time: deeper documents would later be copied, written or
// destroyed by recursion deep enough to overflow the stack.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Containers nested deeper than this make a document malformed.
constexpr int kMaxJsonDepth = 32;

// The parsed document, or nothing with the reason in `error` (a syntax error, a number out of
// range, or nesting beyond kMaxJsonDepth), short enough for a log line whatever the text.
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string& error);

}  // namespace platform
