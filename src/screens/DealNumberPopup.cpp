// SPDX-License-Identifier: MIT
// The deal number popup: its layout and its answers.
#include "screens/DealNumberPopup.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "game/GameState.h"
#include "screens/ScreenText.h"
#include "shell/Events.h"

namespace spider::screens {

// Lays out the deal number popup and links its keys to the entry that checks them. On-screen keys
// and the keyboard both end in press(), erase() or play(), which work on the entry first and then
// show its text or a message in the view. A popup laid out again therefore takes its number from
// the mediator's entry, but its message from the view it replaces. A number accepted by play()
// goes to the game state, and an event then announces it.
PopupDealNumberView::PopupDealNumberView(shell::ViewContext& context, const DealNumberTexts& texts)
    : BasePopupView(context) {
  const double W = stageWidth(), H = stageHeight(), s = drawScale();
  engine::Sprite* box = popupContainer();
  auto* background = box->add(std::make_unique<engine::Image>(gameTexture("popup_bkg")));
  background->setName("popup_bkg");
  const double pw = WIDTH * W, ph = HEIGHT * H;
  background->setSize(pw, ph);

  TextStyle titleStyle{"Verdana", 35 * s, engine::WHITE, true, engine::HAlign::Center, engine::VAlign::Center};
  auto* title = box->add(makeText(*this, pw, TITLE_H * ph, texts.title, titleStyle));
  title->setName("titleText");
  title->setY(TITLE_Y * ph);

  auto* field = box->add(gameImage("desk_field_bkg"));
  field->setName("desk_field_bkg");
  field->setTouchable(false);
  // The factor is capped at 1, so a wide image shrinks to the left column and a narrow one is not
  // enlarged: a column of 300 and an image of 400 give 0.75.
  const double fieldScale = std::min(1.0, LEFT_W * pw / field->width());
  field->setScale(field->scaleX() * fieldScale);
  field->setPosition(LEFT_X * pw + (LEFT_W * pw - field->width()) / 2, FIELD_Y * ph);
  TextStyle numberStyle{"Arial", 36 * s, engine::WHITE, true, engine::HAlign::Center, engine::VAlign::Center};
  numberStyle.wrap = false;
  _number = box->add(makeText(*this, field->width() * 0.92, field->height(), "", numberStyle));
  _number->setName("dealNumberField");
  // The text box is 92% of the field's width, which leaves 4% free on either side.
  _number->setPosition(field->x() + field->width() * 0.04, field->y());

  TextStyle messageStyle{"Verdana", 22 * s, engine::WHITE, false, engine::HAlign::Center, engine::VAlign::Center};
  _message = box->add(makeText(*this, LEFT_W * pw, MESSAGE_H * ph, texts.message, messageStyle));
  _message->setName("dealNumberMessage");
  _message->setPosition(LEFT_X * pw, MESSAGE_Y * ph);

  auto placeWide = [&](std::unique_ptr<engine::Button> b, const char* name, double y) {
    b->setName(name);
    // Scaling comes before positioning, because the centring below reads the width the button has
    // afterwards.
    const double fit = std::min(1.0, LEFT_W * pw / b->width());
    b->setScale(b->scaleX() * fit);
    b->setPosition(LEFT_X * pw + (LEFT_W * pw - b->width()) / 2, y * ph);
    return box->add(std::move(b));
  };
  _btnPlay = placeWide(captionButton(*this, BUTTON_BACKGROUND, texts.play, 30), "btnPlayDeal", PLAY_Y);
  _btnCancel = placeWide(captionButton(*this, PLAIN_BUTTON_BACKGROUND, texts.cancel, 30), "btnCancel", CANCEL_Y);

  // 1 2 3 / 4 5 6 / 7 8 9 / erase 0, in cells of a quarter of the keypad's height.
  const double cellW = KEYPAD_W * pw / 3, cellH = KEYPAD_H * ph / 4;
  auto placeKey = [&](std::unique_ptr<engine::Button> b, int column, int row) {
    // The tightest of the three limits sets one scale for both directions, so the key keeps its
    // shape and some room stays between neighbours.
    const double fit = std::min({1.0, 0.92 * cellW / b->width(), 0.9 * cellH / b->height()});
    b->setScale(b->scaleX() * fit);
    b->setPosition(KEYPAD_X * pw + column * cellW + (cellW - b->width()) / 2,
                   KEYPAD_Y * ph + row * cellH + (cellH - b->height()) / 2);
    return box->add(std::move(b));
  };
  for (int digit = 0; digit <= 9; ++digit) {
    auto key = captionButton(*this, "desk_key_bkg", std::to_string(digit), 34);
    key->setName("btnKey" + std::to_string(digit));
    // Cells count from the top left, row by row. Digit 5 gives place 4, so column 1, row 1; 0
    // gives place 10, so column 1, row 3, below the 8. Place 9 stays empty.
    const int place = digit == 0 ? 10 : digit - 1;
    _keys[static_cast<std::size_t>(digit)] = placeKey(std::move(key), place % 3, place / 3);
  }
  auto erase = pictureButton(*this, "desk_key_bkg", "desk_key_erase");
  erase->setName("btnKeyErase");
  // Column 2 of the last row is the cell to the right of the 0.
  _btnErase = placeKey(std::move(erase), 2, 3);

  box->setPosition((W - pw) / 2, (H - ph) / 2);
}

void PopupDealNumberView::keepStateOf(const shell::BaseView& before) {
  // The line under the number says what was wrong with the last key, if anything.
  if (const auto* old = dynamic_cast<const PopupDealNumberView*>(&before)) {
    // Text and problem flag travel together, so a refusal keeps its colour in the new layout.
    showMessage(old->_message->text(), old->_problemShown);
  }
}

void PopupDealNumberView::showNumber(const std::string& digits) { _number->setText(digits); }

void PopupDealNumberView::showMessage(const std::string& text, bool problem) {
  _problemShown = problem;
  _message->setColor(problem ? PROBLEM_COLOR : engine::WHITE);
  _message->setText(text);
}

void PopupDealNumberMediator::onViewAdded(PopupDealNumberView& view) {
  trace("deal number popup mediator: view added");
  // Laid out again for a new window size, the popup keeps the number typed so far.
  if (_c.views.isRelayingOut())
    view.showNumber(_entry.text());
  else
    _entry.clear();
  // The digit is captured by value, so each key's handler keeps its own.
  for (int digit = 0; digit <= 9; ++digit)
    mapButton(view.key(digit), [this, digit] { press(static_cast<char>('0' + digit)); }, &view);
  mapButton(view.btnErase(), [this] { erase(); }, &view);
  mapButton(view.btnPlay(), [this] { play(); }, &view);
  PopupDealNumberView* v = &view;
  mapButton(view.btnCancel(), [this, v] { _c.navigator.closePopup(v); }, &view);
  // The screen under the popup answers the back key (it closes the popup).
  mapListener(
      &_c.engine.stage(), engine::events::KEY_DOWN,
      [this](engine::Event& e) { onKey(static_cast<engine::KeyboardEvent&>(e).press()); }, &view);
}

void PopupDealNumberMediator::onKey(const engine::KeyPress& key) {
  // Digits held with Ctrl are left alone, and a key that arrives without a view changes nothing.
  if (!view() || key.ctrl) return;
  // Letters go through as well: the entry refuses them, and the player sees why.
  if (key.key == engine::Key::Character) return press(key.character);
  if (key.key == engine::Key::Backspace) return erase();
  if (key.key == engine::Key::Enter) return play();
}

void PopupDealNumberMediator::press(char c) {
  PopupDealNumberView* v = view();
  if (!v) return;
  switch (_entry.type(c)) {
    case DealNumberEntry::Problem::None: v->showMessage(_texts.message, false); break;
    case DealNumberEntry::Problem::NotADigit: v->showMessage(_texts.digitsOnly, true); break;
    // type() returns no Empty, so TooLarge is what arrives here.
    default: v->showMessage(_texts.tooLarge, true); break;
  }
  v->showNumber(_entry.text());
}

void PopupDealNumberMediator::erase() {
  PopupDealNumberView* v = view();
  if (!v) return;
  _entry.erase();
  v->showNumber(_entry.text());
  // Erasing also replaces an earlier refusal with the hint, even if there was no digit to take
  // back.
  v->showMessage(_texts.message, false);
}

void PopupDealNumberMediator::play() {
  PopupDealNumberView* v = view();
  if (!v) return;
  DealNumberEntry::Problem problem = DealNumberEntry::Problem::None;
  const auto number = _entry.number(problem);
  // An empty field leaves the popup open and the game state untouched.
  if (!number) return v->showMessage(_texts.empty, true);
  trace("deal number popup mediator: the next new game deals number " + std::to_string(*number));
  // The number is stored before the event goes out, so a listener that reads the game state finds
  // it there.
  _c.gameState.setNextDealNumber(*number);
  _c.navigator.closePopup(v);
  _c.engine.bus().dispatch(shell::GameEvent::DEAL_NUMBER_CHOSEN);
}

}  // namespace spider::screens
