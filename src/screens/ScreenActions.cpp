// SPDX-License-Identifier: MIT
// Shared screen steps: navigation events, game start, ads, sharing, quitting.
#include "screens/ScreenActions.h"

#include "base/Trace.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "game/GameState.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "shell/Events.h"

namespace spider::screens {

ScreenActions::~ScreenActions() { removeNotice(); }

bool ScreenActions::popupOnScreen() const {
  return _c.navigation.isThereAPopupOnScreen() || _c.navigation.isAnimatingPopup();
}

void ScreenActions::beginNewGame(game::GameType gameType, std::optional<std::uint32_t> dealNumber) {
  // A number the player chose (restart, "play deal number…", --deal) is dealt as it is.
  std::optional<std::uint32_t> number = dealNumber;
  if (!number && !_c.gameState.nextDealNumber() && _c.preferences.winnableDealsOnly) {
    if (_c.hooks.winnableDeal) number = _c.hooks.winnableDeal(gameType);
    // Rather than make the player wait for a proof, deal an unproved one and say so.
    if (!number) showNotice(_c.getString("winnable_deal_unproved"));
  }
  if (number)
    _c.gameState.newGame(gameType, *number);
  else
    _c.gameState.newGame(gameType);
  _c.statistics.incrementGameStarted(_c.gameState);
  // Saved at once: a player who leaves before the first move finds this deal again,
  // not the game it replaced.
  _c.saveGame.saveGameState(_c.gameState);
}

void ScreenActions::matchStartAd() {
  persistence::UserPreferences& prefs = _c.preferences;
  if (!prefs.firstMatchStart) {
    showFullscreenBanner(MATCH_START);
    return;
  }
  prefs.firstMatchStart = false;
  prefs.save();
}

bool ScreenActions::gameInProgress() const {
  const game::GameState& state = _c.gameState;
  return !state.deckOfCards().empty() && state.hasEveryCardOnce() && !state.isGameFinished();
}

void ScreenActions::difficultyChosen(game::GameType gameType) {
  shell::GameEvent event(shell::GameEvent::DIFFICULTY_CHOSEN, false, static_cast<std::int32_t>(gameType));
  _c.engine.bus().dispatchEvent(event);
}

void ScreenActions::showFullscreenBanner(const std::string& placement) {
  if (_c.hooks.showFullscreenBanner) return _c.hooks.showFullscreenBanner(placement);
  trace("screens: no ad controller for the \"" + placement + "\" full-screen ad");
}

double ScreenActions::bannerOffsetX() const {
  constexpr double BANNER_WIDTH = 320, BASE_DPI = 160, RIGHT_MARGIN = 20, TABLET_MARGIN = 5;
  if (!_c.isPhone) return TABLET_MARGIN;
  double x = _c.views.currentStageWidth() - BANNER_WIDTH * _c.dpi / BASE_DPI - RIGHT_MARGIN * _c.views.drawScale() +
             TABLET_MARGIN;
  return x < 0 ? 0 : x;
}

void ScreenActions::placeBanner() {
  if (_c.hooks.setAdPosition) _c.hooks.setAdPosition(bannerOffsetX(), 0, "bottomLeft");
}

std::string ScreenActions::inviteLink() const {
  if (_c.shareSite.empty()) return "";
  std::string site = _c.shareSite;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/site/share/" + INVITE_ALIAS;
}

void ScreenActions::share(const std::string& subject, const std::string& message) {
  if (!_c.share || !_c.share->isSupported()) {
    trace("screens: no sharing service; nothing shared");
    return;
  }
  auto alive = std::weak_ptr<int>(_life);
  _c.share->genericShare(subject, message, "", [this, alive](const native::ShareResult& result) {
    if (alive.expired()) return;
    std::string what;
    switch (result.outcome) {
      case native::ShareOutcome::Sent: what = "shared"; break;
      case native::ShareOutcome::Canceled: what = "share canceled"; break;
      case native::ShareOutcome::Copied: what = result.detail.empty() ? "copied to the clipboard" : result.detail; break;
      case native::ShareOutcome::Failed: what = "could not share" + (result.detail.empty() ? "" : ": " + result.detail); break;
    }
    trace("screens: share: " + what);
    showNotice(what);
  });
}

void ScreenActions::removeNotice() {
  if (_noticeTimer) _c.engine.juggler().remove(_noticeTimer);
  _noticeTimer = 0;
  if (_notice) {
    _c.engine.juggler().removeTweens(_notice);
    _notice->removeFromParent();
  }
  _notice = nullptr;
}

void ScreenActions::showNotice(const std::string& text) {
  removeNotice();
  engine::Engine& e = _c.engine;
  double W = e.stage().stageWidth(), H = e.stage().stageHeight(), s = _c.views.drawScale();
  engine::TextFormat format;
  format.font = "Verdana";
  format.size = 24 * s;
  format.color = engine::WHITE;
  format.bold = true;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  double w = 0.7 * W, h = 0.09 * H;
  auto box = std::make_unique<engine::Sprite>();
  box->setName("shareNotice");
  box->setTouchable(false);
  auto back = box->add(std::make_unique<engine::Quad>(w, h, engine::BLACK));
  back->setAlpha(0.75);
  auto field = std::make_unique<engine::TextField>(e.text(), e.graphics(), 0.96 * w, h, text, format);
  field->setPixelScale(e.contentScale());
  field->setAutoScale(true);
  field->setName("shareNoticeText");
  field->setX(0.02 * w);
  box->add(std::move(field));
  box->setPosition((W - w) / 2, 0.45 * H);
  _notice = e.stage().add(std::move(box));
  _noticeTimer = e.juggler().delayedCall(NOTICE_SECONDS, [this] {
    _noticeTimer = 0;
    if (!_notice) return;
    engine::Sprite* gone = _notice;
    _c.engine.juggler().tween(gone, NOTICE_FADE)->fadeTo(0).onComplete([this, gone] {
      if (_notice == gone) _notice = nullptr;
      gone->removeFromParent();
    });
  });
}

void ScreenActions::quitApp() {
  if (gameInProgress()) _c.saveGame.saveGameState(_c.gameState);
  _c.preferences.save();
  trace("main menu: back key with nothing open; leaving the app");
  _c.engine.requestQuit();
}

}  // namespace spider::screens
