// MixerLibrary.cpp: the mixer's functions found by name in its shared object.
#include "platform/backend/sdl/MixerLibrary.h"

#include "platform/backend/sdl/SharedLibrary.h"

namespace platform {

namespace {

// Fills the table of mixer functions by name on the first request; later requests get the same
// table, or null if that first load failed.
bool load(MixerLibrary& mix) {
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    // Each name must sit beside its own member: pauseMusic and resumeMusic have the same type, so
    // swapping them would still compile.
    library.find("Mix_Init", mix.init);
    library.find("Mix_Quit", mix.quit);
    library.find("Mix_OpenAudio", mix.openAudio);
    library.find("Mix_CloseAudio", mix.closeAudio);
    library.find("Mix_AllocateChannels", mix.allocateChannels);
    library.find("Mix_LoadMUS", mix.loadMusic);
    library.find("Mix_LoadMUS_RW", mix.loadMusicFrom);
    library.find("Mix_FreeMusic", mix.freeMusic);
    library.find("Mix_PlayMusic", mix.playMusic);
    library.find("Mix_HaltMusic", mix.haltMusic);
    library.find("Mix_PauseMusic", mix.pauseMusic);
    library.find("Mix_ResumeMusic", mix.resumeMusic);
    library.find("Mix_VolumeMusic", mix.volumeMusic);
    library.find("Mix_LoadWAV", mix.loadEffect);
    library.find("Mix_FreeChunk", mix.freeChunk);
    library.find("Mix_VolumeChunk", mix.volumeChunk);
    library.find("Mix_PlayChannel", mix.playChannel);
    library.find("Mix_HaltChannel", mix.haltChannel);
    return library.ok("audio");
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static MixerLibrary mix{};
    // A static initialiser runs once, so a failure is remembered too and the library is not tried
    // again in this process.
    static const bool loaded = load(mix);
    return loaded ? &mix : nullptr;
}

}  // namespace platform
