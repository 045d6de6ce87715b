// SPDX-License-Identifier: MIT
// Layout of the home screen.
#include "screens/MainMenuView.h"

namespace spider::screens {

// Builds the home screen from top to bottom, taking each position from the size of something
// already placed. Play hangs from the title's bottom, statistics from play's left edge and bottom,
// and invite from the right edge of statistics, so the order of these steps matters. The buttons
// are kept as plain pointers, which the mediator reads through the getters to attach its answers.
MainMenuView::MainMenuView(shell::ViewContext& context) : BaseView(context) {
  double W = stageWidth(), H = stageHeight();
  setShouldShowAdBanner(true);

  auto* background = add(backgroundImage("main_bkg"));
  background->setName("main_bkg");
  background->setTouchable(false);

  auto* brand = add(gameImage("main_tarvenko_logo"));
  brand->setName("main_tarvenko_logo");
  // Both offsets use the width, so the gaps to the left and top edges are equal: a stage 1000 wide
  // gives 20 and 20.
  brand->setPosition(BRAND_MARGIN * W, BRAND_MARGIN * W);
  brand->setTouchable(false);

  _title = add(localizedGameImage("main_logo", true));
  _title->setName("main_logo");
  // Centred: the art puts the name in its middle (shifted, it stood off play's centre).
  _title->setY(TITLE_Y * H);
  _title->setTouchable(false);

  _btnPlay = add(localizedCompositeButton("main_btnPlay_txt", "main_btnPlay_bkg"));
  _btnPlay->setName("btnPlay");
  _btnPlay->setPosition((W - _btnPlay->width()) / 2, _title->y() + _title->height() + PLAY_GAP * H);

  _btnStats = add(simpleButton("main_btnStats"));
  _btnStats->setName("btnStats");
  _btnStats->setPosition(_btnPlay->x(), _btnPlay->y() + _btnPlay->height() + ROW_GAP * H);

  _btnInvite = add(localizedCompositeButton("main_btnInviteFriends", "main_btnInviteFriends"));
  _btnInvite->setName("btnInvite");
  _btnInvite->setPosition(_btnStats->x() + _btnStats->width(), _btnStats->y());

  _btnMoreGames = add(simpleButton(context.localizedName("btnMoreGames")));
  _btnMoreGames->setName("btnMoreGames");
  // A fixed distance, not a share of the stage: the right edge ends 5 short of the stage's.
  _btnMoreGames->setPosition(W - _btnMoreGames->width() - MORE_GAMES_MARGIN, MORE_GAMES_MARGIN);
}

}  // namespace spider::screens
