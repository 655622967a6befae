// HostBridge.cpp: JSON framing of host messages, the inbox and the delivery of handlers.
#include "platform/host/HostBridge.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/core/Actions.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/host/HostParams.h"

namespace platform {

namespace {
// Frames outgoing messages as JSON for the endpoint and routes incoming ones to registered
// handlers. Text from another thread waits in the inbox until pump; text received on the main
// thread goes straight to handle. Both ways lead through handle, which checks the form, to
// dispatch, which picks a registration and queues its handler as an action on the target. The
// mutex guards the inbox alone, so registrations belong to the main thread.
constexpr const char* kNameKey = "calling_method_name";
constexpr const char* kParamsKey = "calling_method_params";

// A malformed message is named in its log line by its start: a hostile one can be megabytes.
std::string excerpt(const std::string& text) {
    constexpr size_t kShown = 200;
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Text that cannot be valid UTF-8 is still sent, with the bad bytes replaced.
std::string serialise(const nlohmann::json& value) {
    // The library's default error handler throws on invalid UTF-8; the indent of -1 keeps the text
    // on one line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

// Whichever thread constructs the bridge counts as the main thread in receive.
HostBridge::HostBridge() : mainThread_(std::this_thread::get_id()) {}

void HostBridge::sendMessageWithParams(const std::string& name, const Params& params) {
    // Null stands for no parameters and is sent as an empty object; an array, number or text is
    // refused.
    if (!params.is_object() && !params.is_null()) {
        log("host message not sent: parameters of \"%s\" are not an object: %s", name.c_str(),
            serialise(params).c_str());
        return;
    }
    const nlohmann::json message = {{kNameKey, name}, {kParamsKey, params.is_null() ? Params::object() : params}};
    const std::string text = serialise(message);
    trace("host> %s", text.c_str());
    if (endpoint_ != nullptr) endpoint_->deliver(text);
}

void HostBridge::addSelector(const std::string& group, const std::string& messageName, Handler handler, Node* target) {
    if (target == nullptr || !handler) {
        log("host registration refused: \"%s\" in group \"%s\" has no target or no handler", messageName.c_str(),
            group.c_str());
        return;
    }
    // The raw pointer serves for comparing and calling, the weak one tells whether the node still
    // exists. A repeated registration is added as well, behind the earlier one.
    selectors_.push_back({group, messageName, std::move(handler), target, target->weak_from_this(), false});
}

void HostBridge::removeSelectorsInGroup(const std::string& group) {
    std::erase_if(selectors_, [&](const Selector& s) { return s.group == group; });
}

void HostBridge::removeSelectorsForTarget(Node* target) {
    std::erase_if(selectors_, [&](const Selector& s) { return s.target == target; });
}

bool HostBridge::hasSelector(const std::string& group, const std::string& messageName) const {
    return std::any_of(selectors_.begin(), selectors_.end(),
                       [&](const Selector& s) { return s.group == group && s.message == messageName; });
}

void HostBridge::receive(std::string text) {
    // On the main thread the text is handled at once, so a timer's answer is served at this
    // frame's action update rather than a frame late.
    if (std::this_thread::get_id() == mainThread_) {
        handle(text);
        return;
    }
    const std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(text));
}

void HostBridge::pump() {
    // Swapping the inbox out keeps the lock short and lets other threads queue while the texts are
    // handled; what they add waits for the next pump.
    std::vector<std::string> texts;
    {
        const std::lock_guard lock(inboxMutex_);
        texts.swap(inbox_);
    }
    // Runs even with no texts waiting, because this is also where a target is noted as having
    // entered the scene.
    withdrawDeparted();
    for (const std::string& text : texts) handle(text);
}

void HostBridge::withdrawDeparted() {
    std::erase_if(selectors_, [](Selector& s) {
        // Must come first: the next test dereferences the raw pointer, which dangles once the node
        // is gone.
        if (s.alive.expired()) return true;
        if (s.target->isRunning()) {
            s.entered = true;
            return false;
        }
        // Not yet running is kept: a screen registers while it is made, before it enters the scene.
        return s.entered;
    });
}

void HostBridge::handle(const std::string& text) {
    std::string error;
    const std::optional<nlohmann::json> parsed = parseBoundedJson(text, error);
    // drop returns nothing, so each "return drop(...)" logs the reason and leaves in one
    // statement.
    const auto drop = [&text](const std::string& why) {
        log("host message dropped: %s: %s", why.c_str(), excerpt(text).c_str());
    };
    if (!parsed) return drop("not JSON (" + error + ")");
    const nlohmann::json& message = *parsed;
    if (!message.is_object()) return drop("not a JSON object");
    const auto name = message.find(kNameKey);
    if (name == message.end()) return drop(std::string("no \"") + kNameKey + "\"");
    if (!name->is_string()) return drop(std::string("\"") + kNameKey + "\" is not text");
    const auto params = message.find(kParamsKey);
    // Missing parameters are accepted and become an empty object, but a null value is refused
    // here, unlike in sendMessageWithParams.
    if (params != message.end() && !params->is_object()) {
        return drop(std::string("\"") + kParamsKey + "\" is not an object");
    }
    trace("host< %s", text.c_str());
    dispatch(name->get<std::string>(), params == message.end() ? Params::object() : *params);
}

void HostBridge::dispatch(const std::string& name, const Params& params) {
    // Clears expired targets before the search below calls isRunning on them, as receive can lead
    // here between two pumps.
    withdrawDeparted();
    // A registration whose target is not running yet is skipped, so a later one of the same name
    // can take the message.
    const auto match = std::find_if(selectors_.begin(), selectors_.end(),
                                    [&](const Selector& s) { return s.message == name && s.target->isRunning(); });
    if (match == selectors_.end()) {
        log("host message dropped: no handler for \"%s\"", name.c_str());
        return;
    }
    Node* const target = match->target;
    // The action holds copies of the handler and parameters, because the registration may be
    // removed and the parsed message is gone before it runs.
    target->runAction(CallFunc::create([handler = match->handler, target, params] { handler(target, params); }));
}

}  // namespace platform
