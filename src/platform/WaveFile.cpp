// SPDX-License-Identifier: MIT
#include "platform/WaveFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace spider::platform {
namespace {

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | (static_cast<std::uint32_t>(le16(p + 2)) << 16); }

// Moves what the converter has ready to the end of `out`.
bool drain(SDL_AudioStream* convert, MixSamples& out) {
  for (int ready = SDL_AudioStreamAvailable(convert); ready >= MIX_FRAME_BYTES;
       ready = SDL_AudioStreamAvailable(convert)) {
    const std::size_t had = out.size();
    const int want = ready - ready % MIX_FRAME_BYTES;
    out.resize(had + static_cast<std::size_t>(want) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(convert, out.data() + had, want);
    out.resize(had + static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
    if (got <= 0) return got == 0;
  }
  return true;
}

// Frames of `frames` source frames at `rate` once resampled to MIX_RATE.
std::uint64_t convertedFrames(std::uint64_t frames, int rate) {
  const auto r = static_cast<std::uint64_t>(rate);
  return (frames * MIX_RATE + r - 1) / r;
}

// SDL's converter loses the last few hundred frames on flush when it resamples large puts,
// so the end of a sound is pushed out with silence instead and cut at its exact length.
bool putSilence(SDL_AudioStream* convert, const std::uint8_t* silence, int bytes, int frameBytes) {
  return SDL_AudioStreamPut(convert, silence, bytes / frameBytes * frameBytes) == 0;
}
// Enough silence for a quarter second of source, far more than the resampler holds back.
int maxSilencePuts(int bytes, int frameBytes, int rate) {
  return 1 + static_cast<int>(static_cast<std::int64_t>(rate) * frameBytes / 4 / (bytes / frameBytes * frameBytes));
}

// The sample format SDL's converter takes for a PCM format tag and sample size; 0 if none.
SDL_AudioFormat pcmFormat(std::uint16_t tag, std::uint16_t bits) {
  if (tag == 1 && bits == 8) return AUDIO_U8;
  if (tag == 1 && bits == 16) return AUDIO_S16LSB;
  if (tag == 1 && bits == 32) return AUDIO_S32LSB;
  if (tag == 3 && bits == 32) return AUDIO_F32LSB;
  return 0;
}

struct WaveLayout {
  SDL_AudioFormat format = 0;
  int channels = 0;
  int rate = 0;
  int frameBytes = 0;
  std::int64_t dataStart = 0;
  std::uint64_t dataBytes = 0;
};

// Finds the format and the sound data of a RIFF WAVE file. Every size is checked against
// the file's, so a truncated or garbage file is refused rather than read past.
bool readLayout(SDL_RWops* file, WaveLayout& layout, std::string& error) {
  const Sint64 fileSize = SDL_RWsize(file);
  std::uint8_t head[12];
  if (fileSize < 12 || SDL_RWread(file, head, 1, sizeof head) != sizeof head ||
      std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return false;
  }
  bool haveFormat = false;
  std::int64_t at = 12;
  for (int chunk = 0; chunk < 256 && at + 8 <= fileSize; ++chunk) {
    std::uint8_t header[8];
    if (SDL_RWseek(file, at, RW_SEEK_SET) < 0 || SDL_RWread(file, header, 1, sizeof header) != sizeof header) break;
    const std::uint32_t size = le32(header + 4);
    const std::int64_t body = at + 8;
    const std::int64_t left = fileSize - body;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      std::uint8_t fmt[40] = {};
      const std::size_t want = std::min<std::size_t>(size, sizeof fmt);
      if (size < 16 || size > left || SDL_RWread(file, fmt, 1, want) != want) {
        error = "broken format chunk";
        return false;
      }
      std::uint16_t tag = le16(fmt);
      if (tag == 0xFFFE && size >= 40) tag = le16(fmt + 24);  // the extensible form's real tag
      const std::uint16_t channels = le16(fmt + 2);
      const std::uint32_t rate = le32(fmt + 4);
      const std::uint16_t align = le16(fmt + 12);
      const std::uint16_t bits = le16(fmt + 14);
      layout.format = pcmFormat(tag, bits);
      layout.channels = channels;
      layout.rate = static_cast<int>(std::min<std::uint32_t>(rate, 1u << 30));
      layout.frameBytes = channels * (bits / 8);
      if (layout.format == 0 || channels < 1 || channels > 8 || rate < 1000 || rate > 384000 ||
          align != layout.frameBytes) {
        error = "unsupported WAVE format";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!haveFormat) {
        error = "sound data before its format";
        return false;
      }
      // A writer that never came back to fill in the size leaves it too large: keep what is there.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(std::max<std::int64_t>(left, 0)));
      layout.dataStart = body;
      layout.dataBytes = bytes - bytes % static_cast<std::uint64_t>(layout.frameBytes);
      if (layout.dataBytes == 0) {
        error = "no sound data";
        return false;
      }
      return true;
    }
    at = body + size + (size & 1);
  }
  error = haveFormat ? "no sound data" : "no format chunk";
  return false;
}

}  // namespace

std::shared_ptr<const MixSamples> decodeWave(const std::string& path, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL reads the whole file before we see its length: refuse a huge one before that.
  if (SDL_RWsize(file) > static_cast<Sint64>(MAX_DECODED_BYTES)) {
    SDL_RWclose(file);
    error = "sound too long to decode";
    return nullptr;
  }
  SDL_AudioSpec source{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(file, 1, &source, &data, &bytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  struct Free {
    Uint8* data;
    ~Free() { SDL_FreeWAV(data); }
  } freeData{data};
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(source.format) / 8) * source.channels;
  if (frameBytes <= 0 || source.freq <= 0) {
    error = "unsupported WAVE format";
    return nullptr;
  }
  const std::uint64_t frames = bytes / static_cast<std::uint32_t>(frameBytes);
  const std::uint64_t outFrames = convertedFrames(frames, source.freq);
  if (outFrames * MIX_FRAME_BYTES > MAX_DECODED_BYTES) {
    error = "sound too long to decode";
    return nullptr;
  }
  SDL_AudioStream* convert =
      SDL_NewAudioStream(source.format, source.channels, source.freq, AUDIO_S16SYS, MIX_CHANNELS, MIX_RATE);
  if (!convert) {
    error = SDL_GetError();
    return nullptr;
  }
  auto samples = std::make_shared<MixSamples>();
  // Room for the converted sound exactly, so nothing is left over.
  samples->reserve(static_cast<std::size_t>(outFrames) * MIX_CHANNELS);
  const std::uint64_t usable = frames * static_cast<std::uint64_t>(frameBytes);
  const std::uint64_t step = static_cast<std::uint64_t>(64 * 1024 / frameBytes * frameBytes);
  bool ok = true;
  for (std::uint64_t at = 0; ok && at < usable; at += step) {
    const int n = static_cast<int>(std::min(step, usable - at));
    ok = SDL_AudioStreamPut(convert, data + at, n) == 0 && drain(convert, *samples);
  }
  // Silence after the end lets the resampler give out the last frames (see putSilence).
  std::array<std::uint8_t, 4096> silence;
  silence.fill(source.silence);
  const int pads = maxSilencePuts(static_cast<int>(silence.size()), frameBytes, source.freq);
  for (int pad = 0; ok && samples->size() < outFrames * MIX_CHANNELS && pad < pads; ++pad)
    ok = putSilence(convert, silence.data(), static_cast<int>(silence.size()), frameBytes) && drain(convert, *samples);
  if (!ok) error = SDL_GetError();
  SDL_FreeAudioStream(convert);
  if (!ok) return nullptr;
  samples->resize(std::min<std::size_t>(samples->size(), static_cast<std::size_t>(outFrames) * MIX_CHANNELS));
  samples->shrink_to_fit();
  return samples;
}

std::unique_ptr<WaveStream> WaveStream::open(const std::string& path, bool loop, std::string& error) {
  std::unique_ptr<WaveStream> s(new WaveStream());
  s->_file = SDL_RWFromFile(path.c_str(), "rb");
  if (!s->_file) {
    error = SDL_GetError();
    return nullptr;
  }
  WaveLayout layout;
  if (!readLayout(s->_file, layout, error)) return nullptr;
  s->_convert = SDL_NewAudioStream(layout.format, static_cast<Uint8>(layout.channels), layout.rate, AUDIO_S16SYS,
                                   MIX_CHANNELS, MIX_RATE);
  if (!s->_convert || SDL_RWseek(s->_file, layout.dataStart, RW_SEEK_SET) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  s->_dataStart = layout.dataStart;
  s->_dataBytes = layout.dataBytes;
  s->_frameBytes = layout.frameBytes;
  s->_rate = layout.rate;
  s->_silence = layout.format == AUDIO_U8 ? 0x80 : 0;
  s->_loop = loop;
  return s;
}

WaveStream::~WaveStream() {
  if (_convert) SDL_FreeAudioStream(_convert);
  if (_file) SDL_RWclose(_file);
}

int WaveStream::read(std::int16_t* out, int frames) {
  int got = 0;
  while (got < frames && !_finished) {
    std::uint64_t ready = static_cast<std::uint64_t>(SDL_AudioStreamAvailable(_convert) / MIX_FRAME_BYTES);
    if (_ending) ready = std::min(ready, _length - std::min(_length, _delivered));
    if (ready > 0) {
      const int want = static_cast<int>(std::min<std::uint64_t>(ready, static_cast<std::uint64_t>(frames - got)));
      const int n = std::max(SDL_AudioStreamGet(_convert, out + got * MIX_CHANNELS, want * MIX_FRAME_BYTES), 0) / MIX_FRAME_BYTES;
      if (n == 0) _finished = true;
      got += n;
      _delivered += static_cast<std::uint64_t>(n);
    } else if ((_ending && _delivered >= _length) || !feed()) {
      _finished = true;
    }
  }
  return got;
}

void WaveStream::endHere() {
  _ending = true;
  _length = _playedFrames + convertedFrames(_position / static_cast<std::uint64_t>(_frameBytes), _rate);
}

bool WaveStream::feed() {
  if (_position >= _dataBytes) {
    if (!_ending && _loop && _readSinceStart && SDL_RWseek(_file, _dataStart, RW_SEEK_SET) >= 0) {
      // Frames this pass gives out, so that a later end is cut at the right place.
      _playedFrames += convertedFrames(_position / static_cast<std::uint64_t>(_frameBytes), _rate);
      _position = 0;
      _readSinceStart = false;
      return true;
    }
    if (!_ending) endHere();
    if (++_silencePuts > maxSilencePuts(BLOCK_BYTES, _frameBytes, _rate)) return false;
    _block.fill(_silence);
    return putSilence(_convert, _block.data(), BLOCK_BYTES, _frameBytes);
  }
  const std::size_t block = static_cast<std::size_t>(BLOCK_BYTES / _frameBytes * _frameBytes);
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block, _dataBytes - _position));
  std::size_t n = SDL_RWread(_file, _block.data(), 1, want);
  n -= n % static_cast<std::size_t>(_frameBytes);
  // The file shrank or failed under us: what was read is where the sound ends.
  if (n < want) _dataBytes = _position + n;
  if (n == 0) return true;
  if (SDL_AudioStreamPut(_convert, _block.data(), static_cast<int>(n)) != 0) return false;
  _position += n;
  _readSinceStart = true;
  return true;
}

}  // namespace spider::platform
