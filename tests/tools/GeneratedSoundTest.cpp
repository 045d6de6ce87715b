// SPDX-License-Identifier: MIT
// The generated sounds: valid PCM WAV files, never clipped, silent at their ends, and a
// music loop whose seam cannot be heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // first channel only
};

uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Parses the RIFF chunks strictly; every fault becomes a test failure naming the file.
void readWav(const std::string& name, Wav& out) {
    fs::path p = fs::path(SPIDER_ASSET_DIR) / "sounds" / (name + ".wav");
    std::ifstream in(p, std::ios::binary);
    ASSERT_TRUE(in) << p;
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GE(b.size(), 44u) << p;
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << p;
    ASSERT_EQ(le32(b, 4), b.size() - 8) << p << ": RIFF size";
    ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << p;
    size_t at = 12;
    bool haveFmt = false;
    int bits = 0;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t size = le32(b, at + 4);
        ASSERT_LE(at + 8 + size, b.size()) << p << ": chunk " << id << " runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(size, 16u);
            EXPECT_EQ(le16(b, at + 8), 1) << p << ": not PCM";
            out.channels = le16(b, at + 10);
            out.rate = static_cast<int>(le32(b, at + 12));
            bits = le16(b, at + 22);
            EXPECT_EQ(le32(b, at + 16), static_cast<uint32_t>(out.rate * out.channels * 2)) << p;
            haveFmt = true;
        } else if (id == "data") {
            ASSERT_TRUE(haveFmt) << p << ": data before fmt";
            ASSERT_EQ(bits, 16) << p;
            ASSERT_TRUE(out.channels == 1 || out.channels == 2) << p;
            ASSERT_EQ(size % (2 * out.channels), 0u) << p;
            for (size_t i = 0; i < size; i += 2 * out.channels)
                out.samples.push_back(static_cast<int16_t>(le16(b, at + 8 + i)));
        }
        at += 8 + size + (size & 1);
    }
    ASSERT_TRUE(haveFmt) << p;
    EXPECT_TRUE(out.rate == 44100 || out.rate == 22050) << p << ": rate " << out.rate;
    ASSERT_FALSE(out.samples.empty()) << p << ": no samples";
}

int peak(const std::vector<int16_t>& s) {
    int m = 0;
    for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
    return m;
}

// How far the jump from the last sample to the first stands out from its neighbours:
// the seam's step and change of slope over the largest of those within a window around it.
// A loop cut mid-wave scores far above 1.
double seamRoughness(const std::vector<int16_t>& s) {
    const size_t n = s.size(), window = 64;
    auto at = [&](long i) { return static_cast<double>(s[(i % static_cast<long>(n) + n) % n]); };
    double worstStep = 1, worstBend = 1;
    for (long i = -static_cast<long>(window); i <= static_cast<long>(window); ++i) {
        if (i == 0) continue;
        worstStep = std::max(worstStep, std::abs(at(i) - at(i - 1)));
        worstBend = std::max(worstBend, std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
    }
    double step = std::abs(at(0) - at(-1));
    double bend = std::max(std::abs(at(1) - 2 * at(0) + at(-1)), std::abs(at(0) - 2 * at(-1) + at(-2)));
    return std::max(step / worstStep, bend / worstBend);
}

TEST(GeneratedSound, EffectsAreShortCleanAndSilentAtBothEnds) {
    for (const char* name : {"ButtonClick", "CardDrag", "CardToFoundation", "Warning", "Win"}) {
        Wav w;
        readWav(name, w);
        if (HasFatalFailure()) return;
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 2.5) << name;
        int p = peak(w.samples);
        EXPECT_LT(p, 32000) << name << " clips";
        EXPECT_GT(p, 3000) << name << " is nearly silent";
        // No click on start or stop: the first and last samples are near zero.
        EXPECT_LT(std::abs(w.samples.front()), 330) << name;
        EXPECT_LT(std::abs(w.samples.back()), 330) << name;
    }
}

TEST(GeneratedSound, MusicIsACalmLoopWithAContinuousSeam) {
    Wav w;
    readWav("MusicGame", w);
    if (HasFatalFailure()) return;
    double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 20);
    EXPECT_LE(seconds, 40);
    EXPECT_LT(peak(w.samples), 32000) << "music clips";
    double sum = 0;
    for (int16_t v : w.samples) sum += static_cast<double>(v) * v;
    double rms = std::sqrt(sum / w.samples.size());
    EXPECT_GT(rms, 1500) << "music is too quiet to hear";
    EXPECT_LE(seamRoughness(w.samples), 1.5) << "the loop point clicks";
}

TEST(GeneratedSound, SeamCheckCatchesALoopCutMidWave) {
    // A 220 Hz tone cut after 100.37 periods: the jump at the seam is a click.
    std::vector<int16_t> cut;
    const int rate = 22050;
    const size_t n = static_cast<size_t>(100.37 * rate / 220);
    for (size_t i = 0; i < n; ++i)
        cut.push_back(static_cast<int16_t>(12000 * std::sin(2 * M_PI * 220 * i / rate)));
    EXPECT_GT(seamRoughness(cut), 3);
    // The same tone over whole periods loops cleanly.
    std::vector<int16_t> whole;
    for (size_t i = 0; i < static_cast<size_t>(rate); ++i)
        whole.push_back(static_cast<int16_t>(12000 * std::sin(2 * M_PI * 220.0 * i / rate)));
    EXPECT_LE(seamRoughness(whole), 1.5);
}

}  // namespace
