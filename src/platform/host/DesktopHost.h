// DesktopHost.h: the host side on a desktop: no advertisement network, rewards granted by a timer,
// posts opened in the browser.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host/HostBridge.h"

namespace platform {

class DesktopHost : public HostEndpoint {
public:
    enum class Mode {
        Auto,    // "showAdReward" is answered with "rewardWasHanded" one second later
        Silent,  // never answered (scripts deliver host messages themselves)
    };
    struct Options {
        Mode mode = Mode::Auto;
        bool browserAllowed = true;  // false when headless or --no-browser
        std::string sharePage;       // the page a share links to ("" = the text alone)
    };
    // Opens a URL in the browser; failures are logged by the launcher.
    using UrlLauncher = std::function<void(const std::string& url)>;

    // The default launcher is the backend's browser.
    explicit DesktopHost(Options options, UrlLauncher launcher = {});
    void deliver(const std::string& jsonText) override;

    // RFC 3986: unreserved characters kept, every other byte of the UTF-8 text as %XX.
    static std::string percentEncode(const std::string& text);

private:
    void grantReward();
    void share(const std::string& name, const std::string& url);

    const Options options_;
    const UrlLauncher launcher_;
    uint64_t rewardRequests_ = 0;
};

}  // namespace platform
