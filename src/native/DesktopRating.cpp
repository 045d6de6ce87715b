// SPDX-License-Identifier: MIT
// Desktop stand-in for the rating-prompt service.
#include "native/DesktopRating.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/Trace.h"

namespace spider::native {

// Counts launches and events, decides when a rating prompt is due, and records the player's
// answer. The service builds a prompt from the attached host; the prompt loads the kept counts
// once, then works on its own copy and writes the whole record back after each change. A launch
// leads through conditionsMet() to showNow(), and the host's answer comes back through answered(),
// which saves before telling the listener.
std::string RatingCounts::toJson() const {
  nlohmann::json j = {{"launches", launches}, {"events", events}, {"firstDay", firstDay},
                      {"laterDay", laterDay}, {"rated", rated},   {"never", never}};
  return j.dump();
}

bool RatingCounts::fromJson(const std::string& text, RatingCounts& out) {
  // With exceptions off, bad text yields a discarded value, which the object check below turns
  // into false.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  // Filled aside and copied to out only at the end, so a record with one bad field changes
  // nothing.
  RatingCounts c;
  auto count = [&j](const char* key, int& into) {
    auto it = j.find(key);
    // The upper bound keeps the narrowing to int lossless; a fractional number such as 3.0 is
    // refused too.
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1'000'000'000)
      return false;
    into = static_cast<int>(it->get<long long>());
    return true;
  };
  auto day = [&j](const char* key, double& into) {
    auto it = j.find(key);
    // Negative days are accepted because -1 is the stored form of "not yet".
    if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
    into = it->get<double>();
    return true;
  };
  auto flag = [&j](const char* key, bool& into) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    into = it->get<bool>();
    return true;
  };
  if (!count("launches", c.launches) || !count("events", c.events) || !day("firstDay", c.firstDay) ||
      !day("laterDay", c.laterDay) || !flag("rated", c.rated) || !flag("never", c.never))
    return false;
  out = c;
  return true;
}

DesktopRatingPrompt::DesktopRatingPrompt(RatingPromptSettings settings, DesktopRatingHost host,
                                         std::function<double()> nowDays)
    : _settings(std::move(settings)), _host(std::move(host)), _nowDays(std::move(nowDays)) {
  const std::string kept = _host.loadCounts ? _host.loadCounts() : "";
  if (!kept.empty() && !RatingCounts::fromJson(kept, _counts))
    trace("rating stand-in: the kept counts are unreadable; counting afresh");
}

void DesktopRatingPrompt::save() {
  if (!_host.saveCounts || !_host.saveCounts(_counts.toJson()))
    trace("rating stand-in: the counts could not be kept; they hold for this run only");
}

void DesktopRatingPrompt::registerLaunch() {
  // Set before conditionsMet() and save(), so the first launch is day zero and is kept with its
  // count.
  if (_counts.firstDay < 0) _counts.firstDay = today();
  ++_counts.launches;
  save();
  if (!conditionsMet()) {
    trace("rating stand-in: launch " + std::to_string(_counts.launches) + " counted; prompt not due");
    return;
  }
  showNow(_settings);
}

void DesktopRatingPrompt::incrementEvent() {
  ++_counts.events;
  save();
}

void DesktopRatingPrompt::showNow(const RatingPromptSettings& texts) {
  // One prompt at a time: a second request is dropped until answered() clears the flag. The
  // conditions are not checked here, so a direct call asks at once.
  if (_asking) return;
  if (!_host.showPrompt) {
    trace("rating stand-in: prompt due; nothing to show it with");
    return;
  }
  _asking = true;
  trace("rating stand-in: asking the player");
  // _life expires with the prompt, so an answer arriving after its destruction is ignored instead
  // of using a dangling this.
  std::weak_ptr<int> alive = _life;
  _host.showPrompt(texts, [this, alive](RatingAnswer answer) {
    if (!alive.expired()) answered(answer);
  });
}

void DesktopRatingPrompt::answered(RatingAnswer answer) {
  _asking = false;
  switch (answer) {
    case RatingAnswer::Rate: {
      _counts.rated = true;
      OpenResult opened = _host.urls ? _host.urls->open(_host.storeUrl) : OpenResult{false, "no address opener"};
      trace(std::string("rating stand-in: rate now; the store page was ") +
            (opened.opened ? "opened" : "not opened: " + opened.detail));
      break;
    }
    case RatingAnswer::Later:
      _counts.laterDay = today();
      trace("rating stand-in: later; asking again after the cool-down");
      break;
    case RatingAnswer::Never:
      _counts.never = true;
      trace("rating stand-in: never; no more prompts");
      break;
  }
  save();
  if (_listener) _listener(answer);
}

void DesktopRatingPrompt::resetConditions() {
  _counts = RatingCounts{};
  // Counting restarts from today, not from the next launch. A prompt on screen stays open, and its
  // answer is recorded in the fresh counts.
  _counts.firstDay = today();
  save();
}

bool DesktopRatingPrompt::conditionsMet() const {
  // Test mode comes first, so it overrides even an earlier "rate" or "never".
  if (_testMode) return true;
  if (_counts.rated || _counts.never) return false;
  const double now = today();
  // With a cool-down of 7 days, "later" on day 100 blocks until day 107; a negative laterDay means
  // no cool-down applies.
  const bool cooled = _counts.laterDay < 0 || now - _counts.laterDay >= _settings.coolDownDays;
  // Before the first launch the elapsed time counts as 0 days, instead of being measured from -1.
  const double firstDay = _counts.firstDay < 0 ? now : _counts.firstDay;
  return _counts.launches >= _settings.minLaunches && _counts.events >= _settings.minEvents &&
         now - firstDay >= _settings.minDays && cooled;
}

DesktopRatingService::DesktopRatingService(std::function<double()> nowDays) : _nowDays(std::move(nowDays)) {}

bool DesktopRatingService::isSupported() const {
  return !_host.storeUrl.empty() && _host.urls && _host.showPrompt && _host.loadCounts && _host.saveCounts;
}

std::unique_ptr<RatingPrompt> DesktopRatingService::create(const RatingPromptSettings& settings) {
  if (!isSupported()) {
    trace("rating stand-in: no prompt: no store page to rate on (STORE_URL) or no place for the counts");
    return nullptr;
  }
  // The prompt gets its own copy of the host, so a later attach() affects only prompts created
  // after it. The opener behind the copied urls pointer must outlive them.
  return std::make_unique<DesktopRatingPrompt>(settings, _host, _nowDays);
}

}  // namespace spider::native
