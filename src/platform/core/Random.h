// Random.h: the seedable uniform 32-bit random source.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float minusOneToOne() { return unit() * 2.f - 1.f; }

private:
    std::mt19937 gen_;
};

}  // namespace platform
