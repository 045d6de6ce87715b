// SPDX-License-Identifier: MIT
// Audio on plain SDL2: one device at 44100 Hz stereo fed by our own mixer, or a muted
// device when there is none (headless, CI). The muted device still checks that sound files
// are readable WAVE files.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Backend.h"

namespace spider::platform {

class WaveMixer;

class SdlAudio : public engine::AudioDevice {
 public:
  // Opens the default device unless `muted`; failing to open it mutes, with one line.
  explicit SdlAudio(bool muted);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const override { return _device != 0; }
  std::unique_ptr<engine::SoundClip> load(const std::string& path, std::string& error) override;
  void play(const engine::SoundClip& clip, double volume) override;
  void playMusic(const std::string& path, bool loop, double volume) override;
  void stopMusic() override;

 private:
  std::uint32_t _device = 0;  // SDL_AudioDeviceID; 0 when muted
  std::unique_ptr<WaveMixer> _mixer;
};

}  // namespace spider::platform
