// SPDX-License-Identifier: MIT
// The short sound effects: soft onsets, exponential decays and a faded tail each.
#include "Effects.h"

#include <cmath>

#include "Synth.h"

namespace spider::tools {

namespace {

std::vector<float> buffer(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * EFFECT_RATE), 0.0f);
}

// A struck note with a few harmonics, each dying faster than the fundamental.
void addBell(std::vector<float>& buf, double start, double hz, double amp, double decay) {
    size_t first = static_cast<size_t>(start * EFFECT_RATE);
    for (size_t i = first; i < buf.size(); ++i) {
        double t = static_cast<double>(i - first) / EFFECT_RATE;
        double env = smoothAttack(t, 0.004) * amp;
        double s = std::sin(2 * M_PI * hz * t) * std::exp(-t / decay) +
                   0.28 * std::sin(2 * M_PI * 2 * hz * t) * std::exp(-t / (decay * 0.45)) +
                   0.08 * std::sin(2 * M_PI * 3 * hz * t) * std::exp(-t / (decay * 0.25));
        buf[i] += static_cast<float>(env * s);
    }
}

}  // namespace

std::vector<float> buttonClick() {
    // A soft wooden tick: a short damped tone and a breath of filtered noise.
    std::vector<float> buf = buffer(0.07);
    Noise noise(7);
    BandPass bp(EFFECT_RATE, 1.2);
    for (size_t i = 0; i < buf.size(); ++i) {
        double t = static_cast<double>(i) / EFFECT_RATE;
        double env = smoothAttack(t, 0.0015);
        double tone = 0.55 * std::sin(2 * M_PI * 1250 * t) * std::exp(-t / 0.011) +
                      0.2 * std::sin(2 * M_PI * 2500 * t) * std::exp(-t / 0.005);
        double hiss = 0.5 * bp.process(noise.next(), 3200) * std::exp(-t / 0.004);
        buf[i] = static_cast<float>(env * (tone + hiss));
    }
    fadeOut(buf, EFFECT_RATE, 0.01);
    normalize(buf, 0.5f);
    return buf;
}

std::vector<float> cardDrag() {
    // A card sliding over cloth, settling with a soft tap.
    std::vector<float> buf = buffer(0.18);
    Noise noise(11);
    BandPass bp(EFFECT_RATE, 1.6);
    LowPass lp(EFFECT_RATE, 5000);
    const double slide = 0.13;
    for (size_t i = 0; i < buf.size(); ++i) {
        double t = static_cast<double>(i) / EFFECT_RATE;
        double shape = t < slide ? std::sin(M_PI * t / slide) : 0.0;
        shape *= shape;
        double centre = 2600 - 1400 * (t / slide);
        double swish = 0.9 * bp.process(noise.next(), std::max(900.0, centre)) * shape;
        double tt = t - 0.105;
        double tap = tt > 0 ? 0.35 * smoothAttack(tt, 0.002) * std::exp(-tt / 0.018) *
                                  std::sin(2 * M_PI * 190 * tt)
                            : 0.0;
        buf[i] = static_cast<float>(lp.process(swish + tap));
    }
    fadeOut(buf, EFFECT_RATE, 0.02);
    normalize(buf, 0.45f);
    return buf;
}

std::vector<float> cardToFoundation() {
    // A rising three-note chime: a run is complete.
    std::vector<float> buf = buffer(1.0);
    addBell(buf, 0.00, 783.99, 0.3, 0.28);
    addBell(buf, 0.07, 1046.5, 0.28, 0.28);
    addBell(buf, 0.14, 1318.5, 0.26, 0.32);
    fadeOut(buf, EFFECT_RATE, 0.15);
    normalize(buf, 0.55f);
    return buf;
}

std::vector<float> warning() {
    // Two gentle falling notes asking for attention.
    std::vector<float> buf = buffer(0.6);
    addBell(buf, 0.0, 659.25, 0.35, 0.16);
    addBell(buf, 0.13, 523.25, 0.35, 0.2);
    fadeOut(buf, EFFECT_RATE, 0.1);
    normalize(buf, 0.5f);
    return buf;
}

std::vector<float> win() {
    // An arpeggio up to a held major chord.
    std::vector<float> buf = buffer(1.8);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) addBell(buf, i * 0.11, notes[i], 0.25, 0.3);
    for (double hz : {523.25, 659.25, 783.99}) addBell(buf, 0.48, hz, 0.16, 0.6);
    addBell(buf, 0.48, 1046.5, 0.14, 0.7);
    fadeOut(buf, EFFECT_RATE, 0.3);
    normalize(buf, 0.6f);
    return buf;
}

}  // namespace spider::tools
