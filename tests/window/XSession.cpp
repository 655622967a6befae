// XSession.cpp: Xvfb on a display it picks itself, openbox on it, Xlib queries and the tools.
#include "window/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

// Gives a test its own X screen: a virtual server, a window manager on it, an Xlib connection for
// questions and pictures, and command-line tools for input. Server, manager and tools are Process
// objects, each with its output in a log under one temporary folder. The constructor must go in
// order, because the display number comes from the server, and the connection and the manager need
// that number. Window manager and clients act in their own time, so results are polled with
// waitUntil rather than expected at once.
extern char** environ;

namespace wintest {

namespace {

// The pointers lead into the strings' own buffers, so the vector must outlive the result and stay
// unchanged. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Descriptors without close-on-exec (the Xvfb pipe) are inherited.
pid_t spawnProcess(std::vector<std::string> args, std::vector<std::string> env, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Append mode lets several processes share one log, as the tool calls do, without overwriting
    // each other.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order added: descriptor 1 must already be the log when 2 is copied
    // from it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    auto argv = pointers(args);
    auto envp = pointers(env);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(error));
    return pid;
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) out.emplace_back(*e);
    return out;
}

}  // namespace

Process::Process(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& logPath)
    : pid_(spawnProcess(args, env, logPath)) {}

// Asks with SIGTERM, allows ten seconds, then kills. The last waitpid blocks until the child is
// reaped, so that no zombie stays behind.
Process::~Process() {
    // A stored status means the child was reaped and its pid may belong to another process by now,
    // so it must not be signalled.
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGTERM);
    if (!wait(std::chrono::seconds(10))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// A zero timeout still takes one look, and a child found finished is reaped and its status kept
// for later calls.
bool Process::running() {
    return !wait(std::chrono::milliseconds(0));
}

// Polls, because waitpid takes no timeout. Nullopt means that the time ran out or that waitpid
// failed.
std::optional<int> Process::wait(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so later calls answer from the stored status.
    if (status_) return status_;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got == pid_) {
            // A death by signal is reported the way shells do it: SIGKILL, 9, gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        if (got < 0 || std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The condition is tested before the clock, so it runs at least once and once more after the last
// sleep. A slow condition can overrun the limit.
bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

struct XSession::Impl {
    Display* dpy = nullptr;
    std::string logDir;

    Atom atom(const char* name) const { return XInternAtom(dpy, name, False); }
    // The screen's pixels in `box` (the caller frees them); null when the box is not wholly on it.
    XImage* screenImage(const Box& box) const;
    // The part of a window's box (root pixels) inside all its ancestors.
    Box shownPart(Window window, Box box) const;

    // The values of a window property of 32-bit items (XA_WINDOW, XA_CARDINAL).
    std::vector<unsigned long> longs(Window w, const char* name, Atom type) const {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> out;
        // The length is counted in 32-bit units, so at most 4096 items are read. A property that
        // is absent or of another type yields no items and thus an empty result.
        if (XGetWindowProperty(dpy, w, atom(name), 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
                Success &&
            data && format == 32) {
            // Xlib delivers items of format 32 as C longs, 8 bytes each on 64-bit Linux, so
            // reading them as 32-bit integers would give wrong values.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            out.assign(items, items + count);
        }
        if (data) XFree(data);
        return out;
    }
};

XSession::XSession(int width, int height) : impl_(new Impl) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char dirPattern[] = "/tmp/vorlen-x-XXXXXX";
    impl_->logDir = mkdtemp(dirPattern);
    // Xvfb picks a free display itself and writes its number to the pipe.
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                             "-nolisten", "tcp", "-noreset"},
                    currentEnvironment(), impl_->logDir + "/xvfb.log");
    // The server holds its own copy of the write end. Were this one left open, the read below
    // would never see the end of the pipe if Xvfb died without writing a number.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start (log in " + impl_->logDir + ")");
    display_ = ":" + number;
    impl_->dpy = XOpenDisplay(display_.c_str());
    if (!impl_->dpy) throw std::runtime_error("cannot open the display " + display_);

    // Started after display_ is set, because environment() puts it into the manager's DISPLAY.
    manager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"}, environment(),
                     impl_->logDir + "/openbox.log");
    // A manager announces itself through this property on the root window. Waiting for it keeps a
    // test from opening windows that nobody manages yet.
    const Window root = DefaultRootWindow(impl_->dpy);
    const bool managed = waitUntil([&] {
        const auto check = impl_->longs(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        return !check.empty() && check[0] != 0;
    });
    if (!managed) throw std::runtime_error("openbox did not start on " + display_);
}

// The reverse of the start: the manager stops while its server still runs, and the connection
// closes before the server goes, since closing it still talks to the server.
XSession::~XSession() {
    manager_.reset();
    if (impl_->dpy) XCloseDisplay(impl_->dpy);
    server_.reset();
    delete impl_;
}

// The current environment with DISPLAY pointing at this session and `extra` added. Old entries of
// the same names are dropped, as a duplicate could hide the new value, and WAYLAND_DISPLAY goes so
// that a program does not choose the desktop's Wayland session.
std::vector<std::string> XSession::environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> replaced = {"DISPLAY=", "WAYLAND_DISPLAY="};
    // Keeps the name with its equals sign, so that "DISPLAY=" does not match a longer name.
    // Entries must have the form NAME=value.
    for (const auto& e : extra) replaced.push_back(e.substr(0, e.find('=') + 1));
    std::vector<std::string> out;
    for (auto& e : currentEnvironment()) {
        const bool keep = std::none_of(replaced.begin(), replaced.end(),
                                       [&](const std::string& name) { return e.rfind(name, 0) == 0; });
        if (keep) out.push_back(e);
    }
    out.push_back("DISPLAY=" + display_);
    for (const auto& e : extra) out.push_back(e);
    return out;
}

// Finds only windows that the manager already lists and that carry their process id, so a newly
// started program gives nullopt for a while.
std::optional<unsigned long> XSession::windowOf(pid_t pid) {
    const Window root = DefaultRootWindow(impl_->dpy);
    for (const unsigned long w : impl_->longs(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto owner = impl_->longs(w, "_NET_WM_PID", XA_CARDINAL);
        if (!owner.empty() && static_cast<pid_t>(owner[0]) == pid) return w;
    }
    return std::nullopt;
}

Box XSession::clientBox(unsigned long window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(impl_->dpy, window, &a)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is the manager's frame once the
    // window is decorated. Translating the window's own corner gives screen coordinates.
    XTranslateCoordinates(impl_->dpy, window, DefaultRootWindow(impl_->dpy), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

std::optional<std::pair<int, int>> XSession::minimumSize(unsigned long window) {
    XSizeHints hints{};
    long supplied = 0;
    // The minimum fields mean something only when the PMinSize flag is set.
    if (!XGetWMNormalHints(impl_->dpy, window, &hints, &supplied) || !(hints.flags & PMinSize)) return std::nullopt;
    return std::make_pair(hints.min_width, hints.min_height);
}

unsigned long XSession::activeWindow() {
    const auto active = impl_->longs(DefaultRootWindow(impl_->dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active[0];
}

namespace {

platform::Image toRgba(XImage* image) {
    platform::Image out;
    out.width = image->width;
    out.height = image->height;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // Moves the mask down to bit 0 and stretches the value to 0..255. With mask 0xF800 the shift
    // is 11 and the mask becomes 31, so 31 gives 255 and 16 gives 131. A zero mask gives 0, and
    // the divisor 1 avoids dividing by zero.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            uint8_t* o =
                &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
            o[0] = channel(p, image->red_mask);
            o[1] = channel(p, image->green_mask);
            o[2] = channel(p, image->blue_mask);
            o[3] = 255;
        }
    }
    return out;
}

}  // namespace

XImage* XSession::Impl::screenImage(const Box& box) const {
    // Only what lies on the screen can be read.
    Screen* screen = DefaultScreenOfDisplay(dpy);
    // XGetImage answers a box beyond the screen with an X error, and Xlib's default handler ends
    // the program on one. A box that ends exactly at the edge is allowed.
    if (box.x < 0 || box.y < 0 || box.w <= 0 || box.h <= 0 || box.x + box.w > WidthOfScreen(screen) ||
        box.y + box.h > HeightOfScreen(screen)) {
        return nullptr;
    }
    // Read from the root window, so the picture holds whatever is visible there, including another
    // window on top.
    return XGetImage(dpy, DefaultRootWindow(dpy), box.x, box.y, static_cast<unsigned>(box.w),
                     static_cast<unsigned>(box.h), AllPlanes, ZPixmap);
}

platform::Image XSession::grab(const Box& box) {
    XImage* image = impl_->screenImage(box);
    if (!image) return {};
    platform::Image out = toRgba(image);
    XDestroyImage(image);
    return out;
}

Box XSession::Impl::shownPart(Window window, Box box) const {
    // A manager may shrink its frame before the window inside: what lies beyond the frame is not
    // the window's.
    const Window root = DefaultRootWindow(dpy);
    // Climbs from parent to parent up to the root and cuts the box to each on the way.
    for (Window w = window; w != root;) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, w, &rootReturn, &parent, &children, &count)) break;
        // Only the parent is wanted, but the list of children is allocated too and must be freed.
        if (children) XFree(children);
        if (parent == root || parent == 0) break;
        XWindowAttributes a{};
        int x = 0, y = 0;
        Window child = 0;
        if (!XGetWindowAttributes(dpy, parent, &a)) break;
        XTranslateCoordinates(dpy, parent, root, 0, 0, &x, &y, &child);
        // Taken before x and y move, as they depend on the old corner. A box at 100,100 of 600 x
        // 500 in a parent at 95,80 of 400 x 300 has right 495 and bottom 380, so 395 x 280
        // remains.
        const int right = std::min(box.x + box.w, x + a.width), bottom = std::min(box.y + box.h, y + a.height);
        box.x = std::max(box.x, x);
        box.y = std::max(box.y, y);
        box.w = std::max(0, right - box.x);
        box.h = std::max(0, bottom - box.y);
        w = parent;
    }
    return box;
}

Snapshot XSession::snapshot(unsigned long window) {
    Snapshot out;
    // While the server is grabbed no other client can move or redraw a window, so both boxes and
    // the pixels belong to the same moment.
    XGrabServer(impl_->dpy);
    out.client = clientBox(window);
    out.shown = impl_->shownPart(window, out.client);
    XImage* image = impl_->screenImage(out.client);
    XUngrabServer(impl_->dpy);
    // The ungrab may still wait in Xlib's buffer; without the flush the other clients would stay
    // frozen.
    XFlush(impl_->dpy);
    // A window partly off the screen still gets its two boxes, just no pixels.
    if (!image) return out;
    out.pixels = toRgba(image);
    XDestroyImage(image);
    return out;
}

unsigned long XSession::openOtherWindow(const Box& box) {
    Display* d = impl_->dpy;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), box.x, box.y, static_cast<unsigned>(box.w),
                                         static_cast<unsigned>(box.h), 0, 0, WhitePixel(d, DefaultScreen(d)));
    XStoreName(d, w, "another program");
    XMapRaised(d, w);
    // No reply is awaited here, so the requests must be pushed out. The manager may still be
    // placing the window on return.
    XFlush(d);
    return w;
}

// True only when the tool exits with 0 within 30 seconds. One that takes longer is ended by the
// Process destructor, and one that cannot be started throws.
bool XSession::tool(const std::vector<std::string>& args) {
    Process p(args, environment(), impl_->logDir + "/tools.log");
    const auto status = p.wait(std::chrono::seconds(30));
    return status && *status == 0;
}

// Takes screen coordinates, not window ones. True says that xdotool succeeded, not that a program
// has handled the click yet.
bool XSession::click(int x, int y) {
    // One xdotool call: the server takes the motion before the press.
    return tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

}  // namespace wintest
