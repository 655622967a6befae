// RecordingHost.h: a host application that keeps every message the game sends it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/host/HostBridge.h"

namespace testsupport {

class RecordingHost : public platform::HostEndpoint {
public:
    void deliver(const std::string& jsonText) override { messages.push_back(nlohmann::json::parse(jsonText)); }
    // The messages called `name`, in the order they came.
    std::vector<nlohmann::json> named(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& message : messages) {
            if (message.value("calling_method_name", "") == name) found.push_back(message);
        }
        return found;
    }
    std::vector<nlohmann::json> messages;
};

}  // namespace testsupport
