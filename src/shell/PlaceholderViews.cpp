// SPDX-License-Identifier: MIT
// Placeholder screens, popups and menus.
#include "shell/PlaceholderViews.h"

#include "engine/Quad.h"
#include "engine/TextField.h"

namespace spider::shell {
namespace {

constexpr engine::Color SCREEN_COLOR = 0x1E5631;
constexpr engine::Color PANEL_COLOR = 0x2B2F33;
constexpr engine::Color BUTTON_COLOR = 0x3C8D5A;
constexpr engine::Color BUTTON_EDGE = 0xA8D5B5;

// A flat button face with a light edge, drawn once per size.
engine::TextureRegion buttonFace(engine::Engine& e, double width, double height) {
  // Stage units become pixels here: 150 x 44 at scale 1.5 gives 225 x 66 with an edge of 3. The
  // minimum of 1 keeps a tiny scale from giving an empty bitmap or no edge.
  double scale = e.contentScale();
  int w = std::max(1, int(width * scale)), h = std::max(1, int(height * scale));
  engine::Bitmap pixels(w, h);
  int edge = std::max(1, int(2 * scale));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool border = x < edge || y < edge || x >= w - edge || y >= h - edge;
      engine::Color c = border ? BUTTON_EDGE : BUTTON_COLOR;
      std::uint8_t* p = pixels.at(x, y);
      p[0] = engine::red(c), p[1] = engine::green(c), p[2] = engine::blue(c), p[3] = 255;
    }
  }
  auto texture = e.graphics().createTexture(pixels, scale, [w, h](engine::Bitmap& out) {
    out = engine::Bitmap(w, h);
    out.fill(engine::red(BUTTON_COLOR), engine::green(BUTTON_COLOR), engine::blue(BUTTON_COLOR), 255);
    return true;
  });
  // Without a texture the button still gets a face of the same size, so it can be laid out and
  // pressed.
  if (!texture) return e.graphics().placeholder(width, height, scale, "placeholder_button");
  return engine::TextureRegion::whole(texture, "placeholder_button");
}

std::unique_ptr<engine::TextField> label(engine::Engine& e, double width, double height, const std::string& text,
                                         double size, bool bold, engine::Color color) {
  engine::TextFormat format;
  format.font = "Verdana";
  format.size = size;
  format.bold = bold;
  format.color = color;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  auto field = std::make_unique<engine::TextField>(e.text(), e.graphics(), width, height, text, format);
  field->setPixelScale(e.contentScale());
  field->setTouchable(false);
  return field;
}

}  // namespace

// Stacks everything by shares of the height: title from 0.06 to 0.22, note to 0.30, buttons from
// 0.34. In an 800 x 600 area at draw scale 1 the buttons are 320 x 56 and start at y 204, then
// 274. A button with its gap takes at most 0.125 of the height, so five fit at any size.
void PlaceholderContent::build(ViewContext& context, engine::Container& into, double width, double height,
                               const std::string& title, const std::vector<PlaceholderAction>& actions,
                               std::vector<engine::Button*>& buttons) {
  engine::Engine& e = context.engine();
  double s = context.drawScale();
  auto heading = label(e, width, 0.16 * height, title, 40 * s, true, engine::WHITE);
  heading->setName("placeholderTitle");
  heading->setY(0.06 * height);
  into.add(std::move(heading));
  auto note = label(e, width, 0.08 * height, "Placeholder: this view is not built yet", 20 * s, false, 0xD8E8DC);
  note->setName("placeholderNote");
  note->setY(0.22 * height);
  into.add(std::move(note));

  double buttonW = std::min(0.5 * width, 320 * s), buttonH = std::min(0.1 * height, 56 * s);
  double gap = 0.25 * buttonH;
  double y = 0.34 * height;
  for (const PlaceholderAction& action : actions) {
    auto button = std::make_unique<engine::Button>(buttonFace(e, buttonW, buttonH));
    button->setName(action.name);
    engine::TextFormat format;
    format.font = "Verdana";
    format.size = 22 * s;
    format.bold = true;
    format.color = engine::WHITE;
    format.hAlign = engine::HAlign::Center;
    format.vAlign = engine::VAlign::Center;
    if (engine::TextField* text = button->setText(e.text(), e.graphics(), action.label, format))
      text->setPixelScale(e.contentScale());
    button->setPosition((width - buttonW) / 2, y);
    y += buttonH + gap;
    // The container owns the button; the list only borrows the pointer. Appending in the loop's
    // order keeps it matched to the actions.
    buttons.push_back(into.add(std::move(button)));
  }
}

void PlaceholderScreen::build() {
  if (_built) return;
  _built = true;
  if (!fullScreen) {
    // A row of buttons in the bottom-right corner.
    double s = drawScale(), buttonW = 150 * s, buttonH = 44 * s, x = stageWidth();
    engine::Engine& e = context().engine();
    // Runs backwards because x moves left from the stage's right edge: at width 1000 and scale 1
    // the last action sits at 842, the one before at 684. The row then reads in action order.
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
      auto button = std::make_unique<engine::Button>(buttonFace(e, buttonW, buttonH));
      button->setName(it->name);
      engine::TextFormat format;
      format.font = "Verdana";
      format.size = 18 * s;
      format.bold = true;
      format.color = engine::WHITE;
      format.hAlign = engine::HAlign::Center;
      format.vAlign = engine::VAlign::Center;
      if (engine::TextField* text = button->setText(e.text(), e.graphics(), it->label, format))
        text->setPixelScale(e.contentScale());
      x -= buttonW + 8 * s;
      button->setPosition(x, stageHeight() - buttonH - 8 * s);
      // Inserting at the front undoes the backward walk, so that button i still belongs to action
      // i.
      _buttons.insert(_buttons.begin(), add(std::move(button)));
    }
    return;
  }
  add(std::make_unique<engine::Quad>(stageWidth(), stageHeight(), SCREEN_COLOR))->setName("placeholderBackground");
  PlaceholderContent::build(context(), *this, stageWidth(), stageHeight(), className(), _actions, _buttons);
}

// Lays out inside the popup container from its own origin, then centres the container: on a 1000 x
// 600 stage a 600 x 360 panel at 200, 120. The navigation's slideUp takes that position as the
// resting place, so this must run before the popup is opened.
void PlaceholderPopup::build() {
  if (_built) return;
  _built = true;
  double w = 0.6 * stageWidth(), h = 0.6 * stageHeight();
  popupContainer()->add(std::make_unique<engine::Quad>(w, h, PANEL_COLOR))->setName("placeholderBackground");
  PlaceholderContent::build(context(), *popupContainer(), w, h, className(), _actions, _buttons);
  popupContainer()->setPosition((stageWidth() - w) / 2, (stageHeight() - h) / 2);
}

void PlaceholderMenu::build() {
  if (_built) return;
  _built = true;
  double w = menuBackground()->width(), h = menuBackground()->height();
  // Covers the menu art, which the menus bring along when they arrive.
  auto panel = std::make_unique<engine::Quad>(w, h, PANEL_COLOR);
  panel->setName("placeholderBackground");
  // Index 1 puts the panel just above the container's first child and below the others. The title
  // and buttons are added after it and end up on top.
  menuContainer()->addChildAt(std::move(panel), 1);
  PlaceholderContent::build(context(), *menuContainer(), w, h, className(), _actions, _buttons);
}

}  // namespace spider::shell
