// SPDX-License-Identifier: MIT
#include "platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Trace.h"

namespace spider::platform {
namespace {

class MixClip : public engine::SoundClip {
 public:
  explicit MixClip(Mix_Chunk* c) : chunk(c) {}
  ~MixClip() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_Chunk* chunk;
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

int volumeOf(double v) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(bool muted) {
  if (muted) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    spider::trace(std::string("audio: no audio device (") + SDL_GetError() + "), sound is muted");
    return;
  }
  Mix_AllocateChannels(8);
  _open = true;
}

SdlAudio::~SdlAudio() {
  if (_music) Mix_FreeMusic(static_cast<Mix_Music*>(_music));
  if (_open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::unique_ptr<engine::SoundClip> SdlAudio::load(const std::string& path, std::string& error) {
  if (!_open) {
    if (!looksLikeWave(path, error)) return nullptr;
    return std::make_unique<MutedClip>();
  }
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    error = Mix_GetError();
    return nullptr;
  }
  return std::make_unique<MixClip>(c);
}

void SdlAudio::play(const engine::SoundClip& clip, double volume) {
  if (!_open) return;
  const auto* m = dynamic_cast<const MixClip*>(&clip);
  if (!m) return;
  Mix_VolumeChunk(m->chunk, volumeOf(volume));
  Mix_PlayChannel(-1, m->chunk, 0);
}

void SdlAudio::playMusic(const std::string& path, bool loop, double volume) {
  if (!_open) return;
  stopMusic();
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    spider::trace("audio: cannot play " + path + ": " + Mix_GetError());
    return;
  }
  _music = m;
  Mix_VolumeMusic(volumeOf(volume));
  Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
  if (!_open) return;
  Mix_HaltMusic();
  if (_music) Mix_FreeMusic(static_cast<Mix_Music*>(_music));
  _music = nullptr;
}

}  // namespace spider::platform
