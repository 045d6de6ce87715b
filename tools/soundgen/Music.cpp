// SPDX-License-Identifier: MIT
// The play screen's calm music loop: pad chords, a plucked arpeggio, bass and a soft tune.
#include "Music.h"

#include <cmath>

#include "Synth.h"

namespace spider::tools {

namespace {

// Builds the loop additively: musicGame walks the bars and the tune, and the add functions hand
// Loop::add a closure for each voice, which it samples and sums into one shared buffer of doubles.
// Mixing is plain addition, so notes may come in any order, but circularEcho has to follow the
// last of them because it takes what it finds as the dry signal. Conversion to float and
// normalising come at the end. Times derive from BPM: a beat lasts 0.75 s, a bar 3 s.
constexpr double BPM = 80;
constexpr double BEAT = 60.0 / BPM;
constexpr int BARS = 8;
constexpr int BEATS_PER_BAR = 4;
constexpr double LOOP_SECONDS = BARS * BEATS_PER_BAR * BEAT;

struct Chord {
    int root;
    int voicing[4];
};

// C, Am, F, G, C, Em, F, G: the last chord leads back into the first.
const Chord PROGRESSION[BARS] = {
    {36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 65}},
    {36, {60, 64, 67, 71}}, {40, {52, 55, 59, 62}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 67}},
};

// Onset and length are in beats, the onset counted from the start of the loop. The last entry,
// {31, 71, 1}, starts at 23.25 s and sounds for 1.04 s, so 0.29 s of it lands on the opening.
struct Note {
    double beat;
    int midi;
    double beats;
};

const Note MELODY[] = {
    {0, 76, 2},  {2, 79, 1},  {3, 77, 1},  {4, 76, 3},  {7, 72, 1},  {8, 74, 2},
    {10, 72, 1}, {11, 69, 1}, {12, 71, 4}, {16, 76, 2}, {18, 79, 1}, {19, 81, 1},
    {20, 79, 3}, {23, 76, 1}, {24, 77, 2}, {26, 76, 1}, {27, 74, 1}, {28, 74, 3},
    {31, 71, 1},
};

class Loop {
public:
    Loop() : _buf(static_cast<size_t>(std::lround(LOOP_SECONDS * MUSIC_RATE)), 0.0) {}

    // Mixes f(t) for t in [0, length) starting at `start` seconds, wrapping at the end.
    template <typename F>
    void add(double start, double length, F f) {
        size_t n = static_cast<size_t>(length * MUSIC_RATE);
        // The start must not be negative, since it becomes an unsigned index.
        size_t first = static_cast<size_t>(std::lround(start * MUSIC_RATE));
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / MUSIC_RATE;
            _buf[(first + i) % _buf.size()] += f(t);
        }
    }

    std::vector<double>& samples() { return _buf; }

private:
    std::vector<double> _buf;
};

void addPad(Loop& loop, const Chord& chord, double start) {
    const double hold = BEATS_PER_BAR * BEAT, release = 1.0;
    for (int midi : chord.voicing) {
        double hz = midiToHz(midi);
        loop.add(start, hold + release, [=](double t) {
            double env = smoothAttack(t, 0.7);
            // The release lies beyond the bar, so each chord fades out under the next one's 0.7 s
            // attack.
            if (t > hold) env *= 0.5 + 0.5 * std::cos(M_PI * (t - hold) / release);
            // The second sine is slightly sharp and drifts against the first: at 220 Hz it runs at
            // 220.88 Hz, a slow swell of about 0.9 Hz.
            double s = std::sin(2 * M_PI * hz * t) + 0.7 * std::sin(2 * M_PI * hz * 1.004 * t + 1.3) +
                       0.12 * std::sin(2 * M_PI * hz * 2 * t);
            return 0.028 * env * s;
        });
    }
}

void addPluck(Loop& loop, double start, int midi, double amp) {
    double hz = midiToHz(midi);
    loop.add(start, 1.6, [=](double t) {
        double env = smoothAttack(t, 0.005) * std::exp(-t / 0.38);
        // The decay alone still leaves about 3% at 1.3 s; this brings it to zero by 1.6 s, where
        // the note is cut off.
        if (t > 1.3) env *= 0.5 + 0.5 * std::cos(M_PI * (t - 1.3) / 0.3);
        double s = std::sin(2 * M_PI * hz * t) + 0.22 * std::sin(4 * M_PI * hz * t) * std::exp(-t / 0.15) +
                   0.06 * std::sin(6 * M_PI * hz * t) * std::exp(-t / 0.08);
        return amp * env * s;
    });
}

void addBass(Loop& loop, double start, int midi, double amp) {
    double hz = midiToHz(midi);
    loop.add(start, 2.2, [=](double t) {
        double env = smoothAttack(t, 0.012) * std::exp(-t / 0.7);
        if (t > 1.9) env *= 0.5 + 0.5 * std::cos(M_PI * (t - 1.9) / 0.3);
        double s = std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t);
        return amp * env * s;
    });
}

void addTune(Loop& loop, const Note& note) {
    double hz = midiToHz(note.midi);
    double hold = note.beats * BEAT * 0.92, release = 0.35;
    loop.add(note.beat * BEAT, hold + release, [=](double t) {
        double env = smoothAttack(t, 0.06);
        if (t > hold) env *= 0.5 + 0.5 * std::cos(M_PI * (t - hold) / release);
        double vib = 1 + 0.003 * smoothAttack(t, 0.5) * std::sin(2 * M_PI * 5 * t);
        double s = std::sin(2 * M_PI * hz * vib * t) + 0.1 * std::sin(4 * M_PI * hz * vib * t);
        return 0.065 * env * s;
    });
}

// A feedback echo run over the loop until it settles, so its tail wraps too.
void circularEcho(std::vector<double>& buf, double delaySeconds, double feedback, double cutoff) {
    const std::vector<double> dry = buf;
    size_t d = static_cast<size_t>(delaySeconds * MUSIC_RATE);
    LowPass lp(MUSIC_RATE, cutoff);
    // Within a lap, samples past the delay read values already updated, so echoes feed further
    // echoes. The first lap's opening can read only the dry end of the loop; later laps read the
    // echoed end.
    for (int lap = 0; lap < 4; ++lap) {
        for (size_t i = 0; i < buf.size(); ++i) {
            // Adding the size before subtracting keeps the unsigned index from wrapping below
            // zero.
            double back = buf[(i + buf.size() - d) % buf.size()];
            buf[i] = dry[i] + feedback * lp.process(back);
        }
    }
}

}  // namespace

std::vector<float> musicGame() {
    Loop loop;
    const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = PROGRESSION[bar];
        double barStart = bar * BEATS_PER_BAR * BEAT;
        addPad(loop, chord, barStart);
        for (int e = 0; e < 8; ++e) {
            double amp = (e % 2 == 0) ? 0.07 : 0.05;
            // Eighth notes on the beat are louder than those between.
            addPluck(loop, barStart + e * BEAT / 2, chord.voicing[arp[e]] + 12, amp);
        }
        addBass(loop, barStart, chord.root, 0.16);
        addBass(loop, barStart + 2 * BEAT, chord.root + 7, 0.09);
    }
    for (const Note& n : MELODY) addTune(loop, n);
    circularEcho(loop.samples(), BEAT * 0.75, 0.28, 2500);

    std::vector<float> out(loop.samples().begin(), loop.samples().end());
    // Kept below the effects, which play over it at the same volume.
    normalize(out, 0.5f);
    return out;
}

}  // namespace spider::tools
