// Mp3.h: mono PCM to MP3 through libmp3lame.
#pragma once

#include <string>
#include <vector>

namespace assets {

constexpr int sampleRate = 44100;

// Encodes samples in -1..1 at a constant bitrate (kbit/s), with the gapless-playback tag, to `path`.
void writeMp3(const std::vector<float>& samples, int kbps, const std::string& path);

}  // namespace assets
