// SPDX-License-Identifier: MIT
// The mixer on plain buffers, and WAVE files decoded whole or streamed: no device needed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/WaveFile.h"
#include "platform/WaveMixer.h"

namespace spider::platform {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const MixSamples> constant(int frames, std::int16_t left, std::int16_t right) {
  auto s = std::make_shared<MixSamples>();
  for (int i = 0; i < frames; ++i) s->insert(s->end(), {left, right});
  return s;
}

std::vector<std::int16_t> mixed(WaveMixer& mixer, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * MIX_CHANNELS, 12345);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(WaveMixer, SumsScalesAndClampsEffects) {
  struct Case {
    std::int16_t a;
    double volumeA;
    std::int16_t b;
    double volumeB;
    std::int16_t left, right;  // right channels play -a and -b
  };
  const Case cases[] = {
      {10000, 1, 2000, 1, 12000, -12000},
      {30000, 1, 30000, 1, 32767, -32768},
      {-30000, 1, -30000, 1, -32768, 32767},
      {10000, 0.5, 10000, 0.25, 7500, -7500},
      {10000, 1.5, 0, 1, 10000, -10000},
      {10000, -1, 4000, 1, 4000, -4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
    WaveMixer mixer;
    mixer.play(constant(200, c.a, static_cast<std::int16_t>(-c.a)), c.volumeA);
    mixer.play(constant(200, c.b, static_cast<std::int16_t>(-c.b)), c.volumeB);
    const auto out = mixed(mixer, 300);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
    EXPECT_EQ(out[2 * 199], c.left);
    EXPECT_EQ(out[2 * 199 + 1], c.right);
    // Both clips are over after 200 frames: silence, and their voices are free.
    EXPECT_EQ(out[2 * 200], 0);
    EXPECT_EQ(out[2 * 299 + 1], 0);
    EXPECT_EQ(mixer.effectsPlaying(), 0);
  }
}

TEST(WaveMixer, NinthEffectReplacesTheOldestButFreeVoicesComeFirst) {
  WaveMixer mixer;
  for (int k = 1; k <= 9; ++k) mixer.play(constant(100, static_cast<std::int16_t>(k * 100), 0), 1);
  EXPECT_EQ(mixer.effectsPlaying(), 8);
  EXPECT_EQ(mixed(mixer, 10)[0], 4400);  // 200 + 300 + ... + 900: the first is gone
  mixer.play(constant(100, 1000, 0), 1);
  EXPECT_EQ(mixed(mixer, 10)[0], 5200);  // the second went for it

  // Seven short clips end; a new one takes a free voice, not the long oldest one.
  WaveMixer busy;
  busy.play(constant(1000, 5000, 0), 1);
  for (int k = 0; k < 7; ++k) busy.play(constant(5, 1, 0), 1);
  mixed(busy, 10);
  EXPECT_EQ(busy.effectsPlaying(), 1);
  busy.play(constant(100, 7, 0), 1);
  EXPECT_EQ(mixed(busy, 1)[0], 5007);
}

TEST(WaveMixer, ClipDroppedWhilePlayingPlaysOnAndIsFreedAtItsEnd) {
  WaveMixer mixer;
  auto clip = constant(3000, 900, -900);
  std::weak_ptr<const MixSamples> watch = clip;
  mixer.play(std::move(clip), 1);
  EXPECT_EQ(mixed(mixer, 1000)[2 * 999], 900);
  EXPECT_FALSE(watch.expired());
  const auto rest = mixed(mixer, 2500);
  EXPECT_EQ(rest[2 * 1999 + 1], -900);
  EXPECT_EQ(rest[2 * 2000], 0);
  EXPECT_TRUE(watch.expired());
}

// A WAVE file of 16-bit PCM `frames` with `channels` channels, sample i of channel c given by
// `value(i, c)`; `declaredFrames` lets the data chunk claim more than it holds.
void writeWave(const fs::path& path, int rate, int channels, int frames, std::int16_t (*value)(int, int),
               int declaredFrames = -1) {
  std::string bytes;
  auto put16 = [&](std::uint32_t v) { bytes += static_cast<char>(v & 0xFF), bytes += static_cast<char>((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  const std::uint32_t data = static_cast<std::uint32_t>((declaredFrames < 0 ? frames : declaredFrames) * channels * 2);
  bytes += "RIFF";
  put32(36 + data);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(static_cast<std::uint32_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate * channels * 2));
  put16(static_cast<std::uint32_t>(channels * 2));
  put16(16);
  bytes += "data";
  put32(data);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) put16(static_cast<std::uint16_t>(value(i, c)));
  std::ofstream(path, std::ios::binary) << bytes;
}

class WaveFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  fs::path dir = fs::temp_directory_path() / ("spider_wave_test_" + std::to_string(::getpid()));
};

// Frame i of the ramp: left i + 1, right -(i + 1), doubled so that half volume is exact.
std::int16_t ramp(int i, int c) { return static_cast<std::int16_t>((c == 0 ? 2 : -2) * (i + 1)); }
constexpr int RAMP_FRAMES = 3000;

TEST_F(WaveFiles, MusicLoopsWithoutAGapAndStopsOnRequest) {
  writeWave(file("ramp.wav"), MIX_RATE, 2, RAMP_FRAMES, ramp);
  std::string error;
  WaveMixer mixer;
  EXPECT_EQ(mixer.playMusic(WaveStream::open(file("ramp.wav"), true, error), 0.5), nullptr) << error;
  // Odd block sizes so that the seam falls inside a block.
  std::vector<std::int16_t> out;
  while (out.size() < 10000u * MIX_CHANNELS) {
    const auto block = mixed(mixer, 777);
    out.insert(out.end(), block.begin(), block.end());
  }
  for (std::size_t k = 0; k < out.size() / 2; ++k) {
    const int expected = static_cast<int>(k % RAMP_FRAMES) + 1;
    ASSERT_EQ(out[2 * k], expected) << "frame " << k;
    ASSERT_EQ(out[2 * k + 1], -expected) << "frame " << k;
  }
  EXPECT_TRUE(mixer.musicPlaying());
  EXPECT_NE(mixer.stopMusic(), nullptr);
  EXPECT_FALSE(mixer.musicPlaying());
  EXPECT_EQ(mixed(mixer, 100), std::vector<std::int16_t>(200, 0));
}

TEST_F(WaveFiles, MusicWithoutLoopEndsAfterItsData) {
  // The second file claims more data than it holds, as a writer cut off mid-way leaves it.
  writeWave(file("ramp.wav"), MIX_RATE, 2, RAMP_FRAMES, ramp);
  writeWave(file("cut.wav"), MIX_RATE, 2, RAMP_FRAMES, ramp, 100000);
  for (const char* name : {"ramp.wav", "cut.wav"}) {
    SCOPED_TRACE(name);
    std::string error;
    WaveMixer mixer;
    mixer.playMusic(WaveStream::open(file(name), false, error), 1);
    ASSERT_TRUE(mixer.musicPlaying()) << error;
    const auto out = mixed(mixer, RAMP_FRAMES + 500);
    EXPECT_EQ(out[2 * (RAMP_FRAMES - 1)], 2 * RAMP_FRAMES);
    EXPECT_EQ(out[2 * RAMP_FRAMES], 0);
    EXPECT_EQ(out[2 * RAMP_FRAMES + 1], 0);
    EXPECT_FALSE(mixer.musicPlaying());
  }
}

TEST_F(WaveFiles, ResampledMusicLoopIsSmoothAcrossTheSeamAndEndsAtItsLength) {
  // 22050 Hz mono, like the game's music: one period of a sine, so that the loop is one
  // smooth wave. A gap, a lost block or a restarted converter at the seam shows as a jump.
  writeWave(file("sine.wav"), 22050, 1, 1000, [](int i, int) {
    return static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * 3.14159265358979 * i / 1000)));
  });
  std::string error;
  auto looping = WaveStream::open(file("sine.wav"), true, error);
  ASSERT_NE(looping, nullptr) << error;
  std::vector<std::int16_t> out(20000 * MIX_CHANNELS);
  ASSERT_EQ(looping->read(out.data(), 20000), 20000);
  // The steepest step of the wave at 44100 Hz is 8000 * 2 pi / 2000, about 25.
  for (std::size_t k = 64; k + 1 < 20000; ++k) {
    ASSERT_LE(std::abs(out[2 * (k + 1)] - out[2 * k]), 40) << "frame " << k;
    ASSERT_EQ(out[2 * k], out[2 * k + 1]) << "frame " << k;
  }
  // Once through: every frame of the file and no more, though the converter holds some back.
  auto once = WaveStream::open(file("sine.wav"), false, error);
  ASSERT_NE(once, nullptr) << error;
  EXPECT_EQ(once->read(out.data(), 20000), 2000);
  EXPECT_TRUE(once->finished());
}

TEST_F(WaveFiles, EffectsDecodeToTheMixFormatWholeAndWithoutSlack) {
  const struct {
    int rate, channels, frames;
    std::size_t mixFrames;
  } cases[] = {{22050, 1, 2000, 4000}, {48000, 2, 4800, 4410}, {8000, 1, 800, 4410}, {44100, 2, 1234, 1234}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz");
    writeWave(file("tone.wav"), c.rate, c.channels, c.frames, [](int, int) { return std::int16_t{-6000}; });
    std::string error;
    auto samples = decodeWave(file("tone.wav"), error);
    ASSERT_NE(samples, nullptr) << error;
    EXPECT_EQ(samples->size(), c.mixFrames * MIX_CHANNELS);
    EXPECT_EQ(samples->capacity(), samples->size());
    const std::size_t middle = c.mixFrames / 2 * MIX_CHANNELS;
    EXPECT_NEAR((*samples)[middle], -6000, 400);
    EXPECT_EQ((*samples)[middle], (*samples)[middle + 1]);
  }
}

TEST_F(WaveFiles, OddFilesAreRefusedWithAReason) {
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  };
  // fmt body: PCM, `channels`, 44100 Hz, `bits`.
  auto fmt = [&](std::uint16_t channels, std::uint16_t bits, std::uint16_t align) {
    std::string f = "fmt " + le32(16);
    f += std::string{1, 0, static_cast<char>(channels), 0} + le32(44100) + le32(44100u * align);
    f += std::string{static_cast<char>(align), 0, static_cast<char>(bits), 0};
    return f;
  };
  const std::string riff = "RIFF" + le32(1000) + "WAVE";
  const std::string samples = "data" + le32(8) + std::string(8, '\x11');
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"riff only", "RIFF"},
      {"garbage", std::string(300, '\x5a')},
      {"no chunks", riff},
      {"short format", riff + "fmt " + le32(8) + std::string(8, '\0') + samples},
      {"format past the end", riff + "fmt " + le32(0xFFFFFFF0u) + std::string(16, '\0')},
      {"data before format", riff + samples + fmt(2, 16, 4)},
      {"no channels", riff + fmt(0, 16, 0) + samples},
      {"24-bit", riff + fmt(2, 24, 6) + samples},
      {"wrong frame size", riff + fmt(2, 16, 3) + samples},
      {"empty data", riff + fmt(2, 16, 4) + "data" + le32(0)},
      {"less than a frame", riff + fmt(2, 16, 4) + "data" + le32(3) + "abc"},
      {"chunk skips past the end", riff + fmt(2, 16, 4) + "LIST" + le32(0x7FFFFFFF) + samples},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "odd.wav", std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_EQ(WaveStream::open(file("odd.wav"), true, error), nullptr);
    EXPECT_FALSE(error.empty());
    // SDL's own reader decodes effects; whatever it makes of the file, a refusal says why.
    std::string decodeError;
    if (!decodeWave(file("odd.wav"), decodeError)) {
      EXPECT_FALSE(decodeError.empty());
    }
  }
  // A huge effect is refused before SDL reads it all (the file is sparse: no disk is used).
  writeWave(file("huge.wav"), 8000, 1, 100, [](int, int) { return std::int16_t{1}; });
  fs::resize_file(dir / "huge.wav", MAX_DECODED_BYTES + 1);
  std::string error;
  EXPECT_EQ(decodeWave(file("huge.wav"), error), nullptr);
  EXPECT_EQ(error, "sound too long to decode");
  error.clear();
  EXPECT_EQ(WaveStream::open(file("missing.wav"), false, error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_EQ(decodeWave(file("missing.wav"), error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace spider::platform
