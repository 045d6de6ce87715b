// SPDX-License-Identifier: MIT
// Small synthesis pieces: note frequencies, envelopes, noise and filters.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace spider::tools {

// Supplies the stateless helpers and stateful sources that the sound builders combine sample by
// sample. Noise and the filters carry state from call to call, so each signal needs its own
// instance, fed in time order.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double smoothAttack(double t, double attack) {
    // Tested first, so an attack of zero never reaches the division.
    if (t <= 0) return 0;
    if (t >= attack) return 1;
    return 0.5 - 0.5 * std::cos(M_PI * t / attack);
}

void fadeOut(std::vector<float>& buf, int sampleRate, double seconds) {
    size_t n = std::min(buf.size(), static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < n; ++i) {
        size_t idx = buf.size() - n + i;
        // Counting from i + 1 makes t exactly 1 on the last sample, which ends at zero.
        double t = static_cast<double>(i + 1) / n;
        buf[idx] *= static_cast<float>(0.5 + 0.5 * std::cos(M_PI * t));
    }
}

void normalize(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float s : buf) m = std::max(m, std::abs(s));
    // A silent or empty buffer is left alone, avoiding a division by zero.
    if (m <= 0) return;
    for (float& s : buf) s *= peak / m;
}

double Noise::next() {
    // Xorshift would stay at zero forever, hence the constructor's nonzero seed.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return (_state / 4294967295.0) * 2 - 1;
}

double BandPass::process(double x, double centreHz) {
    // Coefficients are recomputed per call because the centre may move.
    double w = 2 * M_PI * centreHz / _rate;
    double alpha = std::sin(w) / (2 * _q);
    double a0 = 1 + alpha;
    double b0 = alpha / a0, b2 = -alpha / a0;
    double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double y = b0 * x + b2 * _x2 - a1 * _y1 - a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

LowPass::LowPass(int sampleRate, double cutoffHz)
    : _a(1 - std::exp(-2 * M_PI * cutoffHz / sampleRate)) {}

double LowPass::process(double x) {
    _y += _a * (x - _y);
    return _y;
}

}  // namespace spider::tools
