// Synth.cpp: additive and FM voices with exponential envelopes.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Mp3.h"

namespace assets {

namespace {

// Computes notes from formulas and adds them to a caller's buffer: addNote asks tailOf how long a
// voice rings, then takes one voiceSample per step. Overlapping notes simply sum and can pass 1,
// so normalise belongs after the last note.
constexpr double twoPi = 2 * std::numbers::pi;

double voiceSample(Voice voice, double t, double hz, double duration) {
    const double attack = std::min(1.0, t / 0.006);
    switch (voice) {
        case Voice::mallet: {
            const double body = std::sin(twoPi * hz * t) + 0.22 * std::sin(twoPi * 2 * hz * t) * std::exp(-t / 0.25);
            const double strike = 0.12 * std::sin(twoPi * 4 * hz * t) * std::exp(-t / 0.04);
            return attack * (body + strike) * std::exp(-t / 0.55);
        }
        case Voice::keys: {
            // The modulation fades faster than the loudness, so the tone starts bright and becomes
            // nearly a plain sine.
            const double index = 1.2 * std::exp(-t / 0.35);
            return attack * std::sin(twoPi * hz * t + index * std::sin(twoPi * 2 * hz * t)) * std::exp(-t / 0.9);
        }
        case Voice::bass: {
            const double release = t < duration ? 1.0 : std::exp(-(t - duration) / 0.12);
            const double swell = std::min(1.0, t / 0.02);
            return swell * release * (std::sin(twoPi * hz * t) + 0.25 * std::sin(twoPi * 2 * hz * t)) *
                   std::exp(-t / 2.5);
        }
    }
    return 0;
}

// Only the bass depends on duration; the others ring for a fixed time, by which they have faded
// below half a percent: exp(-3.5 / 0.55) is about 0.002.
double tailOf(Voice voice, double duration) {
    switch (voice) {
        case Voice::mallet: return 3.5;
        case Voice::keys: return 5.0;
        case Voice::bass: return duration + 1.0;
    }
    return duration;
}

}  // namespace

double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void addNote(std::vector<float>& buffer, double start, Voice voice, double hz, double duration, double gain,
             bool wrap) {
    const long size = static_cast<long>(buffer.size());
    const long first = std::lround(start * sampleRate);
    const long count = std::lround(tailOf(voice, duration) * sampleRate);
    for (long k = 0; k < count; ++k) {
        long index = first + k;
        if (index >= size) {
            if (!wrap) break;
            // The remainder also covers a tail longer than the buffer, which goes round more than
            // once. t comes from k, so the envelope runs on across the wrap.
            index %= size;
        }
        const double t = static_cast<double>(k) / sampleRate;
        buffer[static_cast<size_t>(index)] += static_cast<float>(gain * voiceSample(voice, t, hz, duration));
    }
}

void normalise(std::vector<float>& buffer, double peak) {
    float loudest = 0;
    for (float s : buffer) loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer stays as it is, which avoids dividing by zero.
    if (loudest == 0) return;
    const float factor = static_cast<float>(peak / loudest);
    for (float& s : buffer) s *= factor;
}

}  // namespace assets
