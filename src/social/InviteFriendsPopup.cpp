// SPDX-License-Identifier: MIT
// The invitation popup's layout.
#include "social/InviteFriendsPopup.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Scale9Image.h"

namespace spider::social {
namespace {

// The stretchable centres of the nine-slice pictures, in their own units.
const engine::Rect PANEL_CENTRE{11, 11, 35, 35};
// The 2 units at each side and the 1 above keep their size; the 20 by 1 middle stretches.
const engine::Rect DIVIDER_CENTRE{2, 1, 20, 1};
constexpr double LANDSCAPE_SIDE = 0.7;
constexpr double PORTRAIT_WIDTH = 0.9, PORTRAIT_HEIGHT = 0.45;
constexpr double TITLE_SHARE = 0.2;  // of the panel's height
constexpr double ROW_WIDTH = 0.75, ROW_HEIGHT = 0.25;

}  // namespace

// The stage's size is read once, here, so a popup built before the stage changes size keeps its
// old layout. Children are added from back to front, each row's tap area after its icon and label.
// The raw pointers kept in the members do not own what they point to.
InviteFriendsPopup::InviteFriendsPopup(engine::Engine& engine, ShareAssets& assets, double s,
                                       const InvitePopupTexts& texts, bool dimSmsRow)
    : _engine(engine) {
  setName(NAME);
  const double W = engine.stage().stageWidth(), H = engine.stage().stageHeight();
  _overlay = add(std::make_unique<engine::Quad>(W, H, engine::BLACK));
  _overlay->setAlpha(OVERLAY_ALPHA);

  // The test is strict, so a square stage gets the landscape shares.
  const bool portrait = H > W;
  // On whole units: the nine-slice pieces then meet without a seam at any scale.
  const double bw = std::round(portrait ? PORTRAIT_WIDTH * W : LANDSCAPE_SIDE * W);
  const double bh = std::round(portrait ? PORTRAIT_HEIGHT * H : LANDSCAPE_SIDE * H);
  // On a 1024 by 768 stage the panel is 717 by 538 (from 716.8 and 537.6) and lies at 154, 115,
  // its left edge rounded up from 153.5.
  _panel = {std::round((W - bw) / 2), std::round((H - bh) / 2), bw, bh};
  auto background = std::make_unique<engine::Scale9Image>(assets.getTexture(ShareAssets::BACKGROUND), PANEL_CENTRE);
  background->setSize(bw, bh);
  background->setPosition(_panel.x, _panel.y);
  background->setTouchable(false);
  add(std::move(background));

  auto title = text(texts.title, texts.fontName, TITLE_SIZE * s, bw, bh * TITLE_SHARE, "center");
  title->setPosition(_panel.x, _panel.y);
  _title = add(std::move(title));

  // The title's 0.2 and three rows of 0.25 leave 0.05 of the panel's height free at the bottom:
  // 26.9 of 538.
  const double textWidth = ROW_WIDTH * bw, rowHeight = ROW_HEIGHT * bh;
  const double firstRow = _panel.y + bh * TITLE_SHARE;
  // The icons, titles and names must stay in the order of Row, since the loop's index is cast to
  // Row for the dimming and for the callback.
  const engine::TextureRegion icons[3] = {assets.getTexture(ShareAssets::FACEBOOK_ICON),
                                          assets.getTexture(ShareAssets::SMS_ICON),
                                          assets.getTexture(ShareAssets::OTHERS_ICON)};
  const std::string* titles[3] = {&texts.facebookTitle, &texts.smsTitle, &texts.othersTitle};
  const char* names[3] = {FACEBOOK_ROW, SMS_ROW, OTHERS_ROW};
  // Every icon starts where the social network's does, so the three line up.
  const double iconX = _panel.x + (bw - (icons[0].width() * s + textWidth)) / 2;
  const engine::TextureRegion divider = assets.getTexture(ShareAssets::DIVIDER);
  // Four lines for three rows: one on the upper edge of each row and one under the last.
  for (int i = 0; i <= 3; ++i) {
    auto line = std::make_unique<engine::Scale9Image>(divider, DIVIDER_CENTRE);
    line->setSize(bw, divider.height() * s);
    line->setPosition(_panel.x, std::round(firstRow + i * rowHeight - divider.height() * s / 2));
    line->setTouchable(false);
    add(std::move(line));
  }
  for (int i = 0; i < 3; ++i) {
    const double rowY = firstRow + i * rowHeight;
    auto icon = std::make_unique<engine::Image>(icons[i]);
    icon->setScale(s);
    icon->setPosition(iconX, rowY + (rowHeight - icons[i].height() * s) / 2);
    icon->setTouchable(false);
    auto label = text(*titles[i], texts.fontName, ROW_TEXT_SIZE * s, textWidth, rowHeight, "left");
    // The label ends at the panel's right edge, which makes the gap between icon and label equal
    // to the space left of the social network's icon. In a panel 717 wide with that icon drawn 100
    // wide, the icon spans 39.625 to 139.625 and the label starts at 179.25.
    label->setPosition(_panel.right() - textWidth, rowY);
    if (i == static_cast<int>(Row::Sms) && dimSmsRow) {
      icon->setAlpha(DIMMED_ICON_ALPHA);
      label->setAlpha(DIMMED_TEXT_ALPHA);
    }
    _icons[i] = add(std::move(icon));
    _labels[i] = add(std::move(label));
    const Row which = static_cast<Row>(i);
    // _onRow is looked up at the time of the tap, so a handler set after the popup is built still
    // takes effect, and a tap without one does nothing.
    auto area = std::make_unique<TapArea>(bw, rowHeight, [this, which] {
      if (_onRow) _onRow(which);
    });
    area->setName(names[i]);
    area->setPosition(_panel.x, rowY);
    _rows[i] = add(std::move(area));
  }

  auto close = std::make_unique<engine::Button>(assets.getTexture(ShareAssets::CLOSE));
  close->setName(CLOSE_BUTTON);
  close->setScale(s);
  close->setPosition(_panel.right() - close->width(), _panel.y);
  close->setOnTriggered([this] {
    if (_onClose) _onClose();
  });
  _close = add(std::move(close));
}

// The text is centred vertically in a box of the given size, so callers place it by its box
// without measuring it. The size passed in must already include the draw scale.
std::unique_ptr<locale::RenderedTextSprite> InviteFriendsPopup::text(const std::string& content,
                                                                     const std::string& font, double size,
                                                                     double width, double height, const char* align) {
  locale::TextStyle style;
  style.fontFamily = font;
  style.fontSize = size;
  style.color = engine::BLACK;
  locale::TextRenderContext ctx{_engine.text(), _engine.graphics(), _engine.contentScale()};
  auto sprite = locale::RenderedTextSprite::fromPlainText(ctx, content, style, width, height);
  sprite->setHAlign(align);
  sprite->setVAlign("middle");
  sprite->setTouchable(false);
  return sprite;
}

}  // namespace spider::social
