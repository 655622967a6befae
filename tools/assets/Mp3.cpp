// Mp3.cpp: one LAME encoder per file; the tag frame is written last, over the placeholder at the start.
#include "Mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace assets {

// Converts the float samples to 16-bit PCM, encodes them in one call into a memory buffer, and
// opens the file only once the whole stream is ready. The order matters: encode, flush, then fetch
// the tag. Any failure throws, and the unique_ptr closes the encoder on every way out.
void writeMp3(const std::vector<float>& samples, int kbps, const std::string& path) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("cannot start the MP3 encoder");
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // An automatic ID3 tag could put bytes ahead of the placeholder frame, and the copy to the
    // start of the buffer below would then hit the wrong place.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("MP3 encoder rejected its settings for " + path);

    std::vector<short> pcm(samples.size());
    // Clamping before scaling keeps loud samples from wrapping: 1.5 becomes 32767, not an
    // overflowed short.
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for the
    // flush.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 7200);
    const int written = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                                           static_cast<int>(mp3.size()));
    if (written < 0) throw std::runtime_error("MP3 encoding failed for " + path);
    const int flushed = lame_encode_flush(lame.get(), mp3.data() + written, static_cast<int>(mp3.size()) - written);
    if (flushed < 0) throw std::runtime_error("MP3 encoding failed for " + path);
    mp3.resize(static_cast<size_t>(written + flushed));

    std::vector<unsigned char> tag(8192);
    // Fetched after the flush because the tag describes the complete stream.
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > mp3.size()) throw std::runtime_error("MP3 tag frame too large for " + path);
    std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), mp3.begin());

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace assets
