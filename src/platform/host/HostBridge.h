// HostBridge.h: named messages with a JSON parameter map between the game and the host
// application. Incoming handlers run as actions on their target node at the next action update,
// on the main thread, whatever thread delivered the text.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Node;

// The host side: receives every outgoing message as JSON text.
class HostEndpoint {
public:
    virtual ~HostEndpoint() = default;
    virtual void deliver(const std::string& jsonText) = 0;
};

class HostBridge {
public:
    using Params = nlohmann::json;  // always an object
    using Handler = std::function<void(Node* target, const Params& params)>;

    // Made on the main thread (the engine's).
    HostBridge();

    void setEndpoint(HostEndpoint* endpoint) { endpoint_ = endpoint; }
    // {"calling_method_name": name, "calling_method_params": params}; traced as "host> TEXT".
    void sendMessageWithParams(const std::string& name, const Params& params);
    // Only the first registration (in order of registering) whose message name matches is served.
    // A registration never outlives its target: it is withdrawn when the target leaves the scene.
    void addSelector(const std::string& group, const std::string& messageName, Handler handler, Node* target);
    void removeSelectorsInGroup(const std::string& group);
    void removeSelectorsForTarget(Node* target);
    bool hasSelector(const std::string& group, const std::string& messageName) const;
    // Any thread: queues the text, traced as "host< TEXT" when pumped. On the main thread the text
    // is handled at once (traced, its handler scheduled for the next action update). A malformed
    // text is not traced: its one log line names it by its first 200 bytes.
    void receive(std::string text);
    // Main thread, once a frame before the action update: parses queued texts and schedules the
    // matching handlers; bad text and unmatched messages are dropped with a log line.
    void pump();

private:
    struct Selector {
        std::string group, message;
        Handler handler;
        Node* target;
        std::weak_ptr<Node> alive;
        bool entered;  // the target has been seen running
    };
    // Parses one text and schedules the handler of the first matching registration.
    void handle(const std::string& text);
    void dispatch(const std::string& name, const Params& params);
    // Drops registrations whose target is gone or has left the scene.
    void withdrawDeparted();

    const std::thread::id mainThread_;
    HostEndpoint* endpoint_ = nullptr;
    std::vector<Selector> selectors_;
    std::mutex inboxMutex_;
    std::vector<std::string> inbox_;
};

}  // namespace platform
