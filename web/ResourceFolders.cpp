// ResourceFolders.cpp: the resource folders the program asks for at start, in a module of a few
// kilobytes of their own: the page runs it while the program is still on its way, so that what the
// splash draws is fetched beside the program rather than after it.
#include <emscripten/emscripten.h>

#include <string>

#include "app/ScreenBucket.h"
#include "platform/core/FrameFit.h"

// The folders, comma-separated, for a drawable of width x height pixels, as the program picks them
// (the frame fitted to the drawable first). The text stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlen_resource_folders(int width, int height) {
    static std::string list;
    list.clear();
    const platform::Size frame = platform::chooseFrame({static_cast<float>(width), static_cast<float>(height)});
    for (const std::string& folder : app::resourceFolders(frame)) list += (list.empty() ? "" : ",") + folder;
    return list.c_str();
}
