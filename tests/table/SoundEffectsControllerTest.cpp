// SPDX-License-Identifier: MIT
// Effects and the music loop against a device that counts what it is asked to play.
#include "table/SoundEffectsController.h"

#include <gtest/gtest.h>

#include "engine/Audio.h"

namespace spider::table {
namespace {

// Drives the sound controller through a real engine::Audio whose device only counts, so each test
// can compare what was asked for with what reached the device. Calls pass from controller to Audio
// to device, and the tests read the device's counters and Audio's last effect name. The fixture
// loads the clips first, since a name without a clip plays nothing.
class CountingDevice : public engine::AudioDevice {
 public:
  bool available() const override { return true; }
  std::unique_ptr<engine::SoundClip> load(const std::string& path, std::string&) override {
    // The path "broken" stands for a failed load; any other path gives an empty clip, so no sound
    // files are needed.
    if (path == "broken") return nullptr;
    return std::make_unique<engine::SoundClip>();
  }
  void play(const engine::SoundClip&, double) override { ++effects; }
  void playMusic(const std::string& path, bool loop, double) override {
    ++musicStarts;
    lastMusic = path;
    looping = loop;
  }
  void stopMusic() override { ++musicStops; }

  int effects = 0, musicStarts = 0, musicStops = 0;
  std::string lastMusic;
  bool looping = false;
};

class SoundEffectsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ButtonClick", "CardDrag", "CardToFoundation", "Warning", "Win"})
      audio.load(name, std::string(name) + ".wav");
    audio.load("MusicGame", "MusicGame.wav");
  }
  // Order matters: members are built top to bottom and destroyed in reverse, so the device
  // outlives the Audio made from it, and that outlives the controller.
  CountingDevice device;
  engine::Audio audio{device};
  SoundEffectsController sounds{audio};
};

TEST_F(SoundEffectsControllerTest, EffectsPlayByTheirAssetNames) {
  using Play = void (SoundEffectsController::*)();
  const std::pair<Play, const char*> cases[] = {
      {&SoundEffectsController::playButtonClick, "ButtonClick"},
      {&SoundEffectsController::playCardMove, "CardDrag"},
      {&SoundEffectsController::playCardToFoundation, "CardToFoundation"},
      {&SoundEffectsController::playWarning, "Warning"},
      {&SoundEffectsController::playWin, "Win"}};
  int played = 0;
  for (const auto& [play, name] : cases) {
    (sounds.*play)();
    // The expected count rises by one per case, 1 to 5, so a method that plays nothing or plays
    // twice fails at its own entry.
    EXPECT_EQ(device.effects, ++played);
    EXPECT_EQ(audio.lastEffect(), name);
  }
}

TEST_F(SoundEffectsControllerTest, MusicStartsOnceAndLoops) {
  sounds.startMusic();
  sounds.startMusic();
  EXPECT_EQ(device.musicStarts, 1);
  EXPECT_TRUE(device.looping);
  EXPECT_EQ(device.lastMusic, "MusicGame.wav");
  sounds.stopMusic();
  sounds.stopMusic();
  EXPECT_EQ(device.musicStops, 1);
  sounds.startMusic();
  EXPECT_EQ(device.musicStarts, 2) << "starts again from the beginning";
}

TEST_F(SoundEffectsControllerTest, SoundOffSilencesButStillStopsAPlayingLoop) {
  sounds.startMusic();
  sounds.setSoundEnabled(false);
  sounds.playWin();
  sounds.startMusic();
  EXPECT_EQ(device.effects, 0);
  EXPECT_EQ(device.musicStarts, 1);
  sounds.stopMusic();
  EXPECT_EQ(device.musicStops, 1);
  EXPECT_FALSE(sounds.isMusicPlaying());
  // No loop is playing now, so only the sound setting can hold this start back, not the rule
  // against starting twice.
  sounds.startMusic();
  EXPECT_EQ(device.musicStarts, 1);
}

TEST(SoundEffectsControllerMissing, MissingAssetsPlayNothing) {
  CountingDevice device;
  engine::Audio audio(device);
  // Three ways to lack a clip: a failed load here, a name never loaded, and music never loaded.
  audio.load("CardDrag", "broken");
  SoundEffectsController sounds(audio);
  sounds.playCardMove();
  sounds.playSound("NoSuchSound");
  sounds.startMusic();
  EXPECT_EQ(device.effects, 0);
  EXPECT_EQ(device.musicStarts, 0);
}

}  // namespace
}  // namespace spider::table
