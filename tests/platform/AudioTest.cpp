// SPDX-License-Identifier: MIT
// The SDL audio device on SDL's dummy driver: clips load, and long ones wait for their
// first play to be decoded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/Trace.h"
#include "platform/SdlAudio.h"

namespace spider::platform {
namespace {

namespace fs = std::filesystem;

void put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit WAVE file of `samples` samples; `broken` leaves out the format chunk.
void writeWave(const fs::path& path, std::uint32_t samples, bool broken = false) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t data = samples * 2;
  out << "RIFF";
  put32(out, 36 + data);
  out << "WAVE";
  if (!broken) {
    out << "fmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
  }
  out << "data";
  put32(out, data);
  for (std::uint32_t i = 0; i < samples; ++i) put16(out, static_cast<std::uint16_t>((i * 37) & 0x0FFF));
}

TEST(SdlAudioDevice, LongClipsAreDecodedWhenFirstPlayed) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio(false);
  if (!audio.available()) GTEST_SKIP() << "no dummy audio driver";
  const fs::path dir = fs::temp_directory_path() / ("spider_audio_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  writeWave(dir / "short.wav", 2000);
  writeWave(dir / "long.wav", 400000);
  writeWave(dir / "long_broken.wav", 400000, true);
  writeWave(dir / "short_broken.wav", 2000, true);
  std::string error;
  // A short broken file is refused at load; a long one only shows its fault when played.
  EXPECT_EQ(audio.load((dir / "short_broken.wav").string(), error), nullptr);
  EXPECT_FALSE(error.empty());
  auto shortClip = audio.load((dir / "short.wav").string(), error);
  auto longClip = audio.load((dir / "long.wav").string(), error);
  auto brokenClip = audio.load((dir / "long_broken.wav").string(), error);
  ASSERT_NE(shortClip, nullptr);
  ASSERT_NE(longClip, nullptr);
  ASSERT_NE(brokenClip, nullptr);
  {
    TraceCapture trace;
    audio.play(*shortClip, 1);
    audio.play(*longClip, 0.5);
    audio.play(*longClip, 0.5);
    EXPECT_EQ(trace.text(), "");
    audio.play(*brokenClip, 1);
    EXPECT_TRUE(trace.contains("cannot play")) << trace.text();
  }
  shortClip.reset();
  longClip.reset();
  brokenClip.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace spider::platform
