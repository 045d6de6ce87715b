// SPDX-License-Identifier: MIT
// Build-time settings and their JSON overrides.
#include "shell/Const.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/Printable.h"
#include "net/Url.h"
#include "shell/ConstBuild.h"

namespace spider::shell {
namespace {

// Settings begin as build-time strings and can be overridden by a JSON object read from a file.
// One table ties each key to its member and to the form its value must have, so a single loop can
// check and store them all. Loading opens the file, checks its kind and size, reads and parses it,
// then hands the object to applySettings(). There each key is judged by itself: a bad one adds a
// message and leaves its member untouched, while good ones before and after it are still stored.
enum class Form { Text, Digits, Server, Link, TagList };

// One of the two member pointers is set in each row: tags for Form::TagList, text for the other
// forms. applySettings() chooses the pointer by form without testing it for null, so a row's form
// and pointer must agree.
struct Setting {
  const char* name;
  Form form;
  std::string Const::*text;
  std::array<std::string, Const::AD_TAG_COUNT> Const::*tags;
};

// A new setting needs a row here besides its member and its line in buildDefaults(); without the
// row its key is reported as unknown.
const Setting SETTINGS[] = {
    {"FB_ID", Form::Digits, &Const::FB_ID, nullptr},
    {"ANALYTICS_CODE", Form::Text, &Const::ANALYTICS_CODE, nullptr},
    {"MAT_TRACKER_ID", Form::Text, &Const::MAT_TRACKER_ID, nullptr},
    {"MAT_TRACKER_KEY", Form::Text, &Const::MAT_TRACKER_KEY, nullptr},
    {"FLURRY_APP_KEY", Form::Text, &Const::FLURRY_APP_KEY, nullptr},
    {"bannerTags", Form::TagList, nullptr, &Const::bannerTags},
    {"fullbannerTags", Form::TagList, nullptr, &Const::fullbannerTags},
    {"AD_CONFIG_SERVER", Form::Server, &Const::AD_CONFIG_SERVER, nullptr},
    {"PROMOTION_SERVER", Form::Server, &Const::PROMOTION_SERVER, nullptr},
    {"PROMOTION_TEST_SERVER", Form::Server, &Const::PROMOTION_TEST_SERVER, nullptr},
    {"SHARE_SITE", Form::Server, &Const::SHARE_SITE, nullptr},
    {"STATIC_SERVER", Form::Server, &Const::STATIC_SERVER, nullptr},
    {"STORE_PUBLISHER", Form::Text, &Const::STORE_PUBLISHER, nullptr},
    {"STORE_URL", Form::Link, &Const::STORE_URL, nullptr},
};

bool hasControlCharacters(const std::string& text) {
  // The bytes are taken as unsigned because UTF-8 bytes such as 0xC3 would be negative in a signed
  // char and pass for control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

bool isDigits(const std::string& text) {
  // The digits are never converted to a number, so leading zeros survive and nothing can overflow.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole address to open: a web or store address, no blanks, of a sane length.
bool isLink(const std::string& text) {
  if (text.size() > 2048 || text.find(' ') != std::string::npos) return false;
  const bool market = text.rfind("market://", 0) == 0 && text.size() > 9;
  return market || (net::hasWebScheme(text) && text.find("://") + 3 < text.size());
}

// The problem with a text value, or empty when it is fine. An empty text always is
// (it means "not configured").
std::string checkText(const std::string& value, Form form) {
  // This has to come before the form checks, since isDigits() refuses an empty text.
  if (value.empty()) return {};
  if (hasControlCharacters(value)) return "contains control characters";
  if (form == Form::Digits && !isDigits(value)) return "must be a number written in digits";
  if (form == Form::Server && !net::isBaseAddress(value))
    return "must be a base address http(s)://host[:port][/path], without user, query or fragment";
  if (form == Form::Link && !isLink(value)) return "must be an http(s) or market address without blanks";
  return {};
}

std::array<std::string, Const::AD_TAG_COUNT> splitTags(const char* text) {
  std::array<std::string, Const::AD_TAG_COUNT> tags;
  std::stringstream in(text);
  std::string part;
  // Missing parts stay empty and parts beyond the array are dropped: "a,,c" gives "a", "", "c",
  // "". Blanks around a comma are kept.
  for (std::size_t i = 0; i < tags.size() && std::getline(in, part, ','); ++i) tags[i] = part;
  return tags;
}

}  // namespace

// The built-in values are stored as they come; checkText() is applied only to overrides.
Const Const::buildDefaults() {
  Const c;
  c.FB_ID = SPIDER_BUILD_FB_ID;
  c.ANALYTICS_CODE = SPIDER_BUILD_ANALYTICS_CODE;
  c.MAT_TRACKER_ID = SPIDER_BUILD_MAT_TRACKER_ID;
  c.MAT_TRACKER_KEY = SPIDER_BUILD_MAT_TRACKER_KEY;
  c.FLURRY_APP_KEY = SPIDER_BUILD_FLURRY_APP_KEY;
  c.bannerTags = splitTags(SPIDER_BUILD_BANNER_TAGS);
  c.fullbannerTags = splitTags(SPIDER_BUILD_FULLBANNER_TAGS);
  c.AD_CONFIG_SERVER = SPIDER_BUILD_AD_CONFIG_SERVER;
  c.PROMOTION_SERVER = SPIDER_BUILD_PROMOTION_SERVER;
  c.PROMOTION_TEST_SERVER = SPIDER_BUILD_PROMOTION_TEST_SERVER;
  c.SHARE_SITE = SPIDER_BUILD_SHARE_SITE;
  c.STATIC_SERVER = SPIDER_BUILD_STATIC_SERVER;
  c.STORE_PUBLISHER = SPIDER_BUILD_STORE_PUBLISHER;
  c.STORE_URL = SPIDER_BUILD_STORE_URL;
  return c;
}

std::vector<std::string> Const::settingNames() {
  std::vector<std::string> names;
  for (const Setting& s : SETTINGS) names.emplace_back(s.name);
  return names;
}

std::vector<std::string> Const::applySettings(const nlohmann::json& object) {
  std::vector<std::string> messages;
  if (!object.is_object()) {
    messages.push_back("settings: the file must hold one JSON object; nothing applied");
    return messages;
  }
  for (const auto& [key, value] : object.items()) {
    const Setting* setting = nullptr;
    for (const Setting& s : SETTINGS)
      if (key == s.name) setting = &s;
    if (!setting) {
      // An unknown key is arbitrary text from the file, so it goes through printable(); a known
      // key equals a table name and is shown as it is. The messages name the key and the problem
      // but not the value.
      messages.push_back("settings: unknown key \"" + printable(key) + "\" ignored");
      continue;
    }
    std::string prefix = "settings: " + key + " ";
    if (setting->form == Form::TagList) {
      // The length must match exactly; a shorter list is refused, not padded as splitTags() does.
      if (!value.is_array() || value.size() != AD_TAG_COUNT) {
        messages.push_back(prefix + "must be a list of " + std::to_string(AD_TAG_COUNT) + " texts; kept the old value");
        continue;
      }
      // The tags are collected aside and stored only once all have passed, so a bad third tag
      // cannot leave a list half new and half old.
      std::array<std::string, AD_TAG_COUNT> tags;
      std::string problem;
      for (std::size_t i = 0; i < AD_TAG_COUNT && problem.empty(); ++i) {
        if (!value[i].is_string()) problem = "must hold only texts";
        else problem = checkText(tags[i] = value[i].get<std::string>(), Form::Text);
      }
      if (!problem.empty()) {
        messages.push_back(prefix + problem + "; kept the old value");
        continue;
      }
      this->*(setting->tags) = tags;
      continue;
    }
    if (!value.is_string()) {
      messages.push_back(prefix + "must be a text; kept the old value");
      continue;
    }
    std::string text = value.get<std::string>();
    std::string problem = checkText(text, setting->form);
    if (!problem.empty()) {
      messages.push_back(prefix + problem + "; kept the old value");
      continue;
    }
    this->*(setting->text) = text;
  }
  return messages;
}

std::vector<std::string> Const::loadSettingsFile(const std::string& path) {
  const std::string shown = "\"" + printable(path) + "\"";
  const std::string fallback = "; using the built-in settings";
  // Opened without waiting, so a FIFO cannot hold the start-up; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {"settings: cannot read " + shown + " (" + std::strerror(errno) + ")" + fallback};
  // Closes the descriptor on each of the returns below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // The open descriptor is examined, not the path, so the checks concern the very file that is
  // read even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) return {"settings: cannot read " + shown + " (" + std::strerror(errno) + ")" + fallback};
  if (S_ISDIR(info.st_mode)) return {"settings: " + shown + " is a directory, not a file" + fallback};
  if (!S_ISREG(info.st_mode)) return {"settings: " + shown + " is not a regular file" + fallback};
  // A settings file is a few hundred bytes; refuse anything absurd before parsing.
  constexpr off_t MAX_BYTES = 1 << 20;
  if (info.st_size > MAX_BYTES) return {"settings: " + shown + " is too large" + fallback};
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {"settings: cannot read " + shown + " (" + std::strerror(errno) + ")" + fallback};
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The size is checked again while reading because the file may have grown since fstat().
    if (text.size() > static_cast<std::size_t>(MAX_BYTES)) return {"settings: " + shown + " is too large" + fallback};
  }
  // The last argument turns exceptions off, so a syntax error gives a discarded value. An empty
  // file ends the same way.
  nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded()) return {"settings: " + shown + " is not valid JSON" + fallback};
  return applySettings(object);
}

}  // namespace spider::shell
