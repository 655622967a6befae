// MixerLibrary.h: SDL2_mixer loaded when a sound device is first opened, not with the program.
// A headless run never plays a sound, and the mixer brings its codecs, its synthesiser and their
// own libraries (about 3 MB resident) along with it.
#pragma once

#include <SDL_mixer.h>

namespace platform {

struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_LoadMUS_RW) loadMusicFrom;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_LoadWAV) loadEffect;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_VolumeChunk) volumeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
};

// The mixer's functions, loaded on the first call and kept for the process; null (with the reason
// logged once) when the library or one of its functions cannot be found.
const MixerLibrary* mixerLibrary();

}  // namespace platform
