// SPDX-License-Identifier: MIT
// The invitation popup as drawn over the stage: a dimming overlay, a nine-slice panel
// (0.7 of the stage each way in landscape, 0.9 by 0.45 in portrait), the title, a close
// button at the panel's top-right corner, and three rows (the social network, message,
// other apps) with their icons, dividers and one invisible button each. On an iPad the
// message row is dimmed but still answers.
#pragma once

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "locale/RenderedTextSprite.h"
#include "social/OverlayInput.h"
#include "social/ShareAssets.h"

namespace spider::social {

struct InvitePopupTexts {
  std::string title, facebookTitle = "Facebook", smsTitle, othersTitle;
  std::string fontName = "Arial";
};

class InviteFriendsPopup : public engine::Sprite {
 public:
  static constexpr double OVERLAY_ALPHA = 0.5;
  static constexpr double TITLE_SIZE = 45;
  static constexpr double ROW_TEXT_SIZE = 40;
  static constexpr double DIMMED_ICON_ALPHA = 0.1;
  static constexpr double DIMMED_TEXT_ALPHA = 0.25;
  static constexpr const char* NAME = "InviteFriendsPopup";
  static constexpr const char* FACEBOOK_ROW = "btnInviteFacebook";
  static constexpr const char* SMS_ROW = "btnInviteSMS";
  static constexpr const char* OTHERS_ROW = "btnInviteOthers";
  static constexpr const char* CLOSE_BUTTON = "btnInviteClose";

  enum class Row { Facebook, Sms, Others };

  // scale: the interface's draw scale. The stage's size fixes the layout.
  InviteFriendsPopup(engine::Engine& engine, ShareAssets& assets, double scale, const InvitePopupTexts& texts,
                     bool dimSmsRow);

  void setOnRow(std::function<void(Row)> onRow) { _onRow = std::move(onRow); }
  void setOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }

  // The panel's rectangle on the stage.
  const engine::Rect& panel() const { return _panel; }
  engine::Quad* overlay() const { return _overlay; }
  engine::Button* closeButton() const { return _close; }
  TapArea* row(Row r) const { return _rows[static_cast<int>(r)]; }
  engine::Image* icon(Row r) const { return _icons[static_cast<int>(r)]; }
  locale::RenderedTextSprite* label(Row r) const { return _labels[static_cast<int>(r)]; }
  locale::RenderedTextSprite* title() const { return _title; }

 private:
  std::unique_ptr<locale::RenderedTextSprite> text(const std::string& content, const std::string& font, double size,
                                                   double width, double height, const char* align);

  engine::Engine& _engine;
  engine::Rect _panel;
  engine::Quad* _overlay = nullptr;
  engine::Button* _close = nullptr;
  locale::RenderedTextSprite* _title = nullptr;
  TapArea* _rows[3] = {nullptr, nullptr, nullptr};
  engine::Image* _icons[3] = {nullptr, nullptr, nullptr};
  locale::RenderedTextSprite* _labels[3] = {nullptr, nullptr, nullptr};
  std::function<void(Row)> _onRow;
  std::function<void()> _onClose;
};

}  // namespace spider::social
