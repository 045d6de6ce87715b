// SPDX-License-Identifier: MIT
// Audio through SDL2_mixer, or a muted device when there is none (headless, CI). The
// muted device still checks that sound files are readable WAVE files.
#pragma once

#include "engine/Backend.h"

namespace spider::platform {

class SdlAudio : public engine::AudioDevice {
 public:
  // Opens the default device unless `muted`; failing to open it mutes, with one line.
  explicit SdlAudio(bool muted);
  ~SdlAudio() override;

  bool available() const override { return _open; }
  std::unique_ptr<engine::SoundClip> load(const std::string& path, std::string& error) override;
  void play(const engine::SoundClip& clip, double volume) override;
  void playMusic(const std::string& path, bool loop, double volume) override;
  void stopMusic() override;

 private:
  bool _open = false;
  void* _music = nullptr;  // the one Mix_Music
};

}  // namespace spider::platform
