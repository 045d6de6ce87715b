// SPDX-License-Identifier: MIT
// The four yes/no questions: resume or new game, clear statistics, new game of a
// difficulty, leave the game. Each is the standard question layout with its texts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Button.h"
#include "game/Card.h"
#include "shell/BasePopupView.h"

namespace spider::screens {

// The texts of one question, already looked up.
struct QuestionTexts {
  std::string title, message, affirmative, cancel;
};

class QuestionPopupView : public shell::BasePopupView {
 public:
  // The two buttons get the given names (for the automation and tests).
  QuestionPopupView(shell::ViewContext& context, const QuestionTexts& texts, const std::string& affirmativeName,
                    const std::string& cancelName);
};

class PopupLoadOrNewGameView : public QuestionPopupView {
 public:
  PopupLoadOrNewGameView(shell::ViewContext& context, const QuestionTexts& texts)
      : QuestionPopupView(context, texts, "btnContinue", "btnNewGame") {}
  engine::Button* btnContinue() const { return affirmativeButton(); }
  engine::Button* btnNewGame() const { return cancelButton(); }
};

class PopupClearStatisticsView : public QuestionPopupView {
 public:
  PopupClearStatisticsView(shell::ViewContext& context, const QuestionTexts& texts)
      : QuestionPopupView(context, texts, "btnYes", "btnNo") {}
  engine::Button* btnYes() const { return affirmativeButton(); }
  engine::Button* btnNo() const { return cancelButton(); }
};

class PopupNewGameView : public QuestionPopupView {
 public:
  PopupNewGameView(shell::ViewContext& context, const QuestionTexts& texts, game::GameType difficultType)
      : QuestionPopupView(context, texts, "btnYes", "btnNo"), _difficultType(difficultType) {}
  engine::Button* btnYes() const { return affirmativeButton(); }
  engine::Button* btnNo() const { return cancelButton(); }
  game::GameType difficultType() const { return _difficultType; }

 private:
  game::GameType _difficultType;
};

class PopupQuitGameView : public QuestionPopupView {
 public:
  PopupQuitGameView(shell::ViewContext& context, const QuestionTexts& texts)
      : QuestionPopupView(context, texts, "btnYes", "btnNo") {}
  engine::Button* btnYes() const { return affirmativeButton(); }
  engine::Button* btnNo() const { return cancelButton(); }
};

}  // namespace spider::screens
