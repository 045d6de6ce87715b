// SPDX-License-Identifier: MIT
// The window placement file.
#include "app/WindowPlacementFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace spider::app {
namespace {

using Json = nlohmann::json;

// A whole number of the key within [min, max]; none (with why) otherwise.
std::optional<int> number(const Json& object, const char* key, int min, int max, std::string& why) {
  const auto found = object.find(key);
  // The type must be a JSON integer: 800 passes, while 800.0 and "800" do not.
  if (found == object.end() || !found->is_number_integer()) {
    why = std::string(key) + " is not a whole number";
    return std::nullopt;
  }
  // Read as 64 bits so the range is tested before narrowing: 5000000000 is refused instead of
  // being cut down to some other int.
  const auto v = found->get<std::int64_t>();
  if (v < min || v > max) {
    why = std::string(key) + " is out of range";
    return std::nullopt;
  }
  return static_cast<int>(v);
}

}  // namespace

std::string WindowPlacementFile::toText(const platform::WindowPlacement& p) {
  Json j = {{"width", p.width}, {"height", p.height}, {"fullScreen", p.fullScreen}};
  if (p.x && p.y) {
    j["x"] = *p.x;
    j["y"] = *p.y;
  }
  return j.dump() + "\n";
}

std::optional<platform::WindowPlacement> WindowPlacementFile::fromText(const std::string& text, std::string& why) {
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::exception&) {
    why = "not JSON";
    return std::nullopt;
  }
  // Text such as [1] or 5 is valid JSON too, but has no keys to look up.
  if (!j.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  platform::WindowPlacement p;
  // Both sides are read before the test, so when both are bad `why` names the height.
  const auto w = number(j, "width", MIN_SIDE, MAX_SIDE, why);
  const auto h = number(j, "height", MIN_SIDE, MAX_SIDE, why);
  if (!w || !h) return std::nullopt;
  p.width = *w;
  p.height = *h;
  // A place is kept only whole; a broken one lets the desktop place the window.
  if (j.contains("x") || j.contains("y")) {
    // A separate reason keeps `why` empty when only the place is bad. With x at 70000, past
    // MAX_OFFSET, a good y is dropped as well and the size is still used.
    std::string placeWhy;
    const auto x = number(j, "x", -MAX_OFFSET, MAX_OFFSET, placeWhy);
    const auto y = number(j, "y", -MAX_OFFSET, MAX_OFFSET, placeWhy);
    if (x && y) {
      p.x = x;
      p.y = y;
    }
  }
  const auto full = j.find("fullScreen");
  // Anything but a JSON true means not full screen. The type is tested first because get<bool>()
  // throws on other types.
  p.fullScreen = full != j.end() && full->is_boolean() && full->get<bool>();
  return p;
}

std::optional<platform::WindowPlacement> WindowPlacementFile::load(const std::string& dataDir, std::string& why) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(dataDir) / FILE_NAME;
  std::error_code ec;
  // No directory and no file both return with `why` untouched, which main takes as nothing to
  // report.
  if (dataDir.empty() || !fs::exists(file, ec)) return std::nullopt;
  if (!fs::is_regular_file(file, ec)) {
    why = "not a file";
    return std::nullopt;
  }
  // Checked before reading, so a huge file is not loaded into memory. A failed size query ends
  // here too.
  if (fs::file_size(file, ec) > MAX_BYTES || ec) {
    why = "too large";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The test is on `in`, not `text`: an empty file sets only the fail bit of `text`, and goes on
  // to fromText(), which calls it not JSON.
  if (!in) {
    why = "cannot be read";
    return std::nullopt;
  }
  return fromText(text.str(), why);
}

bool WindowPlacementFile::save(const std::string& dataDir, const platform::WindowPlacement& placement,
                               std::string& error) {
  namespace fs = std::filesystem;
  if (dataDir.empty()) {
    error = "no data directory";
    return false;
  }
  const fs::path file = fs::path(dataDir) / FILE_NAME;
  // Beside the real file, so the rename stays within one file system and can replace it in one
  // step.
  const std::string temp = file.string() + ".new";
  const std::string text = toText(placement);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temp;
    return false;
  }
  // A short write counts as a failure.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // `ok` stands last here and in the next line so that fsync and close run even after a failure,
  // and the descriptor is released. The sync comes before the rename so the final name does not
  // get contents that failed to reach the disk.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    // The old file is still in place, as only a successful rename replaces it.
    std::remove(temp.c_str());
    error = "cannot write " + file.string();
  }
  return ok;
}

}  // namespace spider::app
