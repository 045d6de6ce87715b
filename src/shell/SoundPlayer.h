// SPDX-License-Identifier: MIT
// The sounds the shell itself needs: the click before every button press and the music
// that the lifecycle stops and restarts. The sound controller of the play screen plays
// these same assets.
#pragma once

#include "engine/Audio.h"

namespace spider::shell {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void playClick() = 0;
  virtual void startMusic() = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual bool isSoundEnabled() const = 0;
  virtual void setSoundEnabled(bool enabled) = 0;
};

// Plays the "ButtonClick" effect and the "MusicGame" loop through the engine's audio.
class EngineSoundPlayer : public SoundPlayer {
 public:
  static constexpr const char* CLICK = "ButtonClick";
  static constexpr const char* MUSIC = "MusicGame";

  explicit EngineSoundPlayer(engine::Audio& audio) : _audio(audio) {}
  void playClick() override {
    if (_enabled) _audio.play(CLICK);
  }
  void startMusic() override {
    if (_playing || !_enabled) return;
    _playing = true;
    _audio.playMusic(MUSIC, true);
  }
  void stopMusic() override {
    if (!_playing) return;
    _playing = false;
    _audio.stopMusic();
  }
  bool isMusicPlaying() const override { return _playing; }
  bool isSoundEnabled() const override { return _enabled; }
  void setSoundEnabled(bool enabled) override { _enabled = enabled; }

 private:
  engine::Audio& _audio;
  bool _enabled = true;
  bool _playing = false;
};

}  // namespace spider::shell
