// SPDX-License-Identifier: MIT
// Layout of the new game screen.
#include "screens/NewGameView.h"

#include <algorithm>

namespace spider::screens {

// Lays out the new game screen downwards: title, a centred row of three difficulty buttons, home,
// and the deal number row when its texts are given. Each part is placed from the measured bottom
// of the one above, so the order of the steps matters. Without dealTexts no deal row is made, and
// the mediator checks for that.
NewGameView::NewGameView(shell::ViewContext& context, const NewGameDealRow::Texts* dealTexts) : BaseView(context) {
  double W = stageWidth(), H = stageHeight();
  setShouldShowAdBanner(true);

  auto* background = add(backgroundImage("main_bkg"));
  background->setName("main_bkg");
  background->setTouchable(false);

  auto* brand = add(gameImage("main_tarvenko_logo"));
  brand->setName("main_tarvenko_logo");
  brand->setPosition(BRAND_MARGIN * W, BRAND_MARGIN * W);
  brand->setTouchable(false);

  auto* title = add(localizedGameImage("main_logo", true));
  title->setName("main_logo");
  // Centred like the main menu's, with room under "Solitaire".
  title->setY(TITLE_Y * H);
  title->setTouchable(false);

  const char* names[] = {"btnEasy", "btnNormal", "btnHard"};
  shell::CompositeButton* row[3];
  for (int i = 0; i < 3; ++i) {
    // Builds the art's number from the position, so the first button uses "01" and the last "03".
    std::string number = "0" + std::to_string(i + 1);
    row[i] = add(localizedCompositeButton("main_btnGameType_" + number + "_txt", "main_btnGameType_" + number + "_bkg"));
    row[i]->setName(names[i]);
  }
  double gap = BUTTON_GAP * W;
  // Three buttons have two gaps between them. Widths of 200 with gaps of 20 make 640, so on a
  // stage 1000 wide the row runs from 180 to 820.
  double rowWidth = row[0]->width() + row[1]->width() + row[2]->width() + 2 * gap;
  double x = (W - rowWidth) / 2, y = title->y() + title->height() + TITLE_GAP_Y * H, rowBottom = y;
  for (auto* button : row) {
    button->setPosition(x, y);
    x += button->width() + gap;
    // Keeps the lowest bottom edge of the three, so home clears the tallest button even if their
    // art differs in height.
    rowBottom = std::max(rowBottom, y + button->height());
  }
  _btnEasy = row[0];
  _btnNormal = row[1];
  _btnHard = row[2];

  _btnHome = add(simpleButton("main_btnMenu"));
  _btnHome->setName("btnHome");
  _btnHome->setPosition((W - _btnHome->width()) / 2, rowBottom + ROW_GAP_Y * H);
  if (dealTexts)
    _dealRow = add(std::make_unique<NewGameDealRow>(*this, *dealTexts, _btnHome->y() + _btnHome->height() + 4 * ROW_GAP_Y * H));
}

}  // namespace spider::screens
