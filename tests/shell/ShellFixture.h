// SPDX-License-Identifier: MIT
// A headless engine with a root, the container, the view context and navigation, on the
// virtual clock: what the shell tests drive.
#pragma once

#include <memory>

#include "engine/Engine.h"
#include "native/AdPlacement.h"
#include "native/DesktopAnalytics.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "shell/BaseMenuView.h"
#include "shell/BasePopupView.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SingletonContainer.h"
#include "shell/SoundPlayer.h"
#include "shell/ViewContext.h"

namespace spider::shell::testing {

class Screen : public BaseView {
 public:
  Screen(ViewContext& c, bool banner = false) : BaseView(c) { setShouldShowAdBanner(banner); }
};
class OtherScreen : public BaseView {
 public:
  using BaseView::BaseView;
};
class Popup : public BasePopupView {
 public:
  // A fixed place, so a test can recognise a popup that stands where it belongs and is not partway
  // through a slide.
  explicit Popup(ViewContext& c) : BasePopupView(c) { popupContainer()->setY(100); }
};
class PreferencesMenu : public BaseMenuView {
 public:
  using BaseMenuView::BaseMenuView;
};
class HelpMenu : public BaseMenuView {
 public:
  using BaseMenuView::BaseMenuView;
};

// Counts music starts and stops as the engine's sound player would do them.
class CountingSound : public SoundPlayer {
 public:
  void playClick() override { ++clicks; }
  void startMusic() override {
    // Only a change from silent to playing counts: a second start while playing, or a start with
    // sound off, leaves starts as it was. Start, stop, start gives 2.
    if (!playing && enabled) ++starts, playing = true;
  }
  void stopMusic() override { playing = false; }
  bool isMusicPlaying() const override { return playing; }
  bool isSoundEnabled() const override { return enabled; }
  // Only the flag changes here. Music that is playing still reports so until stopMusic is called.
  void setSoundEnabled(bool e) override { enabled = e; }
  int clicks = 0, starts = 0;
  bool playing = false, enabled = true;
};

class ShellFixture {
 public:
  // The initialisers depend on each other in this order: the engine needs the backend and the
  // views need the engine. The members must stay declared in that order too, since that is what
  // C++ follows.
  explicit ShellFixture(int width = 960, int height = 640)
      : backend(width, height), engine(backend), views(engine, nullptr, "en") {
    // The stage owns the root; the fixture keeps a plain pointer to it.
    root = engine.stage().add(std::make_unique<engine::Sprite>());
    container = std::make_unique<SingletonContainer>(engine.bus(), engine.stage(), *root);
    ScreenNavigationController::Services s(engine, *root, ads, sessions);
    s.sessionKey = "flurry-key";
    s.sound = [this] { return &sound; };
    // Read at each call, so a test may change soundPreference after the controller has been built.
    s.isSoundEnabled = [this] { return soundPreference; };
    // The container owns the controller, so this pointer is valid only until container.reset().
    navigation = &container->hold(std::make_unique<ScreenNavigationController>(std::move(s)),
                                  "ScreenNavigationController");
  }
  ~ShellFixture() {
    // The views go first, while the controller is still there, and then the container with what it
    // holds. Both steps happen before the engine and the view context are destroyed as members.
    root->removeChildren();
    container.reset();
  }

  void advance(double seconds) { platform::runHeadless(engine, backend, seconds); }
  template <class T, class... A>
  std::unique_ptr<T> make(A&&... args) {
    return std::make_unique<T>(views, std::forward<A>(args)...);
  }
  // Builds a list of one view; the arguments after the view context are passed on to its
  // constructor.
  template <class T, class... A>
  ViewList screens(A&&... args) {
    ViewList list;
    list.push_back(make<T>(std::forward<A>(args)...));
    return list;
  }

  platform::HeadlessBackend backend;
  engine::Engine engine;
  ViewContext views;
  engine::Sprite* root;
  native::LoggingAdPlacement ads;
  native::DesktopSessionService sessions;
  CountingSound sound;
  bool soundPreference = true;
  std::unique_ptr<SingletonContainer> container;
  ScreenNavigationController* navigation;
};

}  // namespace spider::shell::testing
