// SPDX-License-Identifier: MIT
// Where the desktop stand-ins of analytics and attribution keep what a phone would send:
// one JSON object a line, appended to analytics.jsonl in the data directory. Past its cap
// the file becomes analytics.jsonl.1 (replacing an older one) and a new file starts, so
// the two together never hold much more than twice the cap. Nothing leaves the machine.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace spider::native {

class HitFile {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr std::size_t DEFAULT_CAP = 1024 * 1024;

  // Fields keep the order they are written in.
  using Json = nlohmann::ordered_json;
  // Seconds since the epoch, for the lines' "time".
  using Clock = std::function<double()>;

  // An empty directory keeps nothing: every hit is dropped.
  explicit HitFile(std::string directory, std::size_t cap = DEFAULT_CAP, Clock clock = {});
  ~HitFile();
  HitFile(const HitFile&) = delete;
  HitFile& operator=(const HitFile&) = delete;

  // Whether there is a directory to keep hits in at all.
  bool hasDirectory() const { return !_directory.empty(); }
  const std::string& directory() const { return _directory; }
  std::string path() const { return _directory + "/" + FILE_NAME; }

  // Appends one line: {"time", "property", "kind", "name", "value", "label"} and the
  // extra fields given. False when the hit was dropped; the first drop of a run is
  // traced, later ones are counted only.
  bool append(const std::string& property, const std::string& kind, const Json& name, const Json& value,
              const Json& label, const Json& extra = nullptr);
  int dropped() const { return _dropped; }

  // The time as the lines carry it: UTC, milliseconds, "2026-11-01T12:34:56.789Z".
  static std::string isoTime(double secondsSinceEpoch);

 private:
  bool open();
  bool rotate();
  void close();
  bool drop(const std::string& why);

  std::string _directory;
  std::size_t _cap;
  Clock _clock;
  int _fd = -1;
  std::size_t _size = 0;
  bool _failed = false;  // a write failed: the rest of the run drops its hits
  int _dropped = 0;
};

}  // namespace spider::native
