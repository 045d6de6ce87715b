// SPDX-License-Identifier: MIT
// The solver's rows of the preferences menu.
#include "screens/SolverSwitches.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/TextField.h"
#include "screens/MenuPreferencesView.h"
#include "screens/ScreenContext.h"
#include "screens/ScreenText.h"

namespace spider::screens {

// Draws one legend, button and marker for each entry of a row table and keeps them in step with
// the stored preferences. Each entry holds a pointer to a preference member, so building, showing
// and toggling share the same code and index. _buttons and _markers run parallel to _rows and are
// plain pointers to objects handed to the menu container. The constructor gives every button the
// off caption, so show() has to run before the rows reflect real values. toggle() changes the
// preference, saves it and goes through show() again.
std::vector<SolverSwitches::Row> SolverSwitches::rows(const ScreenContext& c) {
  return {{"btnWinnableMark", c.getString("pref_winnable_mark"), &persistence::UserPreferences::showWinnable},
          {"btnWinnableDeals", c.getString("pref_winnable_deals"), &persistence::UserPreferences::winnableDealsOnly}};
}

SolverSwitches::SolverSwitches(MenuPreferencesView& view, std::vector<Row> rows, std::string on, std::string off)
    : _rows(std::move(rows)), _on(std::move(on)), _off(std::move(off)) {
  engine::Sprite* box = view.menuContainer();
  const double cw = view.menuBackground()->width(), ch = view.menuBackground()->height();
  engine::Engine& e = view.context().engine();
  engine::TextFormat caption;
  caption.font = "Arial";
  caption.size = 24;
  caption.color = engine::WHITE;
  caption.bold = true;
  caption.hAlign = engine::HAlign::Center;
  caption.vAlign = engine::VAlign::Center;
  const TextStyle legendStyle{"Verdana", LEGEND_SIZE * view.drawScale(), engine::WHITE, false, engine::HAlign::Left,
                              engine::VAlign::Center};
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    // Row 0 starts at LEGEND_X of the menu's width and row 1 another 0.46 along. The legend takes
    // 0.3 of that, which leaves 0.16 for the button.
    const double x = (MenuPreferencesView::LEGEND_X + static_cast<double>(i) * ROW_WIDTH) * cw;
    auto button = view.simpleButton("options_btnSpeed_bkg_on");
    // Multiplies the scale the button came with, since setting BUTTON_SCALE alone would drop it.
    button->setScale(BUTTON_SCALE * button->scaleX());
    if (engine::TextField* field = button->setText(e.text(), e.graphics(), _off, caption)) {
      // The caption shrinks with its button, so BUTTON_SCALE enters its pixel scale too.
      field->setPixelScale(e.contentScale() * view.drawScale() * BUTTON_SCALE);
      field->setAutoScale(true);
    }
    button->setName(_rows[i].name);
    const double bh = button->height();
    // Centres the button on the band's line. The legend gets the same y and height, so its
    // vertically centred text lines up.
    const double y = BAND_Y * ch - bh / 2;
    auto* legend = box->add(makeText(view, LEGEND_WIDTH * cw, bh, _rows[i].legend, legendStyle));
    legend->setName(std::string(_rows[i].name) + "Legend");
    legend->setPosition(x, y);
    legend->setTouchable(false);
    button->setPosition(x + LEGEND_WIDTH * cw, y);
    _buttons.push_back(box->add(std::move(button)));
    auto marker = view.gameImage("options_btnSpeed_bkg_selected");
    marker->setScale(BUTTON_SCALE * marker->scaleX());
    // The marker is added after the button and lies over it, so it must let taps through.
    marker->setTouchable(false);
    marker->setName(std::string(_rows[i].name) + "Marker");
    engine::Button* b = _buttons.back();
    marker->setPosition(b->x() + (b->width() - marker->width()) / 2, b->y() + (b->height() - marker->height()) / 2);
    _markers.push_back(box->add(std::move(marker)));
  }
}

void SolverSwitches::show(const persistence::UserPreferences& prefs) {
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    const bool on = prefs.*(_rows[i].field);
    if (engine::TextField* label = _buttons[i]->textField()) label->setText(on ? _on : _off);
    _markers[i]->setVisible(on);
  }
}

void SolverSwitches::toggle(std::size_t i, persistence::UserPreferences& prefs) {
  // An index past the table changes and saves nothing.
  if (i >= _rows.size()) return;
  bool& value = prefs.*(_rows[i].field);
  value = !value;
  prefs.save();
  show(prefs);
}

}  // namespace spider::screens
