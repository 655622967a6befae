// BoundedJson.cpp: nlohmann's document builder behind a filter that counts the depth of every
// container and keeps the parser's reason. Nothing is thrown, so the browser build, which catches
// no exceptions, reads damaged input exactly as the desktop does.
#include "platform/core/BoundedJson.h"

namespace platform {

namespace {

class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit BoundedBuilder(nlohmann::json& result) : json_sax_dom_parser(result, false) {}
    bool start_object(std::size_t elements) { return enter() && json_sax_dom_parser::start_object(elements); }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t elements) { return enter() && json_sax_dom_parser::start_array(elements); }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        // Not only syntax: a number too large for any type ends the parse too.
        reason = error.what();
        // The parser quotes what it read last, which can be a whole megabyte-long string.
        constexpr std::string_view kQuote = "; last read: '";
        constexpr size_t kShown = 40;
        const size_t at = reason.find(kQuote);
        if (at != std::string::npos && reason.size() > at + kQuote.size() + kShown + 1) {
            reason = reason.substr(0, at + kQuote.size() + kShown) + "...'";
        }
        return json_sax_dom_parser::parse_error(position, token, error);
    }

    bool tooDeep = false;
    std::string reason;

private:
    // Stopping at the too-deep container keeps the parser's own work flat; the document is refused.
    bool enter() {
        if (depth_ >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        ++depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string& error) {
    nlohmann::json parsed;
    BoundedBuilder builder(parsed);
    const bool ok = nlohmann::json::sax_parse(text, &builder);
    if (builder.tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    if (!ok || builder.is_errored()) {
        error = builder.reason.empty() ? "parse error" : builder.reason;
        return std::nullopt;
    }
    return parsed;
}

}  // namespace platform
