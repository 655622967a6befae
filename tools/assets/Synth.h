// Synth.h: the few instrument voices the tune is played with, mixed into a sample buffer.
#pragma once

#include <vector>

namespace assets {

enum class Voice {
    mallet,  // soft marimba-like melody
    keys,    // gentle FM electric piano
    bass,    // round sine bass
};

double midiToHz(int note);
// Adds one note starting at `start` seconds. With `wrap`, samples past the end continue at the
// start of the buffer, so a looped buffer has no seam.
void addNote(std::vector<float>& buffer, double start, Voice voice, double hz, double duration, double gain, bool wrap);
// Scales the buffer so its loudest sample is `peak`.
void normalise(std::vector<float>& buffer, double peak);

}  // namespace assets
