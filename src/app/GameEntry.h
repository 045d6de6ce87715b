// SPDX-License-Identifier: MIT
// Where the program hands over to the game (runGame, in RunGame.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/Automation.h"
#include "engine/Engine.h"

namespace spider::app {

struct AppContext {
  engine::Engine& engine;
  // The script runner when --script was given (the game registers its commands on it
  // before calling run), else null.
  engine::Automation* automation;
  // The asset root (the directory holding "textures" and "sounds").
  std::string assetRoot;
  // Runs the program to its end: the window loop, or the script to its last line.
  // Returns the exit code (1 after a failed script command).
  std::function<int()> run;
  // The start-up picture being made since before the window opened, or null.
  std::shared_ptr<class SplashPicture> splash;
};

// Builds the game on the engine, then returns context.run().
int runGame(const AppOptions& options, AppContext& context);

}  // namespace spider::app
