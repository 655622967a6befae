// Application.h: the hooks the engine calls on the game: launch, background, foreground.
#pragma once

namespace platform {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Keyboard input reaches the application through this hook (key name as SDL names it).
    virtual void onKey(const char* /*keyName*/, bool /*ctrl*/) {}
    // Whether a view is open that the platform's Back (the browser's history) should close.
    virtual bool hasOpenView() const { return false; }
    // Back: closes the front-most open view; false when none is open.
    virtual bool closeTopView() { return false; }
};

}  // namespace platform
