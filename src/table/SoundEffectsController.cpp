// SPDX-License-Identifier: MIT
// The app's one player of the five sound effects and the play screen's music loop.
#include "table/SoundEffectsController.h"

#include "engine/Audio.h"

namespace spider::table {

void SoundEffectsController::playSound(const std::string& sound) {
  if (!_isSoundEnabled || !_audio.has(sound)) return;
  _audio.play(sound, VOLUME);
}

void SoundEffectsController::startMusic() {
  if (_musicPlaying || !_isSoundEnabled) return;
  _musicPlaying = true;
  // The audio layer loops without end; a count of plays is not needed.
  _audio.playMusic(GAME_MUSIC, true, VOLUME);
}

void SoundEffectsController::stopMusic() {
  if (!_musicPlaying) return;
  _musicPlaying = false;
  _audio.stopMusic();
}

}  // namespace spider::table
