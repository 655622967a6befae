// DesktopHost.cpp: message dispatch to the application's handlers, timed answers and shares.
#include "platform/host/DesktopHost.h"

#include <utility>

#include "platform/backend/Backend.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

// Serves the game's outgoing messages inside the program itself. deliver parses the text and looks
// for its name first among the handlers, then among the shares. A handler gets this object as its
// HostReply, and an answer it asks for goes through the engine's scheduler back into the host
// bridge's receive. A share's address goes to the launcher or the backend.
DesktopHost::DesktopHost(Options options, HostHandlers handlers, UrlLauncher launcher)
    : options_(options), handlers_(std::move(handlers)), launcher_(std::move(launcher)) {}

void DesktopHost::deliver(const std::string& jsonText) {
    std::string error;
    // Text that fails to parse becomes a null value, so it ends in the same log line as JSON that
    // is not an object.
    const nlohmann::json message = parseBoundedJson(jsonText, error).value_or(nlohmann::json());
    const auto name = message.is_object() ? message.find("calling_method_name") : message.end();
    if (!message.is_object() || name == message.end() || !name->is_string()) {
        log("desktop host: ignoring a message that is not a host message: %s", jsonText.c_str());
        return;
    }
    const std::string method = name->get<std::string>();
    const auto params = message.find("calling_method_params");
    const nlohmann::json noParams = nlohmann::json::object();
    const nlohmann::json& args = params != message.end() && params->is_object() ? *params : noParams;
    // The first entry with this name and a callable handle wins; an entry with an empty handle is
    // passed over, and the shares are tried next.
    for (const HostHandler& h : handlers_.handlers) {
        if (h.message == method && h.handle) {
            h.handle(args, *this);
            return;
        }
    }
    for (const ShareTarget& s : handlers_.shares) {
        if (s.message == method && s.url) {
            // An empty address: the application had nothing to share and has said why.
            const std::string url = s.url(args);
            if (!url.empty()) share(method, url);
            return;
        }
    }
    log("desktop host: unknown message %s; ignoring it", method.c_str());
}

void DesktopHost::answerAfter(float seconds, const std::string& messageText) {
    // The counter gives each answer a key of its own, starting with desktopHostAnswer1. The
    // callback holds a copy of the text, since the caller's string may be gone when it runs.
    const std::string key = "desktopHostAnswer" + std::to_string(++answersScheduled_);
    engine().scheduler().schedule([messageText](float) { engine().host().receive(messageText); }, nullptr, 0.f, 0,
                                  seconds, key, false);
}

void DesktopHost::note(const std::string& text) {
    log("desktop host: %s", text.c_str());
}

void DesktopHost::share(const std::string& name, const std::string& url) {
    // The backend hears of the share even when the browser is disabled and nothing opens.
    engine().backend().shareRequested(url);
    if (!options_.browserAllowed) {
        log("desktop host: browser disabled; not opening %s for %s", url.c_str(), name.c_str());
        return;
    }
    log("desktop host: opening %s for %s", url.c_str(), name.c_str());
    if (launcher_) {
        launcher_(url);
    } else {
        engine().backend().openUrl(url);
    }
}

}  // namespace platform
