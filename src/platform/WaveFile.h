// SPDX-License-Identifier: MIT
// WAVE files in the mixer's format (44100 Hz, signed 16-bit stereo): decoded whole for
// effects, or streamed from the file in small blocks for music.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;
struct _SDL_AudioStream;

namespace spider::platform {

// The one format everything is mixed in.
constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;
constexpr int MIX_FRAME_BYTES = MIX_CHANNELS * 2;

// Interleaved stereo samples at MIX_RATE.
using MixSamples = std::vector<std::int16_t>;

// Longest effect we decode (about six minutes); longer files are refused, not allocated.
constexpr std::uint64_t MAX_DECODED_BYTES = 64ull * 1024 * 1024;

// Decodes a whole WAVE file (any encoding SDL reads) into the mixer's format, holding only
// the converted samples. Null with `error` set when the file is missing, broken or too long.
std::shared_ptr<const MixSamples> decodeWave(const std::string& path, std::string& error);

// A PCM (8/16/32-bit integer or 32-bit float) WAVE file played from disk: only one block of
// the file and the converter's small queue are held. Looping continues the same converter
// from the start of the sound data, so the seam has no gap.
class WaveStream {
 public:
  // Null with `error` set when `path` is not a playable WAVE file.
  static std::unique_ptr<WaveStream> open(const std::string& path, bool loop, std::string& error);
  ~WaveStream();
  WaveStream(const WaveStream&) = delete;
  WaveStream& operator=(const WaveStream&) = delete;

  // Writes up to `frames` frames to `out`; fewer only once a track that does not loop
  // (or whose file fails) has ended.
  int read(std::int16_t* out, int frames);
  bool finished() const { return _finished; }

 private:
  WaveStream() = default;
  // Puts the next block of the file (or, past its end, silence) into the converter; false
  // when nothing more will come.
  bool feed();
  // The sound ends where the file has been read to: only that many frames are given out.
  void endHere();

  // A quarter of a callback for 16-bit stereo at 44100 Hz (one for the music, 22050 Hz mono):
  // the converter's work buffers grow with the block, 1 KB keeps the stream near 34 KB.
  static constexpr int BLOCK_BYTES = 1024;
  SDL_RWops* _file = nullptr;
  _SDL_AudioStream* _convert = nullptr;
  std::int64_t _dataStart = 0;
  std::uint64_t _dataBytes = 0;  // whole frames only, and never past the end of the file
  std::uint64_t _position = 0;   // within the sound data
  int _frameBytes = 0;
  int _rate = 0;
  std::uint8_t _silence = 0;
  bool _loop = false;
  bool _readSinceStart = false;  // guards a loop over a file that stopped giving data
  bool _ending = false;          // all data is in the converter; it is pushed out with silence
  bool _finished = false;
  std::uint64_t _playedFrames = 0;  // output frames of the passes before this one
  std::uint64_t _length = 0;        // output frames in all, once ending
  std::uint64_t _delivered = 0;
  int _silencePuts = 0;
  std::array<std::uint8_t, BLOCK_BYTES> _block{};
};

}  // namespace spider::platform
