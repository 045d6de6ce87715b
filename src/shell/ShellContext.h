// SPDX-License-Identifier: MIT
// What every subsystem's wiring list gets from the shell: the engine, the container its
// single instances go into, the views' context, navigation with its builders and its
// helper, and the texts. Each subsystem's own context starts with this one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "shell/Navigator.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SingletonContainer.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"

namespace spider::shell {

// A text of the bundle by key, with "{0}"... filled; never empty ("!-key-!" when missing).
using TextLookup = std::function<std::string(const std::string& key, const std::vector<std::string>& parameters)>;

struct ShellContext {
  ShellContext(engine::Engine& engine, SingletonContainer& container, ViewContext& views, SpiderScreens& screens,
               PopupManager& popups, MenuManager& menus, ScreenNavigationController& navigation,
               Navigator& navigator)
      : engine(engine),
        container(container),
        views(views),
        screens(screens),
        popups(popups),
        menus(menus),
        navigation(navigation),
        navigator(navigator) {}

  engine::Engine& engine;
  SingletonContainer& container;
  ViewContext& views;
  SpiderScreens& screens;
  PopupManager& popups;
  MenuManager& menus;
  ScreenNavigationController& navigation;
  Navigator& navigator;
  // Empty: every text shows as its key.
  TextLookup text;

  std::string getString(const std::string& key, const std::vector<std::string>& parameters = {}) const {
    if (!text) return "!-" + key + "-!";
    return text(key, parameters);
  }
};

}  // namespace spider::shell
