// HostHandlers.h: how an application teaches the host side its messages. The host answers only
// through handlers the application registered and opens only web addresses the application built.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

// What a handler may ask of the host it runs on.
class HostReply {
public:
    virtual ~HostReply() = default;
    // True when the host answers by itself (--host auto); false when scripts deliver answers.
    virtual bool answers() const = 0;
    // Hands `messageText` to the application as the host's answer `seconds` of game time from now.
    virtual void answerAfter(float seconds, const std::string& messageText) = 0;
    // A log line under the host's name.
    virtual void note(const std::string& text) = 0;
};

struct HostHandler {
    std::string message;  // the outgoing message's name
    std::function<void(const nlohmann::json& params, HostReply& host)> handle;
};

// A message that shares by opening the web address built from its parameters.
struct ShareTarget {
    std::string message;
    std::function<std::string(const nlohmann::json& params)> url;
};

struct HostHandlers {
    std::vector<HostHandler> handlers;
    std::vector<ShareTarget> shares;
};

}  // namespace platform
