// SPDX-License-Identifier: MIT
// A short message to the player over whatever is shown ("text copied", "the game can no
// longer be saved"): one line on a dark band near the bottom centre of the stage, above the
// screens, that fades out after a few seconds. The band moves up above the buttons it would
// cover, so that it hides none of the buttons shown. One at a time for the
// whole app: a new one replaces the old.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Juggler.h"

namespace spider::engine {
class Container;
class Engine;
class TextField;
}  // namespace spider::engine

namespace spider::shell {

class Notice {
 public:
  static constexpr const char* NAME = "notice";
  static constexpr double DEFAULT_SECONDS = 2.5;
  static constexpr double FADE_SECONDS = 0.3;
  static constexpr double FONT_SIZE = 20;      // stage units at the reference size
  static constexpr double MAX_WIDTH = 0.8;     // of the stage's width
  static constexpr double BOTTOM_MARGIN = 0.12;  // of the stage's height, under the band
  static constexpr double BAND_ALPHA = 0.8;
  static constexpr double BUTTON_GAP = 0.01;  // of the stage's height, between the band and a button
  // How often a shown band looks again for the buttons under it (a new screen, a resize).
  static constexpr double FOLLOW_SECONDS = 0.1;

  // Where a band of the given size goes on a stage of the given size: centred, BOTTOM_MARGIN
  // up from the bottom, or else just above the buttons (stage bounds) it would cross, as
  // low as it crosses none; at the lowest place when no place is free of them.
  static engine::Rect placeBand(double bandWidth, double bandHeight, double stageWidth, double stageHeight,
                                const std::vector<engine::Rect>& buttons);
  // The stage bounds of every button a player could press now: engine and composite
  // buttons and objects named "btn...", visible and touchable all the way up.
  static std::vector<engine::Rect> touchableButtons(engine::Container& stage);

  explicit Notice(engine::Engine& engine);
  ~Notice();
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

  // Shows the (already localised) text for `seconds`, then fades it out.
  void show(const std::string& text, double seconds = DEFAULT_SECONDS);
  // Takes it away at once.
  void hide();
  bool isShown() const { return _band != nullptr; }
  // The text shown, or empty.
  const std::string& text() const { return _text; }

 private:
  void fadeOut();
  // Moves the band to where it covers no button of what is shown now.
  void place();

  engine::Engine& _engine;
  engine::Container* _band = nullptr;  // owned by the stage while shown
  std::string _text;
  engine::AnimationId _timer = 0;
  engine::AnimationId _follow = 0;
  // The dark band's size (the text's box may reach past it).
  double _bandWidth = 0, _bandHeight = 0;
};

}  // namespace spider::shell
