// SPDX-License-Identifier: MIT
// Answers the won-game screen: the result, the "match_end" ad a second later, play
// again, share, home and the back key.
#pragma once

#include "screens/EndGameView.h"
#include "screens/ScreenMediator.h"

namespace spider::screens {

class EndGameMediator : public ScreenMediator<EndGameView> {
 public:
  static constexpr double AD_DELAY = 1.0;
  static constexpr const char* WIN_SOUND = "Win";
  static constexpr const char* APP_ALIAS = "DARUVIVURARAREZ";
  static constexpr const char* APP_NAME = "DARUVIVUR_ARAREZ_ANDROID_PHONE";

  using ScreenMediator::ScreenMediator;
  ~EndGameMediator() override;

  // share_body with the score, time and moves filled in; #URL# is left for the sharer.
  std::string shareText() const;

 private:
  void onViewAdded(EndGameView& view) override;
  void onViewRemoved(EndGameView& view) override;
  void playAgain();
  void share();
  void cancelAd();

  engine::AnimationId _adTimer = 0;
};

}  // namespace spider::screens
