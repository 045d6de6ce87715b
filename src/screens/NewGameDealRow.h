// SPDX-License-Identifier: MIT
// The new-game screen's way to a numbered deal: a "play deal number…" button, and under
// it the number chosen for the next game, when one is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/TextField.h"

namespace spider::shell {
class BaseView;
}

namespace spider::screens {

class NewGameDealRow : public engine::Sprite {
 public:
  static constexpr double LABEL_W = 0.8, LABEL_H = 0.06;  // of the stage
  static constexpr double GAP = 0.01;                      // of the stage height

  struct Texts {
    std::string button;  // "PLAY DEAL NUMBER…"
    std::string chosen;  // "Deal #NUMBER#: choose a difficulty"
  };

  // Centred on the stage with its top at y.
  NewGameDealRow(shell::BaseView& view, const Texts& texts, double y);

  engine::Button* btnDealNumber() const { return _button; }
  engine::TextField* chosenText() const { return _chosen; }
  // The number the next new game deals, or none (the line is then empty).
  void showChosen(std::optional<std::uint32_t> dealNumber);

 private:
  engine::Button* _button = nullptr;
  engine::TextField* _chosen = nullptr;
  std::string _template;
};

}  // namespace spider::screens
