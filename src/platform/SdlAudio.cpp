// SPDX-License-Identifier: MIT
#include "platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/Trace.h"

namespace spider::platform {
namespace {

// Decodes a WAVE file into the device's format. The converter's work buffer is several
// times the result: give the slack back (a minute of music would otherwise hold ~15 MB).
Mix_Chunk* loadChunk(const std::string& path, std::string& error) {
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    error = Mix_GetError();
    return nullptr;
  }
  if (c->allocated && c->alen > 0)
    if (void* fitted = SDL_realloc(c->abuf, c->alen)) c->abuf = static_cast<Uint8*>(fitted);
  return c;
}

// Long sounds (the music, which plays streamed from its file) are decoded only if they are
// ever played as an effect; the file is checked at load all the same.
constexpr std::uintmax_t DECODE_LATER_BYTES = 512 * 1024;

class MixClip : public engine::SoundClip {
 public:
  MixClip(Mix_Chunk* c, std::string p) : chunk(c), path(std::move(p)) {}
  ~MixClip() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
  mutable Mix_Chunk* chunk;
  std::string path;  // where a clip not decoded yet comes from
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
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (!ec && bytes > DECODE_LATER_BYTES) {
    if (!looksLikeWave(path, error)) return nullptr;
    return std::make_unique<MixClip>(nullptr, path);
  }
  Mix_Chunk* c = loadChunk(path, error);
  if (!c) return nullptr;
  return std::make_unique<MixClip>(c, path);
}

void SdlAudio::play(const engine::SoundClip& clip, double volume) {
  if (!_open) return;
  const auto* m = dynamic_cast<const MixClip*>(&clip);
  if (!m) return;
  if (!m->chunk) {
    std::string error;
    m->chunk = loadChunk(m->path, error);
    if (!m->chunk) {
      spider::trace("audio: cannot play " + m->path + ": " + error);
      return;
    }
  }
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
