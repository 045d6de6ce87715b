// SPDX-License-Identifier: MIT
// A short message to the player over whatever is shown ("text copied", "the game can no
// longer be saved"): one line on a dark band at the bottom centre of the stage, above the
// screens, that fades out after a few seconds. One at a time: a new one replaces the old.
#pragma once

#include <memory>
#include <string>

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

  engine::Engine& _engine;
  engine::Container* _band = nullptr;  // owned by the stage while shown
  std::string _text;
  engine::AnimationId _timer = 0;
};

}  // namespace spider::shell
