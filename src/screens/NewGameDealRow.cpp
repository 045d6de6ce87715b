// SPDX-License-Identifier: MIT
// The new-game screen's deal number button and line.
#include "screens/NewGameDealRow.h"

#include "base/TextTokens.h"
#include "screens/ScreenText.h"
#include "shell/BaseView.h"

namespace spider::screens {

// Makes a centred button with a line of text under it, which stays blank until showChosen fills
// it. The button is placed first because the line's position comes from its bottom edge. The
// wording is copied into _template, so the caller's Texts needn't outlive the constructor.
NewGameDealRow::NewGameDealRow(shell::BaseView& view, const Texts& texts, double y) : _template(texts.chosen) {
  setName("dealRow");
  const double W = view.stageWidth(), H = view.stageHeight();
  auto button = captionButton(view, "desk_btn_text_bkg", texts.button, 24);
  button->setName("btnDealNumber");
  button->setPosition((W - button->width()) / 2, y);
  _button = add(std::move(button));

  TextStyle style{"Verdana", 24 * view.drawScale(), 0xFFE08A, true, engine::HAlign::Center, engine::VAlign::Center};
  style.wrap = false;
  auto chosen = makeText(view, LABEL_W * W, LABEL_H * H, "", style);
  chosen->setName("dealChosenText");
  chosen->setPosition((1 - LABEL_W) / 2 * W, _button->y() + _button->height() + GAP * H);
  _chosen = add(std::move(chosen));
}

// Tests whether a number is there, not its value, so deal 0 is shown too. For 42, "Deal #NUMBER#"
// becomes "Deal 42"; with no number the line is emptied.
void NewGameDealRow::showChosen(std::optional<std::uint32_t> dealNumber) {
  _chosen->setText(dealNumber ? fillToken(_template, "#NUMBER#", std::to_string(*dealNumber)) : "");
}

}  // namespace spider::screens
