// SPDX-License-Identifier: MIT
// Mixes up to eight sound effects and one streamed music track into the device's buffer.
// It has no lock of its own: the device calls mix() under its lock and takes the same lock
// around every other call, so it can be driven on plain buffers without a device.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/WaveFile.h"

namespace spider::platform {

class WaveMixer {
 public:
  static constexpr int VOICES = 8;

  // Starts an effect at `volume` (0..1); with all voices busy it replaces the oldest. The
  // voice shares the samples, so a clip dropped while playing is never read after free.
  void play(std::shared_ptr<const MixSamples> samples, double volume);
  // Starts `music` at `volume` in place of any track, which is handed back so that the
  // caller closes its file outside the lock.
  std::unique_ptr<WaveStream> playMusic(std::unique_ptr<WaveStream> music, double volume);
  std::unique_ptr<WaveStream> stopMusic();

  // Fills `out` with `frames` frames of everything playing, clamped to 16 bits.
  void mix(std::int16_t* out, int frames);

  int effectsPlaying() const;
  bool musicPlaying() const { return _music && !_music->finished(); }

 private:
  struct Voice {
    std::shared_ptr<const MixSamples> samples;
    std::size_t at = 0;  // next sample
    int gain = 0;
    std::uint64_t started = 0;
  };
  // Gains are fixed point: nine full-scale sources summed still fit in 32 bits.
  static constexpr int GAIN_BITS = 12;
  static constexpr int BLOCK_FRAMES = 1024;

  static int gainOf(double volume);

  std::array<Voice, VOICES> _voices;
  std::uint64_t _started = 0;
  std::unique_ptr<WaveStream> _music;
  int _musicGain = 0;
  std::array<std::int32_t, BLOCK_FRAMES * MIX_CHANNELS> _sum{};
  std::array<std::int16_t, BLOCK_FRAMES * MIX_CHANNELS> _musicBlock{};
};

}  // namespace spider::platform
