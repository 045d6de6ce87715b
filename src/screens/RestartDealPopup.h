// SPDX-License-Identifier: MIT
// "Restart this deal": the question asked before the game in play is dealt again from its
// start (the in-game menu's restart), and its mediator.
#pragma once

#include "screens/ConfirmationPopups.h"
#include "screens/PopupMediators.h"

namespace spider::screens {

class PopupRestartDealView : public QuestionPopupView {
 public:
  PopupRestartDealView(shell::ViewContext& context, const QuestionTexts& texts)
      : QuestionPopupView(context, texts, "btnYes", "btnNo") {}
  engine::Button* btnYes() const { return affirmativeButton(); }
  engine::Button* btnNo() const { return cancelButton(); }
};

// Yes deals the same number at the same difficulty again, counted as a new game started
// (so the game left counts as lost), saved, and rebuilds the table; no closes the popup.
class PopupRestartDealMediator : public PopupMediator<PopupRestartDealView> {
 public:
  using PopupMediator::PopupMediator;

 private:
  void onViewAdded(PopupRestartDealView& view) override;
};

}  // namespace spider::screens
