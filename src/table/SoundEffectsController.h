// SPDX-License-Identifier: MIT
// The app's one player of the five sound effects and the play screen's music loop; silent
// while the player has switched sound off.
#pragma once

#include <string>

#include "shell/SoundPlayer.h"

namespace spider::engine {
class Audio;
}

namespace spider::table {

class SoundEffectsController : public shell::SoundPlayer {
 public:
  static constexpr const char* SOUND_BUTTON_CLICK = "ButtonClick";
  static constexpr const char* SOUND_CARD_MOVE = "CardDrag";
  static constexpr const char* SOUND_CARD_TO_FOUNDATION = "CardToFoundation";
  static constexpr const char* SOUND_WARNING = "Warning";
  static constexpr const char* SOUND_WIN = "Win";
  static constexpr const char* GAME_MUSIC = "MusicGame";
  static constexpr double VOLUME = 1.0;

  explicit SoundEffectsController(engine::Audio& audio) : _audio(audio) {}

  // Plays the effect once from its start; nothing for an unknown sound or with sound off.
  void playSound(const std::string& sound);
  void playButtonClick() { playSound(SOUND_BUTTON_CLICK); }
  void playCardMove() { playSound(SOUND_CARD_MOVE); }
  void playCardToFoundation() { playSound(SOUND_CARD_TO_FOUNDATION); }
  void playWarning() { playSound(SOUND_WARNING); }
  void playWin() { playSound(SOUND_WIN); }

  // Starts the loop from its beginning unless it already plays or sound is off.
  void startMusic() override;
  // Stops a playing loop, whatever the sound setting.
  void stopMusic() override;
  bool isMusicPlaying() const override { return _musicPlaying; }

  bool isSoundEnabled() const override { return _isSoundEnabled; }
  void setSoundEnabled(bool enabled) override { _isSoundEnabled = enabled; }
  void playClick() override { playButtonClick(); }

 private:
  engine::Audio& _audio;
  bool _isSoundEnabled = true;
  bool _musicPlaying = false;
};

}  // namespace spider::table
