// SPDX-License-Identifier: MIT
#include "platform/WaveMixer.h"

#include <algorithm>
#include <cmath>

namespace spider::platform {

// Sums the playing effects and the music into 32-bit totals, one block at a time, then scales the
// totals down and clamps them to 16 bits. A volume becomes a 12-bit fixed-point gain when its
// sound starts, so mixing itself is integer work. A null sample pointer marks a free voice: play()
// fills one, and mix() advances it and clears it once its samples run out.
int WaveMixer::gainOf(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0) * (1 << GAIN_BITS)));
}

void WaveMixer::play(std::shared_ptr<const MixSamples> samples, double volume) {
  if (!samples || samples->empty()) return;
  Voice* slot = &_voices[0];
  for (Voice& v : _voices) {
    if (!v.samples) {
      slot = &v;
      break;
    }
    // With no free slot the lowest start number loses: if the voices carry 9, 10, 3 and higher
    // numbers, the third is replaced.
    if (v.started < slot->started) slot = &v;
  }
  slot->samples = std::move(samples);
  slot->at = 0;
  slot->gain = gainOf(volume);
  slot->started = ++_started;
}

std::unique_ptr<WaveStream> WaveMixer::playMusic(std::unique_ptr<WaveStream> music, double volume) {
  std::swap(_music, music);
  _musicGain = gainOf(volume);
  return music;
}

std::unique_ptr<WaveStream> WaveMixer::stopMusic() { return std::move(_music); }

int WaveMixer::effectsPlaying() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

void WaveMixer::mix(std::int16_t* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, BLOCK_FRAMES);
    const std::size_t count = static_cast<std::size_t>(n) * MIX_CHANNELS;
    std::fill_n(_sum.begin(), count, 0);
    for (Voice& v : _voices) {
      if (!v.samples) continue;
      const MixSamples& s = *v.samples;
      const std::size_t take = std::min(count, s.size() - v.at);
      for (std::size_t i = 0; i < take; ++i) _sum[i] += s[v.at + i] * v.gain;
      v.at += take;
      if (v.at >= s.size()) v.samples.reset();
    }
    if (_music && !_music->finished()) {
      const std::size_t got = static_cast<std::size_t>(_music->read(_musicBlock.data(), n)) * MIX_CHANNELS;
      for (std::size_t i = 0; i < got; ++i) _sum[i] += _musicBlock[i] * _musicGain;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Undoes the gain's scale: sample 32767 at volume 0.5 (gain 2048) sums to 67106816, and
      // dividing by 4096 gives 16383.
      const std::int32_t s = _sum[i] / (1 << GAIN_BITS);
      out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(s, INT16_MIN, INT16_MAX));
    }
    out += count;
    frames -= n;
  }
}

}  // namespace spider::platform
