// SPDX-License-Identifier: MIT
// The rating prompt's look and its showing.
#include "social/RatingPromptPopup.h"

#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"

namespace spider::social {
namespace {

// Draws the rating prompt and manages its life on the stage. The popup lays itself out once, in
// its constructor, from the stage size, and its three buttons all end in one answer callback. The
// presenter either shows a popup at once or, while the screen is busy, keeps the texts and
// callback until resume. A button press and the key trap run the same closing step, which clears
// the presenter's state, schedules the popup's removal and only then reports the answer.
constexpr const char* FONT = "Verdana";
constexpr double PANEL_WIDTH = 0.7, PANEL_HEIGHT = 0.76;  // of the stage
constexpr double BUTTON_GAP = 0.03;                        // of the panel's width

// The answer's number is used as an index into the three slots of _buttons, so the enum's values
// must stay within 0 to 2.
int indexOf(native::RatingAnswer a) { return static_cast<int>(a); }

// The prompt's texts: white, centred both ways.
engine::TextFormat centredWhite(double size, bool bold) {
  engine::TextFormat format;
  format.font = FONT;
  format.size = size;
  format.color = engine::WHITE;
  format.bold = bold;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  return format;
}

}  // namespace

RatingPromptPopup::RatingPromptPopup(shell::ViewContext& views, const native::RatingPromptSettings& texts)
    : shell::BaseView(views) {
  setName("RatingPromptPopup");
  const double W = stageWidth(), H = stageHeight(), s = drawScale();
  engine::Engine& e = context().engine();
  auto overlay = add(std::make_unique<engine::Quad>(W, H, engine::BLACK));
  overlay->setAlpha(OVERLAY_ALPHA);

  auto panel = std::make_unique<engine::Image>(gameTexture("popup_bkg"));
  // Centres the panel: a stage of 1000 by 800 gives a panel of 700 by 608 at x 150, y 96.
  const double pw = PANEL_WIDTH * W, ph = PANEL_HEIGHT * H, px = (W - pw) / 2, py = (H - ph) / 2;
  panel->setSize(pw, ph);
  panel->setPosition(px, py);
  panel->setTouchable(false);
  add(std::move(panel));

  auto field = [&](double y, double height, const std::string& text, double size, bool bold) {
    auto f = std::make_unique<engine::TextField>(e.text(), e.graphics(), 0.9 * pw, height, text,
                                                 centredWhite(size, bold));
    f->setPixelScale(e.contentScale());
    f->setAutoScale(true);
    f->setTouchable(false);
    // The field takes 0.9 of the panel's width, leaving 0.05 on each side: 630 wide with margins
    // of 35 in a panel of 700.
    f->setPosition(px + 0.05 * pw, y);
    return add(std::move(f));
  };
  field(py + 0.05 * ph, 0.13 * ph, texts.title, 34 * s, true)->setName("ratingTitle");
  auto stars = gameImage("rating_stars");
  stars->setPosition((W - stars->width()) / 2, py + 0.2 * ph);
  stars->setTouchable(false);
  // Read before the image is moved away below; the message hangs from the real bottom of the
  // stars, whatever their height.
  const double starsBottom = stars->y() + stars->height();
  add(std::move(stars));
  field(starsBottom + 0.02 * ph, 0.26 * ph, texts.message, 24 * s, false)->setName("ratingMessage");

  auto rate = textButton("popup_btn_bkg", texts.rateLabel, RATE_BUTTON, native::RatingAnswer::Rate);
  auto later = textButton("rating_btn_secondary_bkg", texts.laterLabel, LATER_BUTTON, native::RatingAnswer::Later);
  auto never = textButton("rating_btn_secondary_bkg", texts.neverLabel, NEVER_BUTTON, native::RatingAnswer::Never);
  const double rowY = py + ph - 0.06 * ph - later->height();
  rate->setPosition((W - rate->width()) / 2, rowY - 0.04 * ph - rate->height());
  // The two lower buttons are centred as one block. With a stage of 1000, a panel of 700 and
  // buttons 200 wide, the gap is 21 and the pair 421, so "later" starts at 289.5 and "never" at
  // 510.5.
  const double pair = later->width() + never->width() + BUTTON_GAP * pw;
  later->setPosition((W - pair) / 2, rowY);
  never->setPosition(later->x() + later->width() + BUTTON_GAP * pw, rowY);
  _buttons[indexOf(native::RatingAnswer::Rate)] = add(std::move(rate));
  _buttons[indexOf(native::RatingAnswer::Later)] = add(std::move(later));
  _buttons[indexOf(native::RatingAnswer::Never)] = add(std::move(never));
}

std::unique_ptr<engine::Button> RatingPromptPopup::textButton(const std::string& background,
                                                              const std::string& label, const char* name,
                                                              native::RatingAnswer which) {
  auto button = simpleButton(background);
  button->setName(name);
  engine::Engine& e = context().engine();
  if (engine::TextField* field = button->setText(e.text(), e.graphics(), label, centredWhite(26, true))) {
    field->setPixelScale(e.contentScale() * drawScale());
    // One line, shrunk to fit: long labels ("Não perguntar de novo") stay readable.
    field->setWordWrap(false);
    field->setAutoScale(true);
  }
  button->setOnTriggered([this, which] { answer(which); });
  return button;
}

engine::Button* RatingPromptPopup::button(native::RatingAnswer a) const { return _buttons[indexOf(a)]; }

void RatingPromptPopup::answer(native::RatingAnswer a) {
  // Once: the presenter takes the popup away from inside this call.
  auto fn = std::move(_onAnswer);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; a
  // second press then finds nothing to call.
  _onAnswer = nullptr;
  if (fn) fn(a);
}

void RatingPromptPresenter::resume() {
  if (!_waitingAnswer || (_busy && _busy())) return;
  auto answer = std::move(_waitingAnswer);
  // Cleared by hand after the move, since isWaiting reads it and must answer false from here on.
  _waitingAnswer = nullptr;
  show(_waitingTexts, std::move(answer));
}

void RatingPromptPresenter::show(const native::RatingPromptSettings& texts,
                                 std::function<void(native::RatingAnswer)> answer) {
  if (_busy && _busy()) {
    // There is one waiting place: a further request made while busy replaces the texts and the
    // callback kept here.
    _waitingTexts = texts;
    _waitingAnswer = std::move(answer);
    return;
  }
  // A prompt that is still up is replaced, and its callback is not called.
  close();
  engine::Engine& e = _views.engine();
  auto popup = std::make_unique<RatingPromptPopup>(_views, texts);
  auto done = [this, answer = std::move(answer)](native::RatingAnswer a) {
    // Taken off the stage on a later call: the button that was pressed is still running.
    engine::Engine& engine = _views.engine();
    // The pointer is cleared before the callbacks run, so isShown already answers false to them,
    // and a prompt opened from inside answer is not the one the delayed call removes.
    RatingPromptPopup* gone = _popup;
    _popup = nullptr;
    _keys.disarm();
    if (gone) {
      // The popup stays on the stage until the delayed call, so further presses are shut out
      // meanwhile.
      gone->setTouchable(false);
      engine.juggler().delayedCall(0, [&engine, gone] { engine.stage().removeChild(gone); });
    }
    if (answer) answer(a);
    if (_onClosed) _onClosed();
  };
  popup->setOnAnswer(done);
  _popup = e.stage().add(std::move(popup));
  _popup->setAlpha(0);
  e.juggler().tween(_popup, RatingPromptPopup::FADE_IN)->fadeTo(1);
  // The keys answer "later", as a dismissed dialog does.
  _keys.arm([this, done] {
    if (_popup) done(native::RatingAnswer::Later);
  });
}

void RatingPromptPresenter::close() {
  _keys.disarm();
  if (!_popup) return;
  // The fade may still be running on this popup, so its tween goes before the stage lets the popup
  // go.
  _views.engine().juggler().removeTweens(_popup);
  _views.engine().stage().removeChild(_popup);
  _popup = nullptr;
}

}  // namespace spider::social
