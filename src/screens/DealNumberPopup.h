// SPDX-License-Identifier: MIT
// "Play deal number…": a number field with an on-screen keypad (the keyboard's digits,
// Backspace and Enter work too) that chooses the deal of the next new game, and its
// mediator. Letters, an empty field and a number past 2147483647 are refused with a
// line that says why.
#pragma once

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/TextField.h"
#include "screens/DealNumberEntry.h"
#include "screens/PopupMediators.h"
#include "shell/BasePopupView.h"

namespace spider::screens {

struct DealNumberTexts {
  std::string title, message, empty, digitsOnly, tooLarge, play, cancel;
};

class PopupDealNumberView : public shell::BasePopupView {
 public:
  static constexpr double WIDTH = 0.66, HEIGHT = 0.82;  // of the stage
  static constexpr double TITLE_Y = 0.04, TITLE_H = 0.12;  // of the popup
  static constexpr double LEFT_X = 0.05, LEFT_W = 0.45;
  static constexpr double FIELD_Y = 0.2, MESSAGE_Y = 0.36, MESSAGE_H = 0.22;
  static constexpr double PLAY_Y = 0.6, CANCEL_Y = 0.78;
  static constexpr double KEYPAD_X = 0.56, KEYPAD_Y = 0.2, KEYPAD_W = 0.39, KEYPAD_H = 0.72;
  static constexpr engine::Color PROBLEM_COLOR = 0xFFB347;

  PopupDealNumberView(shell::ViewContext& context, const DealNumberTexts& texts);

  engine::Button* key(int digit) const { return _keys[static_cast<std::size_t>(digit)]; }
  engine::Button* btnErase() const { return _btnErase; }
  engine::Button* btnPlay() const { return _btnPlay; }
  engine::Button* btnCancel() const { return _btnCancel; }
  engine::TextField* numberText() const { return _number; }
  engine::TextField* messageText() const { return _message; }

  void keepStateOf(const shell::BaseView& before) override;
  void showNumber(const std::string& digits);
  // The hint, or (problem) what was wrong, in a colour that stands out.
  void showMessage(const std::string& text, bool problem);

 private:
  std::array<engine::Button*, 10> _keys{};
  engine::Button* _btnErase = nullptr;
  engine::Button* _btnPlay = nullptr;
  engine::Button* _btnCancel = nullptr;
  engine::TextField* _number = nullptr;
  engine::TextField* _message = nullptr;
  bool _problemShown = false;
};

// Play takes the number for the next new game ("game_deal_number_chosen" tells the
// new-game screen) and closes; Cancel closes and changes nothing.
class PopupDealNumberMediator : public PopupMediator<PopupDealNumberView> {
 public:
  PopupDealNumberMediator(ScreenContext& context, ScreenActions& actions, DealNumberTexts texts)
      : PopupMediator(context, actions), _texts(std::move(texts)) {}

  const DealNumberEntry& entry() const { return _entry; }

 private:
  void onViewAdded(PopupDealNumberView& view) override;
  void press(char c);
  void erase();
  void play();
  void onKey(const engine::KeyPress& press);

  DealNumberTexts _texts;
  DealNumberEntry _entry;
};

}  // namespace spider::screens
