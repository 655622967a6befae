// BoundedJson.cpp: nlohmann's parser with a callback that watches the depth of every container.
#include "platform/core/BoundedJson.h"

namespace platform {

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string& error) {
    bool tooDeep = false;
    // Dropping the too-deep container keeps the parser's own work flat; the document is refused.
    const nlohmann::json::parser_callback_t watchDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                                    nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        nlohmann::json parsed = nlohmann::json::parse(text, watchDepth);
        if (tooDeep) {
            error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return std::nullopt;
        }
        return parsed;
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for any type ends the parse too.
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace platform
