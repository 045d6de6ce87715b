// SPDX-License-Identifier: MIT
// The choice of difficulty for a new game: easy, normal, hard, home, and the way to a
// numbered deal.
#pragma once

#include "engine/Button.h"
#include "screens/NewGameDealRow.h"
#include "shell/BaseView.h"
#include "shell/CompositeButton.h"

namespace spider::screens {

class NewGameView : public shell::BaseView {
 public:
  static constexpr double BRAND_MARGIN = 0.02;   // of the stage width, both ways
  static constexpr double TITLE_Y = 0.005;       // of the stage height
  static constexpr double TITLE_GAP_Y = 0.02;    // of the stage height, under the title
  static constexpr double ROW_GAP_Y = 0.015;     // of the stage height, under the row
  static constexpr double BUTTON_GAP = 0.01;     // between the three, of the stage width

  // With dealTexts, the "play deal number…" row goes under the home button.
  explicit NewGameView(shell::ViewContext& context, const NewGameDealRow::Texts* dealTexts = nullptr);

  shell::CompositeButton* btnEasy() const { return _btnEasy; }
  shell::CompositeButton* btnNormal() const { return _btnNormal; }
  shell::CompositeButton* btnHard() const { return _btnHard; }
  engine::Button* btnHome() const { return _btnHome; }
  NewGameDealRow* dealRow() const { return _dealRow; }

 private:
  shell::CompositeButton* _btnEasy;
  shell::CompositeButton* _btnNormal;
  shell::CompositeButton* _btnHard;
  engine::Button* _btnHome;
  NewGameDealRow* _dealRow = nullptr;
};

}  // namespace spider::screens
