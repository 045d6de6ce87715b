// SPDX-License-Identifier: MIT
// The SDL audio device on SDL's dummy driver: clips load, long ones wait for their first
// play to be decoded, music that cannot play says so, and a muted device still checks files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/Trace.h"
#include "platform/SdlAudio.h"

namespace spider::platform {
namespace {

namespace fs = std::filesystem;

// Runs SdlAudio on WAVE files the tests write themselves, into a directory named after the process
// id. The number writers put the low byte first, as the format wants, and writeWave builds a file
// from them. Failures show in two ways: load() returns null and fills in an error, while playing
// leaves a line in a TraceCapture. The driver variable has to be set before the device is made.
void put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit WAVE file of `samples` samples; `broken` leaves out the format chunk.
void writeWave(const fs::path& path, std::uint32_t samples, bool broken = false) {
  std::ofstream out(path, std::ios::binary);
  // Two bytes a sample: 2000 samples make 4000 bytes of data.
  const std::uint32_t data = samples * 2;
  out << "RIFF";
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples. With 2000 samples that is 4036.
  put32(out, 36 + data);
  out << "WAVE";
  if (!broken) {
    out << "fmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    // Bytes per second, 22050 samples of 2 bytes; it must change along with the rate or the sample
    // size.
    put32(out, 44100);
    put16(out, 2);
    put16(out, 16);
  }
  out << "data";
  put32(out, data);
  // A sawtooth from 0 to 4095: sample 110 is 4070 and sample 111 wraps round to 11.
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
  // Both broken files have the same fault, so length alone decides whether load() or play() meets
  // it.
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
    // Played twice to cover both the play that decodes the clip and one that comes after it.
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

class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(dir);
    writeWave(dir / "music.wav", 400000);
    writeWave(dir / "broken.wav", 2000, true);
    std::ofstream(dir / "garbage.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunkjunk";
    std::ofstream(dir / "text.wav") << "not a sound at all";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // Set when the fixture is constructed, before SetUp uses it. GoogleTest makes a new fixture for
  // each test, so the files are written afresh every time, and the process id keeps parallel runs
  // apart.
  fs::path dir = fs::temp_directory_path() / ("spider_audio_files_" + std::to_string(::getpid()));
};

TEST_F(AudioFiles, MusicThatCannotPlayIsTracedAndPlaysNothing) {
  SdlAudio audio(false);
  if (!audio.available()) GTEST_SKIP() << "no dummy audio driver";
  TraceCapture trace;
  audio.playMusic(file("music.wav"), true, 0.4);
  audio.playMusic(file("music.wav"), false, 1);  // replaces the first
  EXPECT_EQ(trace.text(), "");
  for (const char* name : {"broken.wav", "garbage.wav", "missing.wav"}) {
    // Emptied for each file, so a match can come only from the call that follows.
    trace.clear();
    audio.playMusic(file(name), true, 1);
    EXPECT_TRUE(trace.contains("audio: cannot play " + file(name) + ": ")) << trace.text();
  }
  audio.stopMusic();
  audio.stopMusic();
  // The trace still holds the line about missing.wav from the last round of the loop, so it is
  // searched for the good file's name and not expected to be empty.
  EXPECT_FALSE(trace.contains("music.wav"));
}

TEST_F(AudioFiles, MutedDeviceStillRefusesFilesThatAreNotWave) {
  TraceCapture trace;
  SdlAudio audio(true);
  EXPECT_FALSE(audio.available());
  EXPECT_EQ(trace.text(), "");  // muted on purpose: nothing to report
  std::string error;
  auto clip = audio.load(file("music.wav"), error);
  ASSERT_NE(clip, nullptr) << error;
  for (const char* name : {"text.wav", "missing.wav"}) {
    error.clear();
    EXPECT_EQ(audio.load(file(name), error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  audio.play(*clip, 1);
  audio.playMusic(file("music.wav"), true, 1);
  audio.stopMusic();
  EXPECT_EQ(trace.text(), "");
}

TEST_F(AudioFiles, DeviceThatCannotOpenMutesWithOneLine) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // Made before the device, so that a message written while the device opens is caught.
  TraceCapture trace;
  SdlAudio audio(false);
  EXPECT_FALSE(audio.available());  // waits for the device to be looked for
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // rfind starting at position 0 can match only there, which makes this a prefix test: the message
  // has to be the first thing traced.
  EXPECT_EQ(trace.text().rfind("audio: no audio device (", 0), 0u) << trace.text();
  EXPECT_TRUE(trace.contains("), sound is muted")) << trace.text();
  EXPECT_EQ(std::count(trace.text().begin(), trace.text().end(), '\n'), 1) << trace.text();  // one line
  // Muted, it still checks files.
  std::string error;
  EXPECT_NE(audio.load(file("music.wav"), error), nullptr) << error;
  EXPECT_EQ(audio.load(file("text.wav"), error), nullptr);
}

TEST_F(AudioFiles, BrokenEffectsAreRefusedAtLoad) {
  SdlAudio audio(false);
  if (!audio.available()) GTEST_SKIP() << "no dummy audio driver";
  for (const char* name : {"broken.wav", "garbage.wav", "text.wav", "missing.wav"}) {
    // A new string for each file, so an error left by the one before cannot satisfy the check.
    std::string error;
    EXPECT_EQ(audio.load(file(name), error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace
}  // namespace spider::platform
