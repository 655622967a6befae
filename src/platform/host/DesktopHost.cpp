// DesktopHost.cpp: answers of the desktop host, the reward timer and the browser launch.
#include "platform/host/DesktopHost.h"

#include <utility>

#include "platform/core/BoundedJson.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr float kRewardDelaySeconds = 1.f;
constexpr const char* kRewardAnswer = R"({"calling_method_name":"rewardWasHanded","calling_method_params":{}})";
constexpr const char* kTwitterUrl = "https://twitter.com/intent/tweet?text=";
constexpr const char* kFacebookUrl = "https://www.facebook.com/sharer/sharer.php?u=";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The share text of a post, or "" when the message carries none.
std::string shareText(const nlohmann::json& params) {
    const auto text = params.find("message");
    return text != params.end() && text->is_string() ? text->get<std::string>() : std::string();
}
}  // namespace

DesktopHost::DesktopHost(Options options, UrlLauncher launcher) : options_(options), launcher_(std::move(launcher)) {}

void DesktopHost::deliver(const std::string& jsonText) {
    std::string error;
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
    if (method == "showAdDefaultZone") {
        log("desktop host: no advertisement network; ignoring showAdDefaultZone");
    } else if (method == "sendSignificantEvent") {
        log("desktop host: no rating prompt; ignoring sendSignificantEvent");
    } else if (method == "showAdReward") {
        grantReward();
    } else if (method == "postToTwitter") {
        const std::string& page = options_.sharePage;
        share(method,
              kTwitterUrl + percentEncode(shareText(args)) + (page.empty() ? "" : "&url=" + percentEncode(page)));
    } else if (method == "postToFacebook") {
        // Its sharer shares a page, with the text as a quote: nothing to share without one.
        if (options_.sharePage.empty()) {
            log("desktop host: no share page was set at build time (VORLEN_SHARE_URL); not opening postToFacebook");
            return;
        }
        share(method, kFacebookUrl + percentEncode(options_.sharePage) + "&quote=" + percentEncode(shareText(args)));
    } else {
        log("desktop host: unknown message %s; ignoring it", method.c_str());
    }
}

void DesktopHost::grantReward() {
    if (options_.mode == Mode::Silent) {
        log("desktop host: silent mode; not answering showAdReward");
        return;
    }
    log("desktop host: no advertisement network; answering showAdReward with rewardWasHanded in 1 s");
    const std::string key = "desktopHostReward" + std::to_string(++rewardRequests_);
    engine().scheduler().schedule([](float) { engine().host().receive(kRewardAnswer); }, nullptr, 0.f, 0,
                                  kRewardDelaySeconds, key, false);
}

void DesktopHost::share(const std::string& name, const std::string& url) {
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

std::string DesktopHost::percentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace platform
