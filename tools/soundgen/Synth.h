// SPDX-License-Identifier: MIT
// Small synthesis pieces: note frequencies, envelopes, noise and filters.
#pragma once

#include <cstdint>
#include <vector>

namespace spider::tools {

double midiToHz(double note);

// A smooth rise from 0 to 1 over `attack` seconds (raised cosine), so onsets never click.
double smoothAttack(double t, double attack);

// Fades the last `seconds` of the buffer to silence with a raised cosine.
void fadeOut(std::vector<float>& buf, int sampleRate, double seconds);

// Scales the buffer so that its largest magnitude is `peak`.
void normalize(std::vector<float>& buf, float peak);

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1) {}
    double next();

private:
    uint32_t _state;
};

// A second-order band-pass (constant peak gain) with a centre that may move per sample.
class BandPass {
public:
    BandPass(int sampleRate, double q) : _rate(sampleRate), _q(q) {}
    double process(double x, double centreHz);

private:
    int _rate;
    double _q;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// One-pole low-pass.
class LowPass {
public:
    LowPass(int sampleRate, double cutoffHz);
    double process(double x);

private:
    double _a;
    double _y = 0;
};

}  // namespace spider::tools
