// SPDX-License-Identifier: MIT
// The rating-prompt service's wrapper.
#include "social/ReviewBoxHelper.h"

#include "base/Trace.h"

namespace spider::social {
namespace {
// Stands between the app's configuration and the device's rating service. A successful init
// creates the prompt and routes its answers through answered to the weakly held listener. The
// other calls go to that prompt and do nothing, apart from a trace at launch, while there is none,
// so init has to come first.
void say(const std::string& line) { trace("[ReviewBoxHelper] " + line); }
}  // namespace

native::RatingPromptSettings ReviewBoxHelper::settingsOf(const ReviewBoxConfig& c) {
  native::RatingPromptSettings s;
  s.storeId = c.iosAppId();
  s.title = c.title();
  s.message = c.message();
  s.rateLabel = c.rateNowLabel();
  s.laterLabel = c.declineLabel();
  s.neverLabel = c.neverAgainLabel();
  s.minLaunches = c.minLaunchAppToShowBox();
  s.minEvents = c.minEventsCountToShowBox();
  s.minDays = c.minDaysToShowBox();
  s.coolDownDays = c.coolDownInDaysToShowBox();
  return s;
}

void ReviewBoxHelper::init(const ReviewBoxConfig& config, std::weak_ptr<IReviewBoxCallback> listener) {
  // This early exit leaves an earlier prompt, its configuration and its listener as they were; a
  // failed create further down does not.
  if (!_service || !_service->isSupported()) {
    if (auto l = listener.lock()) l->onReviewBoxInitialized(false);
    say("initialize fail");
    return;
  }
  // The earlier prompt's listener hears nothing more.
  _listener.reset();
  // The old prompt lives until create has returned, so it is cut off from this helper first.
  if (_prompt) _prompt->setAnswerListener(nullptr);
  _config = config;
  _prompt = _service->create(settingsOf(config));
  if (!_prompt) {
    if (auto l = listener.lock()) l->onReviewBoxInitialized(false);
    say("initialize fail");
    return;
  }
  // Stored only after the prompt exists, so a failed init leaves no listener behind.
  _listener = std::move(listener);
  _prompt->setAnswerListener([this](native::RatingAnswer answer) { answered(answer); });
  if (auto l = _listener.lock()) l->onReviewBoxInitialized(true);
  say("initialize ok");
  say(std::string("rated this version: ") + (_prompt->hasRatedCurrentVersion() ? "yes" : "no") +
      "; conditions met: " + (_prompt->conditionsMet() ? "yes" : "no"));
}

void ReviewBoxHelper::answered(native::RatingAnswer answer) {
  auto listener = _listener.lock();
  // No listener was given, or its owner has let it go.
  if (!listener) return;
  switch (answer) {
    case native::RatingAnswer::Rate: listener->onDidRate(); return;
    case native::RatingAnswer::Later: listener->onDeclinedToRate(); return;
    case native::RatingAnswer::Never: listener->onWillNeverRate(); return;
  }
}

void ReviewBoxHelper::onLaunch() {
  if (!_prompt) return say("onLaunch: no prompt");
  if (_prompt->hasRatedCurrentVersion()) return say("onLaunch: this version was rated");
  _prompt->registerLaunch();
}

void ReviewBoxHelper::incrementEvent() {
  if (_prompt) _prompt->incrementEvent();
}

void ReviewBoxHelper::showDialog() { showDialog(_config); }

void ReviewBoxHelper::showDialog(const ReviewBoxConfig& config) {
  // The given settings serve this showing only; _config keeps what init stored.
  if (_prompt) _prompt->showNow(settingsOf(config));
}

void ReviewBoxHelper::resetConditions() {
  if (_prompt) _prompt->resetConditions();
}

void ReviewBoxHelper::useTestMode() {
  if (_prompt) _prompt->useTestMode();
}

}  // namespace spider::social
