// SPDX-License-Identifier: MIT
// Layout and texts of the won-game screen.
#include "screens/EndGameView.h"

#include <algorithm>

#include "screens/ScreenText.h"

namespace spider::screens {

// Builds the won-game screen from the bottom up: the buttons are placed first, the score panel is
// fitted into the height left above them, and the texts sit at fractions of the panel's height.
// The result fields start empty and are filled through the setters. The clock picture depends on
// the measured bounds of the time text, so it is placed again when the result is set.
engine::Button* EndGameView::labelledButton(const std::string& background, const std::string& label) {
  auto button = simpleButton(background);
  auto image = std::make_unique<engine::Image>(gameTexture(context().localizedName(label)));
  image->setName(label);
  centralizeLabel(*button->upImage(), *image);
  button->add(std::move(image));
  return add(std::move(button));
}

EndGameView::EndGameView(shell::ViewContext& context, const std::string& pointsLabel) : BaseView(context) {
  double W = stageWidth(), H = stageHeight(), s = drawScale();

  auto* background = add(backgroundImage("endgame_score_bkg"));
  background->setName("endgame_score_bkg");
  background->setTouchable(false);

  // The buttons first: the panel takes the room above them.
  _btnShare = labelledButton("endgame_btnShare_bkg", "endgame_btnShare_txt");
  _btnShare->setName("btnShare");
  _btnHome = add(simpleButton("endgame_btnMenu"));
  _btnHome->setName("btnHome");
  double gap = BUTTON_GAP * W;
  // The two buttons are centred as one block: widths of 300 and 100 with a gap of 6 on a stage of
  // 1000 start at 297.
  double pairX = (W - (_btnShare->width() + gap + _btnHome->width())) / 2;
  _btnShare->setPosition(pairX, BUTTONS_BOTTOM * H - _btnShare->height());
  _btnHome->setPosition(pairX + _btnShare->width() + gap, BUTTONS_BOTTOM * H - _btnHome->height());
  _btnNewGame = labelledButton("endgame_btnPlayAgain_bkg", "endgame_btnPlayAgain_txt");
  _btnNewGame->setName("btnNewGame");
  // Both buttons share a bottom edge but may differ in height, so the higher top decides where the
  // play again button must end.
  double pairTop = std::min(_btnShare->y(), _btnHome->y());
  _btnNewGame->setPosition((W - _btnNewGame->width()) / 2, pairTop - PLAY_AGAIN_LIFT * H - _btnNewGame->height());

  // Inserting at the share button's index puts the panel over the background but under the
  // buttons, although it is created after them.
  _panel = static_cast<engine::Image*>(addChildAt(gameImage("endgame_score_area"), childIndex(_btnShare)));
  _panel->setName("endgame_score_area");
  // With a stage height of 1000 and the play again button at 700, the room is 700 - 20 - 25 = 655,
  // so a panel 800 high is scaled by about 0.82. The check for positive room keeps the scale from
  // becoming zero or negative.
  const double room = _btnNewGame->y() - PANEL_GAP * H - PANEL_TOP * H;
  if (_panel->height() > room && room > 0) _panel->setScale(_panel->scaleX() * room / _panel->height());
  _panel->setPosition((W - _panel->width()) / 2, PANEL_TOP * H);
  _panel->setTouchable(false);
  // Read after the scaling, so that the fractions below refer to the panel as drawn.
  const double py = _panel->y(), ph = _panel->height();

  auto* youWin = add(localizedGameImage("endgame_youWin_txt"));
  youWin->setName("endgame_youWin_txt");
  youWin->setPosition((W - youWin->width()) / 2, py + YOU_WIN_Y * ph);
  youWin->setTouchable(false);

  _clock = add(gameImage("endgame_clock"));
  _clock->setName("endgame_clock");
  _clock->setTouchable(false);

  // The score may use the whole band down to its label, and shrinks rather than run
  // into it (on a short panel the full size would).
  TextStyle big{"Verdana", 70 * s, TEXT_COLOR, true, engine::HAlign::Center, engine::VAlign::Top};
  big.wrap = false;
  // The band is 0.14 of the panel: on a panel 655 high it is about 92, which wins over 150 from a
  // stage height of 1000.
  double pointsHeight = std::min(0.15 * H, (POINTS_LABEL_Y - POINTS_Y) * ph);
  _points = add(makeText(*this, 0.8 * W, pointsHeight, "", big));
  _points->setName("pointsTextView");
  _points->setPosition(0.1 * W, py + POINTS_Y * ph);

  TextStyle line{"Verdana", 30 * s, TEXT_COLOR, true, engine::HAlign::Left, engine::VAlign::Top};
  line.wrap = false;
  _time = add(makeText(*this, 0.3 * W, 0.1 * H, "", line));
  _time->setName("timeTextView");
  _time->setPosition(0.27 * W, py + TIME_Y * ph);

  line.hAlign = engine::HAlign::Center;
  _moves = add(makeText(*this, 0.35 * W, 0.1 * H, "", line));
  _moves->setName("movesTextView");
  _moves->setPosition(0.5 * W, py + TIME_Y * ph);

  TextStyle label{"Verdana", 23 * s, TEXT_COLOR, true, engine::HAlign::Center, engine::VAlign::Top};
  TextStyle small = label;
  small.size = 20 * s;
  _hints = add(makeText(*this, 0.8 * W, 0.065 * ph, "", small));
  _hints->setName("hintsTextView");
  _hints->setPosition(0.1 * W, py + HINTS_Y * ph);

  auto* points = add(makeText(*this, 0.8 * W, 0.1 * ph, pointsLabel, label));
  points->setName("pointsLabel");
  points->setPosition(0.1 * W, py + POINTS_LABEL_Y * ph);
  // The time is still empty here; setResult() places the clock again.
  placeClock();
}

void EndGameView::placeClock() {
  // Beside the time, on the middle of its line, wherever its text starts.
  const engine::Rect t = _time->textBounds();
  // Without measured text, half the box height stands in for the line, and the box's own corner
  // for the start of the text.
  const double lineHeight = t.height > 0 ? t.height : _time->boxHeight() * 0.5;
  const double middle = _time->y() + (t.height > 0 ? t.y : 0) + lineHeight / 2;
  const double left = _time->x() + (t.height > 0 ? t.x : 0);
  // A clock 40 wide starts 50 left of the text, which leaves a gap of 10.
  _clock->setPosition(left - (1 + CLOCK_GAP) * _clock->width(), middle - _clock->height() / 2);
}

void EndGameView::setHintsText(const std::string& text) { _hints->setText(text); }

void EndGameView::setResult(std::int32_t score, std::uint32_t seconds, std::uint32_t moves,
                            const std::string& movesWord) {
  _points->setText(std::to_string(score));
  _time->setText(std::to_string(seconds) + " s");
  // Must follow the new time text, since the clock's place is computed from its bounds.
  placeClock();
  _moves->setText(std::to_string(moves) + " " + movesWord);
}

void EndGameView::showDeal(const std::string& text) {
  // The field is made on the first call and reused afterwards, so dealText() is null until then.
  // An empty text creates it too.
  if (!_deal) {
    const double W = stageWidth(), H = stageHeight();
    TextStyle style{"Verdana", 24 * drawScale(), engine::WHITE, true, engine::HAlign::Center, engine::VAlign::Center};
    style.wrap = false;
    _deal = add(makeText(*this, DEAL_W * W, DEAL_H * H, "", style));
    _deal->setName("dealText");
    _deal->setPosition((1 - DEAL_W) / 2 * W, _panel->y() + _panel->height() + DEAL_GAP * H);
  }
  _deal->setText(text);
}

void EndGameView::setShareAvailable(bool available) {
  // Hiding the button does not move the home button, which keeps its place in the pair.
  _btnShare->setVisible(available);
  _btnShare->setEnabled(available);
}

}  // namespace spider::screens
