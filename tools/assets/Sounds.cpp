// Sounds.cpp: a water drop, a sonar ping with echoes, and a calm tune that loops without a seam.
#include "Sounds.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Mp3.h"
#include "Synth.h"

namespace assets {

namespace {

// Renders three sounds as sample buffers in memory and hands them to writeMp3. The drop and the
// ping are computed sample by sample from sines under decaying envelopes; the tune is built from
// the bar table by addNote, which mixes bass, broken chord and melody into one buffer. Each sound
// is normalised last, since the summed parts have no fixed peak.
constexpr double twoPi = 2 * std::numbers::pi;

std::vector<float> waterDrop() {
    // A sine whose pitch leaps up as the drop's cavity closes, then a faint second plip.
    std::vector<float> s(static_cast<size_t>(0.3 * sampleRate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double hz = 520 + 1250 * (1 - std::exp(-t / 0.018));
        // Phase is summed step by step because the pitch climbs from 520 towards 1770 Hz;
        // sin(twoPi * hz * t) would overshoot that pitch during the sweep.
        phase += twoPi * hz / sampleRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.045);
        const double t2 = t - 0.085;
        const double plipEnv = t2 > 0 ? std::min(1.0, t2 / 0.002) * std::exp(-t2 / 0.03) : 0.0;
        const double plip = 0.25 * plipEnv * std::sin(twoPi * 1900 * t2);
        // Brings the last 20 ms down towards zero, so the cut at 0.3 s does not click.
        const double fade = std::min(1.0, (0.3 - t) / 0.02);
        s[i] = static_cast<float>((env * std::sin(phase) + plip) * fade);
    }
    normalise(s, 0.8);
    return s;
}

std::vector<float> sonar() {
    // A ping and three softer, duller echoes, each a lowpassed copy of the one before.
    const size_t n = static_cast<size_t>(2.0 * sampleRate);
    std::vector<float> ping(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // As hz is multiplied by t below, the pitch heard falls at twice this rate: 1180 - 50 * t,
        // or 1170 Hz at 0.2 s.
        const double hz = 1180 - 25 * t;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.22);
        ping[i] = static_cast<float>(env * (std::sin(twoPi * hz * t) + 0.15 * std::sin(twoPi * 2 * hz * t)));
    }
    std::vector<float> out(ping);
    std::vector<float> echo(ping);
    const double delay = 0.42;
    double gain = 1.0;
    for (int k = 1; k <= 3; ++k) {
        // echo is filtered in place, so the third copy has passed the lowpass three times. Copies
        // start at 0.42, 0.84 and 1.26 s with factors 0.8, 0.4 and 0.2.
        float state = 0;
        for (float& v : echo) {
            state += 0.35f * (v - state);
            v = state;
        }
        gain *= 0.5;
        const size_t offset = static_cast<size_t>(k * delay * sampleRate);
        for (size_t i = 0; i + offset < n; ++i) out[i + offset] += static_cast<float>(gain * 1.6 * echo[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        out[i] *= static_cast<float>(std::min(1.0, (2.0 - t) / 0.15));
    }
    normalise(out, 0.75);
    return out;
}

// One bar: a chord (three MIDI notes, low to high), its bass root and eight melody eighths.
// A melody entry of 0 is a rest; a negative entry holds the previous note.
struct Bar {
    int chord[3];
    int bass;
    int melody[8];
};

constexpr int H = -1;  // hold

const Bar tune[] = {
    {{60, 64, 67}, 48, {72, H, 67, 69, 72, H, 74, H}},  {{57, 60, 64}, 45, {76, H, H, 72, 69, H, H, H}},
    {{53, 57, 60}, 41, {69, H, 72, H, 77, H, 76, 74}},  {{55, 59, 62}, 43, {74, H, H, H, 71, H, 67, H}},
    {{60, 64, 67}, 48, {67, 72, 76, H, 74, 72, 74, H}}, {{57, 60, 64}, 45, {72, H, 69, H, 64, H, H, H}},
    {{53, 57, 60}, 41, {65, H, 69, H, 72, H, 74, H}},   {{55, 59, 62}, 43, {71, H, H, 74, 79, H, H, H}},
    {{60, 64, 67}, 48, {76, H, 74, H, 72, H, H, H}},    {{57, 60, 64}, 45, {69, H, 72, H, 76, H, H, H}},
    {{53, 57, 60}, 41, {77, H, 76, H, 72, H, 69, H}},   {{55, 59, 62}, 43, {67, H, H, H, 0, 0, 0, 0}},
};

std::vector<float> doodle() {
    // An eighth lasts 0.3125 s, a bar 2.5 s and the 12 bars 30 s. The buffer has exactly that
    // length, so tails that wrap stay in time when it loops.
    const double eighth = 60.0 / 96 / 2;
    const int bars = static_cast<int>(std::size(tune));
    std::vector<float> s(static_cast<size_t>(std::lround(bars * 8 * eighth * sampleRate)), 0.0f);
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int b = 0; b < bars; ++b) {
        const Bar& bar = tune[b];
        const double barStart = b * 8 * eighth;
        addNote(s, barStart, Voice::bass, midiToHz(bar.bass), 4 * eighth * 0.95, 0.32, true);
        addNote(s, barStart + 4 * eighth, Voice::bass, midiToHz(bar.bass + 7), 4 * eighth * 0.95, 0.26, true);
        for (int k = 0; k < 8; ++k) {
            // Chord notes sound an octave down, except the third eighth, which keeps its written
            // pitch: 60, 64, 67 plays as 48, 52, 67, 52, 48, 52, 55, 52.
            addNote(s, barStart + k * eighth, Voice::keys, midiToHz(bar.chord[arpeggio[k]] - 12 + 12 * (k == 2)),
                    eighth, k % 4 == 0 ? 0.13 : 0.09, true);
            const int note = bar.melody[k];
            if (note <= 0) continue;
            // Holds are counted only to the end of the bar: 72, H, 67, 69 gives 72 two eighths and
            // 67 one. A hold never extends a note from the bar before.
            int length = 1;
            while (k + length < 8 && bar.melody[k + length] == H) ++length;
            addNote(s, barStart + k * eighth, Voice::mallet, midiToHz(note), length * eighth, 0.3, true);
        }
    }
    normalise(s, 0.7);
    return s;
}

}  // namespace

void makeSounds(Output& out) {
    writeMp3(waterDrop(), 64, out.path("common/waterdrop.mp3"));
    writeMp3(doodle(), 64, out.path("common/doodle.mp3"));
    writeMp3(sonar(), 64, out.path("common/sonar.mp3"));
}

}  // namespace assets
