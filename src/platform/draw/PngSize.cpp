// PngSize.cpp: the signature and the first chunk (IHDR), whose first fields are width and height.
#include "platform/draw/PngSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

// Reads the first 24 bytes, checks the signature and chunk type, then takes width and height from
// fixed offsets; a shorter file fails the read.
std::optional<Size> pngSize(const std::string& path) {
    std::array<unsigned char, 24> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    // Bytes come most significant first: 0, 0, 1, 44 gives 300. Widening to uint32_t keeps the
    // shift by 24 out of the sign bit.
    auto big = [&head](size_t at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               head[at + 3];
    };
    const uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace platform
