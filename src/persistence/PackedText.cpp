// SPDX-License-Identifier: MIT
// Text packed with raw DEFLATE, for stored records that must stay small on disk.
#include "persistence/PackedText.h"

#include <zlib.h>

namespace spider::persistence {
namespace {
constexpr int RAW_DEFLATE = -15;
}  // namespace

std::vector<std::uint8_t> packText(std::string_view text) {
  z_stream z{};
  std::vector<std::uint8_t> out;
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RAW_DEFLATE, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  out.resize(deflateBound(&z, static_cast<uLong>(text.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(rc == Z_STREAM_END ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

bool unpackText(const std::vector<std::uint8_t>& packed, std::size_t maxBytes, std::string& text, std::string& why) {
  z_stream z{};
  if (inflateInit2(&z, RAW_DEFLATE) != Z_OK) {
    why = "cannot unpack it (out of memory)";
    return false;
  }
  text.clear();
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  char buffer[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    text.append(buffer, sizeof buffer - z.avail_out);
    if (text.size() > maxBytes) {
      rc = Z_MEM_ERROR;
      why = "it unpacks to more than " + std::to_string(maxBytes) + " bytes";
    }
    if (rc == Z_BUF_ERROR && z.avail_in == 0) {
      why = "it is cut short";
      break;
    }
  }
  inflateEnd(&z);
  if (rc == Z_STREAM_END) return true;
  if (why.empty()) why = "it is not packed text";
  text.clear();
  return false;
}

}  // namespace spider::persistence
