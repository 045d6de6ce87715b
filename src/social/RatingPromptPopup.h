// SPDX-License-Identifier: MIT
// The rating prompt as this build draws it (the desktop's rating service has no dialog of
// its own): a dimmed stage, the menus' dark panel with the title, five stars, the message,
// "rate now" and below it "later" and "never". Back and menu keys count as "later".
#pragma once

#include <functional>
#include <string>

#include "engine/Button.h"
#include "native/RatingService.h"
#include "shell/BaseView.h"
#include "social/OverlayInput.h"

namespace spider::social {

class RatingPromptPopup : public shell::BaseView {
 public:
  static constexpr double OVERLAY_ALPHA = 0.6;
  static constexpr double FADE_IN = 0.3;
  static constexpr const char* RATE_BUTTON = "btnRateNow";
  static constexpr const char* LATER_BUTTON = "btnRateLater";
  static constexpr const char* NEVER_BUTTON = "btnRateNever";

  RatingPromptPopup(shell::ViewContext& views, const native::RatingPromptSettings& texts);

  // Calls back once with the answer.
  void setOnAnswer(std::function<void(native::RatingAnswer)> fn) { _onAnswer = std::move(fn); }
  engine::Button* button(native::RatingAnswer answer) const;

 private:
  std::unique_ptr<engine::Button> textButton(const std::string& background, const std::string& label,
                                             const char* name, native::RatingAnswer answer);
  void answer(native::RatingAnswer a);

  engine::Button* _buttons[3] = {nullptr, nullptr, nullptr};
  std::function<void(native::RatingAnswer)> _onAnswer;
};

// Shows the prompt over everything and takes it away after the answer; the presenter the
// desktop's rating service is lent. While `busy` answers true (the promotion is shown) a
// prompt waits, and comes when resume() is called.
class RatingPromptPresenter {
 public:
  RatingPromptPresenter(shell::ViewContext& views, std::function<bool()> busy = {})
      : _views(views), _busy(std::move(busy)), _keys(views.engine()) {}
  ~RatingPromptPresenter() { close(); }
  RatingPromptPresenter(const RatingPromptPresenter&) = delete;
  RatingPromptPresenter& operator=(const RatingPromptPresenter&) = delete;

  void show(const native::RatingPromptSettings& texts, std::function<void(native::RatingAnswer)> answer);
  void resume();
  bool isShown() const { return _popup != nullptr; }
  bool isWaiting() const { return static_cast<bool>(_waitingAnswer); }
  RatingPromptPopup* popup() const { return _popup; }
  // Told once the prompt went away (answered).
  void setOnClosed(std::function<void()> fn) { _onClosed = std::move(fn); }

 private:
  void close();
  shell::ViewContext& _views;
  std::function<bool()> _busy;
  KeyTrap _keys;
  RatingPromptPopup* _popup = nullptr;  // owned by the stage
  native::RatingPromptSettings _waitingTexts;
  std::function<void(native::RatingAnswer)> _waitingAnswer;
  std::function<void()> _onClosed;
};

}  // namespace spider::social
