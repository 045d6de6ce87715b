// SPDX-License-Identifier: MIT
// The base of popups: a dimming overlay over the stage and the container that navigation
// slides up, with the standard alert and question layouts.
#pragma once

#include <string>

#include "engine/Quad.h"
#include "engine/TextField.h"
#include "shell/BaseView.h"

namespace spider::shell {

class BasePopupView : public BaseView {
 public:
  static constexpr double OVERLAY_ALPHA = 0.5;
  // The confirming button stands out; the other one of a question is plain.
  static constexpr const char* BUTTON_BACKGROUND = "popup_btn_bkg";
  static constexpr const char* PLAIN_BUTTON_BACKGROUND = "popup_btn_cancel_bkg";

  explicit BasePopupView(ViewContext& context);

  engine::Quad* overlay() const { return _overlay; }
  engine::Sprite* popupContainer() const { return _popupContainer; }
  // The buttons of the standard layouts (null until built).
  engine::Button* cancelButton() const { return _cancelButton; }
  engine::Button* affirmativeButton() const { return _affirmativeButton; }

 protected:
  // Title, message and one button, centred on the stage.
  void createAlertPopup(const std::string& title, const std::string& message, const std::string& cancelText);
  // The alert plus an affirmative button to the left of the cancel button.
  void createQuestionPopup(const std::string& title, const std::string& message,
                           const std::string& affirmativeText, const std::string& cancelText);

 private:
  std::unique_ptr<engine::TextField> text(double width, double height, const std::string& content, double size,
                                          bool bold);
  std::unique_ptr<engine::Button> textButton(const std::string& label, const char* background);
  void buildAlert(const std::string& title, const std::string& message, const std::string& cancelText,
                  const char* cancelBackground);

  engine::Quad* _overlay;
  engine::Sprite* _popupContainer;
  engine::Image* _background = nullptr;
  engine::Button* _cancelButton = nullptr;
  engine::Button* _affirmativeButton = nullptr;
};

}  // namespace spider::shell
