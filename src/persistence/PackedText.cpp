// SPDX-License-Identifier: MIT
#include "persistence/PackedText.h"

#include <zlib.h>

#include <algorithm>

namespace spider::persistence {
namespace {
// Packs and unpacks bytes as bare DEFLATE through zlib, with packText() and unpackText() as text
// wrappers over the two byte functions. The negative window size tells zlib to write and expect no
// header or checksum, so both directions must use this same value. Nothing in the data records its
// length or proves its content, which is why unpacking takes a size cap and reports how it failed.
constexpr int RAW_DEFLATE = -15;
}  // namespace

std::vector<std::uint8_t> deflateBytes(const std::uint8_t* data, std::size_t size, int level, std::size_t maxOut) {
  z_stream z{};
  std::vector<std::uint8_t> out;
  if (deflateInit2(&z, level, Z_DEFLATED, RAW_DEFLATE, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  // One byte past the limit is room enough to tell a stream that does not fit.
  const std::size_t bound = deflateBound(&z, static_cast<uLong>(size));
  // With maxOut 100 and a bound of 150 the buffer is 101 bytes. The default maxOut is never below
  // the bound, so adding one cannot overflow.
  out.resize(maxOut < bound ? maxOut + 1 : bound);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  const std::size_t written = z.total_out;
  deflateEnd(&z);
  // Z_STREAM_END means the single call finished the stream; when the buffer filled up first, the
  // result is emptied instead of returned in part.
  out.resize(rc == Z_STREAM_END && written <= maxOut ? written : 0);
  return out;
}

InflateFailure inflateBytes(const std::uint8_t* data, std::size_t size, std::size_t cap, std::vector<std::uint8_t>& out) {
  out.clear();
  z_stream z{};
  if (inflateInit2(&z, RAW_DEFLATE) != Z_OK) return InflateFailure::CannotStart;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  std::uint8_t chunk[16384];
  InflateFailure failure = InflateFailure::None;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    // Appended before rc is looked at, because the call that ends the stream can also deliver its
    // last bytes.
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    // Checked after each chunk, so the output passes the cap by at most 16384 bytes before the
    // loop stops.
    if (out.size() > cap) {
      failure = InflateFailure::TooLarge;
      break;
    }
  }
  inflateEnd(&z);
  if (failure == InflateFailure::None && rc != Z_STREAM_END)
    failure = rc == Z_BUF_ERROR && z.avail_in == 0 ? InflateFailure::CutShort : InflateFailure::Damaged;
  if (failure != InflateFailure::None) out.clear();
  return failure;
}

std::vector<std::uint8_t> packText(std::string_view text) {
  // Even empty text packs to a few bytes, so an empty result means packing failed.
  return deflateBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), Z_DEFAULT_COMPRESSION);
}

bool unpackText(const std::vector<std::uint8_t>& packed, std::size_t maxBytes, std::string& text, std::string& why) {
  std::vector<std::uint8_t> bytes;
  switch (inflateBytes(packed.data(), packed.size(), maxBytes, bytes)) {
    case InflateFailure::None:
      text.assign(bytes.begin(), bytes.end());
      return true;
    case InflateFailure::CannotStart: why = "cannot unpack it (out of memory)"; break;
    case InflateFailure::TooLarge: why = "it unpacks to more than " + std::to_string(maxBytes) + " bytes"; break;
    case InflateFailure::CutShort: why = "it is cut short"; break;
    case InflateFailure::Damaged: why = "it is not packed text"; break;
  }
  text.clear();
  return false;
}

}  // namespace spider::persistence
