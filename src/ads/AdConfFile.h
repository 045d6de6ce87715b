// SPDX-License-Identifier: MIT
// The ad controller's saved-time record "adconf.bin": one key/value object in the typed
// serialisation, raw DEFLATE compressed, in the private data directory. Written to a
// temporary file, flushed and renamed over the old one, so a death mid-write keeps the
// old record; read with caps, and a damaged or oversized file counts as none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace spider::ads {

class AdConfFile {
 public:
  static constexpr const char* FILE_NAME = "adconf.bin";
  static constexpr std::size_t MAX_COMPRESSED_BYTES = 64 * 1024;
  static constexpr std::size_t MAX_INFLATED_BYTES = 1024 * 1024;

  // The file in this directory; an empty directory keeps the record in memory only.
  explicit AdConfFile(const std::string& directory);

  // The record; nothing when there is no file, or it is empty, too large or damaged
  // (one line traced for the last two).
  std::optional<nlohmann::json> read() const;
  // Replaces the record; false (traced) when it could not be written.
  bool write(const nlohmann::json& record);
  const std::string& path() const { return _path; }

  // The file's bytes for a record, and the record of a file's bytes (tests, fuzzing).
  static std::vector<std::uint8_t> encode(const nlohmann::json& record);
  static std::optional<nlohmann::json> decode(const std::vector<std::uint8_t>& bytes, std::string& why);

 private:
  std::string _path;
  std::optional<nlohmann::json> _memory;  // without a directory
};

}  // namespace spider::ads
