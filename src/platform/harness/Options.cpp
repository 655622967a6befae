// Options.cpp: parsing of the command line; every flag takes its value as the next argument.
#include "platform/harness/Options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/core/FrameFit.h"

namespace platform::harness {

namespace {

// The smallest reference frame: the layouts are made for frames from this size up.

// The largest side a window or an offscreen drawable may have.
constexpr int kLargestSide = 16384;

// One side of WxH: a positive whole number of pixels; any larger than kLargestSide (even too large
// to read) is kept as kLargestSide + 1, so that it is refused as too large, not as malformed.
bool parseSide(const char* begin, const char* end, int& out) {
    // from_chars reads a minus sign into a long, so a side like "-5" has to be turned away here;
    // so is an empty side, as in "x960".
    if (begin == end || *begin == '-') return false;
    long value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Tested before ec: on overflow from_chars still moves ptr past the digits, so a long run of
    // digits gets by here, while "96a" or "abc" stops early and is malformed.
    if (ptr != end) return false;
    // from_chars leaves value at 0 on overflow, so this case must come before the zero test or a
    // huge side would be called malformed.
    if (ec == std::errc::result_out_of_range) {
        value = kLargestSide + 1;
    } else if (ec != std::errc() || value == 0) {
        return false;
    }
    // The clamp comes before the cast, so the long fits an int: 20000 becomes 16385, which
    // sizeTooLarge then refuses.
    out = static_cast<int>(std::min<long>(value, kLargestSide + 1));
    return true;
}

// WxH with both sides whole numbers of pixels (large ones are checked apart, to say so).
bool parseSize(const std::string& text, Size& out) {
    // Splits at the first x. "540x960" gives 540 and 960; in "540x960x2" the second side is
    // "960x2", which parseSide refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    if (!parseSide(begin, begin + x, w) || !parseSide(begin + x + 1, begin + text.size(), h)) return false;
    // Written once both sides are good, so a failed parse leaves the caller's size as it was.
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Works with the clamp in parseSide: 16384 passes, and any larger side arrives as 16385 and fails.
bool sizeTooLarge(Size size) {
    return size.width > kLargestSide || size.height > kLargestSide;
}

// The whole text must be one number that fits 32 bits: "12a" stops before the end, "-1" is not
// read into an unsigned type, and 4294967296 is out of range.
bool parseSeed(const std::string& text, uint32_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The limit applies to the frame chosen for the size, not to the size itself; a frame exactly as
// large as kSmallestFrame passes.
bool frameTooSmall(Size size) {
    const Size frame = chooseFrame(size);
    return frame.width < kSmallestFrame.width || frame.height < kSmallestFrame.height;
}

}  // namespace

// Goes through the arguments once, left to right, and stops at the first bad one. Each element is
// taken for an option, so args must not include the program's name. A flag given twice keeps its
// last value.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Flags that take a value read it here; a missing value is an error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The value is taken
            // whatever it looks like: in "--log --stats" the log file is named "--stats".
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--size") {
            Size s;
            // The lambda has already set the error, so the caller just returns.
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, s)) {
                error = "bad --size '" + v + "': expected WxH in pixels, such as 540x960";
                return std::nullopt;
            }
            // Checked before the frame so that 20000x10 is reported as too large rather than as
            // giving too small a frame.
            if (sizeTooLarge(s)) {
                error = "--size " + v + " is too large: neither side may exceed " + std::to_string(kLargestSide) +
                        " pixels";
                return std::nullopt;
            }
            if (frameTooSmall(s)) {
                error = "--size " + v + " gives a frame smaller than 320x480, the smallest the game is laid out for";
                return std::nullopt;
            }
            o.size = s;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty string in Options stands for "not given", and Runtime::start then picks a
            // default folder, so an empty name is refused here.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder name; it was empty";
                return std::nullopt;
            }
            std::error_code ec;
            // The overloads taking ec report trouble without throwing. A path that does not exist
            // yet passes, since the folder may be created later.
            if (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec)) {
                error = "--data-dir " + o.dataDir + " is a file, not a folder; name a folder for settings and scores";
                return std::nullopt;
            }
        } else if (a == "--resources") {
            if (!value(o.resources)) return std::nullopt;
            // findResources reads an empty name as "search the usual places", so an empty value
            // would quietly undo the flag.
            if (o.resources.empty()) {
                error = "--resources needs a folder name; it was empty";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            uint32_t s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseSeed(v, s)) {
                error = "bad --seed '" + v + "': expected a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            // The seed is optional rather than a plain number so that "--seed 0" stays different
            // from no seed at all.
            o.seed = s;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return std::nullopt;
            // An empty value fails here too, so an empty renderer in the result means that the
            // flag was not given.
            if (o.renderer != "software" && o.renderer != "opengl" && o.renderer != "opengles2") {
                error = "bad --renderer '" + o.renderer + "': expected software, opengl or opengles2";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
            std::error_code ec;
            // Only a folder is refused at this point; a missing or unreadable file is reported by
            // Runtime::start when it opens the script.
            if (std::filesystem::is_directory(o.script, ec)) {
                error = "--script " + o.script + " is a folder; name a play-script file";
                return std::nullopt;
            }
        } else if (a == "--host") {
            if (!value(v)) return std::nullopt;
            if (v == "auto") {
                o.host = HostMode::Auto;
            } else if (v == "silent") {
                o.host = HostMode::Silent;
            } else {
                error = "bad --host '" + v + "': expected auto or silent";
                return std::nullopt;
            }
        } else if (a == "--no-browser") {
            o.noBrowser = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
            if (o.logFile.empty()) {
                error = "--log needs a file name; it was empty";
                return std::nullopt;
            }
        } else if (a == "--version") {
            // Sets a flag and goes on, so a bad option after --version or --help is still an
            // error.
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            // This also catches "--size=540x960", since a value has to be an argument of its own.
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Done after the loop so that it holds wherever --headless stands among the arguments.
    if (o.headless) o.noBrowser = true;
    return o;
}

// The limits and defaults are plain text here, not built from the constants, so a change to one of
// them must be made in this text as well. The text ends in a newline.
std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "Options:\n"
           "  --size WxH        the first window size (headless: the drawable); the frame follows from it\n"
           "                    (default: the window of the last run, else a portrait 9:16 window nine\n"
           "                    tenths of the screen high; headless 540x960); a frame below 320x480 is\n"
           "                    refused\n"
           "  --fullscreen      start in fullscreen\n"
           "  --data-dir DIR    writable folder for settings and scores (created if missing; default: the\n"
           "                    player's data folder, and for a headless run a fresh temporary folder that\n"
           "                    is removed at exit)\n"
           "  --resources DIR   folder holding sd/ hd/ xl/ xxl/ xxxl/ common/\n"
           "  --seed N          seed of the random source, 0 to 4294967295 (default: from the clock)\n"
           "  --headless        no window and no audio device; simulated clock of 1/60 s a frame\n"
           "  --renderer NAME   software, opengl or opengles2\n"
           "  --script FILE     run a play script; the program exits when it ends (a pipe is read line\n"
           "                    by line as lines arrive, until a quit line)\n"
           "  --host MODE       auto (the host answers by itself) or silent (it never answers)\n"
           "  --no-browser      web addresses are only logged, never opened (implied by --headless)\n"
           "  --trace           write trace lines also when not headless\n"
           "  --stats           print frame statistics at exit\n"
           "  --log FILE        also append log and trace lines to FILE\n"
           "  --version         print the version and exit\n"
           "  --help            print this help and exit\n";
}

}  // namespace platform::harness
