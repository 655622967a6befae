// DesktopHost.h: the host side where no host application runs (desktop, browser): each message is
// served by the handler the application registered for it, shares open the web address the
// application built, and anything else is logged and ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/host/HostBridge.h"
#include "platform/host/HostHandlers.h"

namespace platform {

class DesktopHost : public HostEndpoint, private HostReply {
public:
    enum class Mode {
        Auto,    // handlers may answer by themselves
        Silent,  // nothing is answered (scripts deliver host messages themselves)
    };
    struct Options {
        Mode mode = Mode::Auto;
        bool browserAllowed = true;  // false when headless or --no-browser
    };
    // Opens a web address; failures are logged by the launcher.
    using UrlLauncher = std::function<void(const std::string& url)>;

    // The default launcher is the backend's browser.
    DesktopHost(Options options, HostHandlers handlers, UrlLauncher launcher = {});
    void deliver(const std::string& jsonText) override;

private:
    bool answers() const override { return options_.mode == Mode::Auto; }
    void answerAfter(float seconds, const std::string& messageText) override;
    void note(const std::string& text) override;
    void share(const std::string& name, const std::string& url);

    const Options options_;
    const HostHandlers handlers_;
    const UrlLauncher launcher_;
    uint64_t answersScheduled_ = 0;
};

}  // namespace platform
