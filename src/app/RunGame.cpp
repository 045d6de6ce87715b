// SPDX-License-Identifier: MIT
// The program's hand-over to the game: builds Main over the engine, adds the `screen`
// automation command and runs to the end.
#include <chrono>
#include <memory>

#include "app/GameEntry.h"
#include "ads/AdsAutomation.h"
#include "ads/SmartAdController.h"
#include "app/Main.h"
#include "base/Trace.h"
#include "native/NativeServices.h"
#include "shell/DeviceInfo.h"
#include "table/GameTableMediator.h"
#include "table/HintController.h"
#include "table/WinnableDealPool.h"
#include "table/TableAutomation.h"

namespace spider::app {

// Main is built first, then the script commands are registered, and only then does the game start
// and the loop run. The commands reach into Main, so it has to exist before them and last until
// the run ends.
int runGame(const AppOptions& options, AppContext& context) {
  engine::Engine& engine = context.engine;

  native::DesktopEnvironment environment;
  // A zero delay puts the task on the juggler instead of running it inside the caller. The stopped
  // variant below goes through the engine's main-thread queue instead.
  environment.post = [&engine](native::Task task) { engine.juggler().delayedCall(0, std::move(task)); };
  environment.postWhileStopped = [&engine](native::Task task) { engine.postToMainThread(std::move(task)); };
  // The services count in milliseconds and the engine in seconds, so 250 ms becomes a delay of
  // 0.25 here, and the clock below is multiplied by 1000 to match.
  environment.later = [&engine](double ms, native::Task task) { engine.juggler().delayedCall(ms / 1000, std::move(task)); };
  environment.nowMs = [&engine] { return engine.time() * 1000; };
  environment.wallClockDays = [] {
    using namespace std::chrono;
    // Days since the clock's epoch with the fraction kept: 129600 seconds give 1.5.
    return duration<double>(system_clock::now().time_since_epoch()).count() / 86400;
  };
  // A window opens web addresses in the desktop's browser and shares through the desktop
  // clipboard; headless runs (tests, automation) have neither, so shares report failure.
  if (!options.headless) {
    environment.browser = native::DesktopUrlOpener::launchSystemBrowser;
    // The result tells the caller whether the text reached the clipboard; the reason for a failure
    // goes only to the trace.
    environment.clipboard = [&engine](const std::string& text) {
      std::string error;
      if (engine.backend().setClipboardText(text, error)) return true;
      trace("clipboard: " + error);
      return false;
    };
  }
  environment.simulatedIOS = options.device == "iphone" || options.device == "ipad";
  {
    shell::DeviceInfo device(shell::simulatedDevice(options.device, options.width, options.height, options.dpi));
    // This throwaway device is built from the same four options that Main uses for its own, so the
    // services and the game agree on what is simulated.
    environment.simulatedPhone = device.deviceType() == shell::DeviceInfo::ANDROID_PHONE || device.isIphone();
  }
  environment.dataDir = options.dataDir;

  MainOptions mainOptions;
  mainOptions.assetRoot = context.assetRoot;
  mainOptions.dataDir = options.dataDir;
  // An empty option leaves the language unset, so that Main works it out from the process
  // environment instead of taking "" as an override.
  if (!options.lang.empty()) mainOptions.language = options.lang;
  mainOptions.settingsFile = options.settingsFile;
  mainOptions.device = options.device;
  mainOptions.width = options.width;
  mainOptions.height = options.height;
  mainOptions.dpi = options.dpi;
  if (options.seed) mainOptions.seed = *options.seed;
  mainOptions.deal = options.deal;
  // The picture is handed on, which leaves context.splash null.
  mainOptions.splash = std::move(context.splash);

  auto game = std::make_unique<Main>(engine, mainOptions, native::makeDesktopServices(environment));
  if (context.automation) {
    // The commands below capture this bare pointer, which does not keep the game alive: they may
    // run only until game.reset().
    Main* main = game.get();
    // The returned string is the error message, and an empty one means success; the JSON itself
    // goes to ctx.out.
    context.automation->add("screen", "screen", [main](engine::CommandContext& ctx) -> std::string {
      if (!ctx.args.empty()) return "screen takes no arguments";
      ctx.out << main->screenJson() << "\n";
      return "";
    });
    ads::registerAdsCommand(*context.automation, [main]() -> const ads::SmartAdController* {
      // Main makes its container only in the wiring step, some frames after start(). The lookup is
      // therefore repeated at each call, and gives null until then.
      return main->container() ? main->container()->find<ads::SmartAdController>() : nullptr;
    });
    table::WinnableDealPool::registerCommand(*context.automation, [main]() -> table::WinnableDealPool* {
      return main->container() ? main->container()->find<table::WinnableDealPool>() : nullptr;
    });
    table::HintController::registerCommand(*context.automation, [main]() -> table::HintController* {
      return main->container() ? main->container()->find<table::HintController>() : nullptr;
    });
    // The play screen's commands (tapcard, tapcolumn, tapstock, dragcard, state).
    table::TableAutomation::registerCommands(
        *context.automation,
        [main]() -> table::GameTableView* {
          // Both the container and the mediator may still be absent, and each gives a null view.
          auto* mediator = main->container() ? main->container()->find<table::GameTableMediator>() : nullptr;
          return mediator ? mediator->view() : nullptr;
        },
        main->gameState());
  }
  // This runs only the first part of the start-up; the steps that wait for later frames happen
  // inside context.run().
  game->start();
  int code = context.run();
  // Main's destructor takes its views off the engine's stage, so it has to run while the caller's
  // engine still exists.
  game.reset();
  return code;
}

}  // namespace spider::app
