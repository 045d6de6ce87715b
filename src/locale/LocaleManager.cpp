// SPDX-License-Identifier: MIT
#include "locale/LocaleManager.h"

#include <algorithm>
#include <utility>

#include "base/Trace.h"

namespace spider::locale {
namespace {

// Requests wait in a queue, and only its front is worked on. loadNext settles it from the store,
// from bytes it carries or from a file read; each way ends in complete, which pops it, tells the
// caller and arms a short timer for the next one. Lookups read only the store, so a text can be
// found once its bundle has been parsed into it. Nothing here takes a lock, so calls and callbacks
// belong on one thread.
constexpr double NEXT_LOAD_DELAY_SECONDS = 0.001;

void log(const std::string& line) { trace("[LocaleManager] " + line); }

// Language and bundle names become parts of a path: letters, digits, "-" and "_" only.
bool isSafeName(const std::string& name) {
  // Neither "." nor "/" passes, so a name like "../x" cannot lead out of the locale directory. An
  // empty name or one of 33 characters fails too.
  return !name.empty() && name.size() <= 32 &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

}  // namespace

LocaleManager::LocaleManager(std::string appDirectory, LocaleScheduler& scheduler,
                             LocaleFileReader& reader)
    : _appDirectory(std::move(appDirectory)), _scheduler(scheduler), _reader(reader) {}

LocaleManager::~LocaleManager() {
  *_alive = false;
  cancelTimer();
}

void LocaleManager::reset() {
  cancelTimer();
  _store.clear();
  _localeChain.clear();
  _queue.clear();
  // A read may still be under way. Clearing the flag lets the next request start without waiting
  // for it, and the new generation turns its late result away.
  _reading = false;
  ++_generation;
  _bundleName = "resources";
}

void LocaleManager::initDeviceLocaleManager(const std::string& language, bool useLineBreak,
                                            Completion onComplete) {
  reset();
  setLanguage(language);
  addBundle(language, std::nullopt, useLineBreak, std::move(onComplete));
}

void LocaleManager::initWebLocaleManager(const std::string& language, std::string bytes,
                                         bool useLineBreak, Completion onComplete) {
  reset();
  setLanguage(language);
  addBundle(language, std::move(bytes), useLineBreak, std::move(onComplete));
}

void LocaleManager::addBundle(const std::string& language, std::optional<std::string> bytes,
                              bool useLineBreak, Completion onComplete) {
  _queue.push_back(Request{language, _bundleName, useLineBreak, std::move(onComplete), std::move(bytes)});
  // Size 1 means this request has nobody ahead of it; otherwise the request in front brings the
  // queue here in time. A bundle that is already stored or comes as bytes completes inside this
  // call, so onComplete can run before addBundle returns.
  if (_queue.size() == 1) loadNext();
}

void LocaleManager::setLanguage(const std::string& language) {
  _language = language;
  // The chain holds just this language, so a key it lacks is not looked up in another one.
  _localeChain.assign(1, language);
}

bool LocaleManager::isLeftToRightLayout(const std::string& language) {
  return language != "ar" && language != "he";
}

bool LocaleManager::hasBundle(const std::string& language, const std::string& bundleName) const {
  const auto lang = _store.find(language);
  return lang != _store.end() && lang->second.count(bundleName) != 0;
}

void LocaleManager::cancelTimer() {
  if (_timer != 0) _scheduler.cancel(_timer);
  _timer = 0;
}

void LocaleManager::loadNext() {
  cancelTimer();
  if (_queue.empty() || _reading) return;
  const Request& request = _queue.front();
  const std::string name = request.language + "/" + request.bundleName;

  // Tested before the bytes, so a second request for a stored pair succeeds without replacing its
  // texts.
  if (hasBundle(request.language, request.bundleName)) {
    log("loadBundle: Bundle " + name + " is already available.");
    complete(true);
    return;
  }
  if (request.bytes) {
    loadFromBytes(request);
    return;
  }
  if (!isSafeName(request.language) || !isSafeName(request.bundleName)) {
    log("Bundle name " + name + " is not a valid language/bundle name.");
    complete(false);
    return;
  }
  const std::string relative = "locale/" + name + ".txt";
  const std::string path = _appDirectory + "/" + relative;
  if (!_reader.exists(path)) {
    log("File " + relative + " does not exist.");
    complete(false);
    return;
  }
  log("Loading resource bundle " + name + ".");
  _reading = true;
  std::weak_ptr<bool> alive = _alive;
  const std::uint64_t generation = _generation;
  _reader.readAsync(path, MAX_BUNDLE_BYTES, [this, alive, generation](FileReadResult result) {
    const auto token = alive.lock();
    if (token && *token) onFileRead(generation, std::move(result));
  });
}

void LocaleManager::loadFromBytes(const Request& request) {
  // storeParsed must finish first: request refers to the front of the queue, which complete moves
  // out and pops.
  complete(storeParsed(request, *request.bytes, "Class"));
}

void LocaleManager::onFileRead(std::uint64_t generation, FileReadResult result) {
  // A read begun before a reset belongs to a request that no longer exists.
  if (generation != _generation || !_reading || _queue.empty()) return;
  _reading = false;
  switch (result.status) {
    case FileReadResult::Status::Ok:
      complete(storeParsed(_queue.front(), result.bytes, "FileStream"));
      return;
    case FileReadResult::Status::OpenFailed:
      log("Could not open FileStream. Error: " + result.error);
      break;
    case FileReadResult::Status::ReadFailed:
    case FileReadResult::Status::TooLarge:
      log("Could not read/parse FileStream. Error: " + result.error);
      break;
  }
  complete(false);
}

bool LocaleManager::storeParsed(const Request& request, std::string_view bytes,
                                const std::string& sourceName) {
  ParseResult parsed = parseResourceBundle(bytes, request.useLineBreak);
  // A failed parse stores nothing, so a later request for the same bundle tries again.
  if (!parsed.ok) {
    log("Could not read/parse " + sourceName + ". Error: " + parsed.error);
    return false;
  }
  if (parsed.repairedSequences > 0) {
    log("Bundle " + request.language + "/" + request.bundleName + ": " +
        std::to_string(parsed.repairedSequences) + " invalid UTF-8 sequences replaced.");
  }
  _store[request.language][request.bundleName] = std::move(parsed.entries);
  return true;
}

void LocaleManager::complete(bool success) {
  if (_queue.empty()) return;
  Request done = std::move(_queue.front());
  // Popped before the callback runs, so an addBundle made there can find the queue empty and start
  // loading.
  _queue.pop_front();
  _reading = false;
  if (done.onComplete) done.onComplete(done.language, done.bundleName, success);
  // The callback may have reset the manager or queued more; the timer only hands over.
  std::weak_ptr<bool> alive = _alive;
  // A load started inside the callback may have armed its own timer; dropping it keeps a single
  // one pending.
  cancelTimer();
  _timer = _scheduler.callLater(NEXT_LOAD_DELAY_SECONDS, [this, alive] {
    const auto token = alive.lock();
    if (!token || !*token) return;
    // This call has fired, so its handle is forgotten before loadNext would try to cancel it.
    _timer = 0;
    loadNext();
  });
}

std::string LocaleManager::fillPlaceholders(const std::string& text,
                                            const std::vector<std::string>& parameters) {
  if (parameters.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      const auto close = text.find('}', i + 1);
      // The limit of 10 allows at most nine digits, so the largest index is 999999999 and stoul
      // cannot overflow. "{}" fails the middle test.
      if (close != std::string::npos && close > i + 1 && close - i <= 10) {
        const std::string digits = text.substr(i + 1, close - i - 1);
        // "{0}" and "{10}" qualify, "{01}" stays as written. An index past the list stays too:
        // with one parameter "A", "{0} {1}" becomes "A {1}".
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            (digits.size() == 1 || digits[0] != '0')) {
          const std::size_t index = std::stoul(digits);
          if (index < parameters.size()) {
            out += parameters[index];
            i = close + 1;
            continue;
          }
        }
      }
    }
    // Only one character is copied and the scan goes on right behind it, so "{{0}" with parameter
    // "x" gives "{x".
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

std::string LocaleManager::getStringFromBundle(const std::string& bundleName, const std::string& key,
                                               const std::vector<std::string>& parameters) const {
  for (const auto& language : _localeChain) {
    const auto lang = _store.find(language);
    if (lang == _store.end()) continue;
    const auto bundle = lang->second.find(bundleName);
    if (bundle == lang->second.end()) continue;
    const auto entry = bundle->second.find(key);
    // The first language that holds the key decides, even with an empty text; that case logs
    // nothing.
    if (entry != bundle->second.end()) return fillPlaceholders(entry->second, parameters);
  }
  log("getString(" + bundleName + ", " + key + "): No matching resource found.");
  return {};
}

std::string LocaleManager::getString(const std::string& key, const std::vector<std::string>& parameters) const {
  std::string text = getStringFromBundle(_bundleName, key, parameters);
  // Tested after filling, so "{0}" with an empty parameter shows the marker as well.
  if (text.empty()) return "!-" + key + "-!";
  return text;
}

}  // namespace spider::locale
