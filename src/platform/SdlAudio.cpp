// SPDX-License-Identifier: MIT
#include "platform/SdlAudio.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/Trace.h"
#include "platform/WaveMixer.h"

namespace spider::platform {
namespace {

// Long sounds (the music, which plays streamed from its file) are decoded only if they are
// ever played as an effect; the file is checked at load all the same.
constexpr std::uintmax_t DECODE_LATER_BYTES = 512 * 1024;

class MixClip : public engine::SoundClip {
 public:
  MixClip(std::shared_ptr<const MixSamples> s, std::string p) : samples(std::move(s)), path(std::move(p)) {}
  mutable std::shared_ptr<const MixSamples> samples;  // shared with the voices playing it
  std::string path;                                   // where a clip not decoded yet comes from
};

// Without a device nothing is decoded; the file is only checked to be a WAVE file.
class MutedClip : public engine::SoundClip {};

bool looksLikeWave(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  char head[12] = {};
  const std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n != sizeof head || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return false;
  }
  return true;
}

// Runs on SDL's audio thread with the device locked. The music is read from its file here,
// 1 KB at a time out of stdio's buffer: the device has no call on the main thread each frame
// to fill a ring buffer from, and a feeder thread would add a lock and wake-ups for reads
// that take microseconds.
void fill(void* mixer, Uint8* stream, int bytes) {
  static_cast<WaveMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream), bytes / MIX_FRAME_BYTES);
}

}  // namespace

SdlAudio::SdlAudio(bool muted) {
  if (muted) {
    _opened = true;
    return;
  }
  _mixer = std::make_unique<WaveMixer>();
  _opening = std::thread([this] { open(); });
}

void SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _openError = std::string("audio: no audio device (") + SDL_GetError() + "), sound is muted";
    _opened = true;
    return;
  }
  SDL_AudioSpec want{};
  want.freq = MIX_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = MIX_CHANNELS;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = _mixer.get();
  // No changes allowed: SDL converts to whatever the hardware wants, the mixer never sees it.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (_device == 0) {
    _openError = std::string("audio: no audio device (") + SDL_GetError() + "), sound is muted";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    SDL_PauseAudioDevice(_device, 0);
  }
  _opened = true;
}

std::uint32_t SdlAudio::device() const {
  if (_opening.joinable()) {
    _opening.join();
    if (!_openError.empty()) spider::trace(_openError);
  }
  return _device;
}

SdlAudio::~SdlAudio() {
  if (device() == 0) return;
  SDL_CloseAudioDevice(_device);  // the callback has stopped when this returns
  _mixer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<engine::SoundClip> SdlAudio::load(const std::string& path, std::string& error) {
  // While the device is still being looked for, only the header is checked: the samples
  // are decoded on the first play, if there is a device to play them.
  const bool known = _opened;
  if (known && device() == 0) {
    if (!looksLikeWave(path, error)) return nullptr;
    return std::make_unique<MutedClip>();
  }
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (!known || (!ec && bytes > DECODE_LATER_BYTES)) {
    if (!looksLikeWave(path, error)) return nullptr;
    return std::make_unique<MixClip>(nullptr, path);
  }
  auto samples = decodeWave(path, error);
  if (!samples) return nullptr;
  return std::make_unique<MixClip>(std::move(samples), path);
}

void SdlAudio::play(const engine::SoundClip& clip, double volume) {
  if (device() == 0) return;
  const auto* m = dynamic_cast<const MixClip*>(&clip);
  if (!m) return;
  if (!m->samples) {
    std::string error;
    m->samples = decodeWave(m->path, error);
    if (!m->samples) {
      spider::trace("audio: cannot play " + m->path + ": " + error);
      return;
    }
  }
  SDL_LockAudioDevice(_device);
  _mixer->play(m->samples, volume);
  SDL_UnlockAudioDevice(_device);
}

void SdlAudio::playMusic(const std::string& path, bool loop, double volume) {
  if (device() == 0) return;
  std::string error;
  std::unique_ptr<WaveStream> music = WaveStream::open(path, loop, error);
  if (!music) {
    spider::trace("audio: cannot play " + path + ": " + error);
    stopMusic();
    return;
  }
  SDL_LockAudioDevice(_device);
  music = _mixer->playMusic(std::move(music), volume);
  SDL_UnlockAudioDevice(_device);
  // `music` now holds the previous track, closed here outside the lock.
}

void SdlAudio::stopMusic() {
  if (device() == 0) return;
  SDL_LockAudioDevice(_device);
  std::unique_ptr<WaveStream> old = _mixer->stopMusic();
  SDL_UnlockAudioDevice(_device);
}

}  // namespace spider::platform
