// SPDX-License-Identifier: MIT
// Audio on plain SDL2: one device at 44100 Hz stereo fed by our own mixer, or a muted
// device when there is none (headless, CI). The muted device still checks that sound files
// are readable WAVE files. The device is opened on a thread of its own, off the start-up's
// path (looking for a sound server can take a tenth of a second); sounds loaded before it
// is open are decoded when first played.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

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

  bool available() const override { return device() != 0; }
  std::unique_ptr<engine::SoundClip> load(const std::string& path, std::string& error) override;
  void play(const engine::SoundClip& clip, double volume) override;
  void playMusic(const std::string& path, bool loop, double volume) override;
  void stopMusic() override;

 private:
  void open();
  // Waits for the opening thread once; then the device, or 0 when muted.
  std::uint32_t device() const;

  std::uint32_t _device = 0;  // SDL_AudioDeviceID; 0 when muted
  std::unique_ptr<WaveMixer> _mixer;
  mutable std::thread _opening;
  std::atomic<bool> _opened{false};
  std::string _openError;  // said on the main thread once the opening is over
};

}  // namespace spider::platform
