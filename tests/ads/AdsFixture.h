// SPDX-License-Identifier: MIT
// An ad controller over the real facade and desktop stand-in, with a fake screen, a
// manual clock, a seeded random source and adconf.bin in a temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "../native/FakeAdScreen.h"
#include "ads/AdConfFile.h"
#include "ads/SmartAdController.h"
#include "ads/VozadUdIervice.h"
#include "ads/VozadUdi.h"
#include "native/DesktopAdService.h"
#include "persistence/SharedObjectStore.h"
#include "persistence/StoreDatabase.h"

namespace spider::ads {

// The house ad units the stand-in serves from its screen.
inline Tags house(const char* name) { return {std::string("house/") + name}; }

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr double EPOCH_MS = 1.7e12;

  AdsFixture()
      : dir(std::filesystem::temp_directory_path() /
            ("spider_ads_" + std::to_string(::getpid()) + "_" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
        service(std::make_unique<native::DesktopAdService>(queue.poster(), [] { return 0.0; })) {
    std::filesystem::create_directories(dir);
    file = std::make_unique<AdConfFile>(dir.string());
  }
  ~AdsFixture() override {
    controller.reset();
    facade.reset();
    service.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void clearStore() {
    database.removeAll(VozadUdIervice::STORE_NAME);
    database.commit(VozadUdIervice::STORE_NAME);
  }

  // A controller whose configuration service answers with `stored` (the stored one;
  // none means the fallback is used).
  SmartAdController& start(std::optional<SmartAdModel> stored, std::optional<SmartAdModel> fallback,
                           std::uint32_t seed = 7) {
    controller.reset();
    facade.reset();
    // A new start of the app: a new native service too.
    queue.run();
    service = std::make_unique<native::DesktopAdService>(queue.poster(), [this] { return now - EPOCH_MS; });
    service->setScreen(&screen);
    VozadUdi::Environment env;
    env.service = service.get();
    env.application = &application;
    env.notifyApplication = [this](bool active) { notify(active); };
    env.processorArchitecture = "arm64";
    facade = std::make_unique<VozadUdi>(env);
    if (stored) {
      persistence::SharedObjectStore store(database, VozadUdIervice::STORE_NAME);
      store.writeObject(VozadUdIervice::MODEL_KEY, *stored);
    }
    random.seed(seed);
    SmartAdController::Services s;
    s.facade = facade.get();
    s.file = file.get();
    s.application = &application;
    s.clock.nowMs = [this] { return now; };
    s.clock.startTimer = [this](double delay, std::function<void()> fire) {
      timers[++lastTimer] = {now + delay, std::move(fire)};
      return lastTimer;
    };
    s.clock.stopTimer = [this](AdClock::TimerId id) { timers.erase(id); };
    s.random = [this] { return std::uniform_real_distribution<double>(0, 1)(random); };
    s.appVersion = "1.0.0";
    s.makeService = [this](const std::string& name, const std::string& version) {
      VozadUdIervice::Services v;
      v.database = &database;
      v.post = queue.poster();
      return std::make_unique<VozadUdIervice>(v, name, version);
    };
    s.bannerSize = [] { return engine::Rect{0, 0, 320, 50}; };
    controller = std::make_unique<SmartAdController>(std::move(s), "DARUVIVUR_ARAREZ_ANDROID_PHONE", std::move(fallback),
                                                     "banner", "bottomCenter");
    queue.run();
    return *controller;
  }

  // Asks for a match ad `times` times, the player closing each one that shows.
  void showTimes(int times, const std::function<void()>& ask) {
    for (int i = 0; i < times; ++i) {
      ask();
      queue.run();
      if (screen.presenting()) screen.closeAd();
      queue.run();
    }
  }

  void notify(bool active) {
    engine::Event e(active ? engine::events::ACTIVATE : engine::events::DEACTIVATE);
    application.dispatchEvent(e);
  }
  // Moves the clock on, firing the timers that fall due.
  void advance(double ms) {
    const double until = now + ms;
    for (;;) {
      auto next = timers.end();
      for (auto it = timers.begin(); it != timers.end(); ++it)
        if (it->second.first <= until && (next == timers.end() || it->second.first < next->second.first)) next = it;
      if (next == timers.end()) break;
      now = next->second.first;
      auto fire = std::move(next->second.second);
      timers.erase(next);
      fire();
      queue.run();
    }
    now = until;
  }
  // The time the next timer falls due in, or -1.
  double nextTimerIn() const {
    double best = -1;
    for (const auto& [id, t] : timers)
      if (best < 0 || t.first - now < best) best = t.first - now;
    return best;
  }

  std::filesystem::path dir;
  native::TaskQueue queue;
  native::FakeAdScreen screen;
  std::unique_ptr<native::DesktopAdService> service;
  engine::EventDispatcher application;
  persistence::StoreDatabase database;
  std::unique_ptr<AdConfFile> file;
  std::unique_ptr<VozadUdi> facade;
  std::unique_ptr<SmartAdController> controller;
  std::mt19937 random;
  double now = EPOCH_MS;
  std::map<AdClock::TimerId, std::pair<double, std::function<void()>>> timers;
  AdClock::TimerId lastTimer = 0;
};

}  // namespace spider::ads
