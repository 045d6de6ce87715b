// SPDX-License-Identifier: MIT
// The locale manager on the real engine clock and file reads, before the engine starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Trace.h"
#include "engine/Engine.h"
#include "locale/EngineLocaleServices.h"
#include "locale/LocaleManager.h"
#include "platform/HeadlessBackend.h"

namespace spider::locale {
namespace {

// Runs LocaleManager on the scheduler and reader of EngineLocaleServices, with a stopped engine on
// a headless backend. The test puts one good bundle and several bad ones on disk, queues the
// requests, then steps backend and engine by hand so that reads and timers can finish. Completions
// are recorded in order and compared at the end.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(EngineLocaleServices, EveryRequestCompletesOnceInOrderWhileStopped) {
  const std::filesystem::path app = std::filesystem::path(SPIDER_SHOT_DIR) / "engine-app";
  std::filesystem::remove_all(app);
  writeFile(app / "locale/en/resources.txt", "yes=Yes\n");
  writeFile(app / "locale/de/resources.txt", std::string(MAX_BUNDLE_BYTES + 1, 'x'));
  // The length is given because the literal ends in two zero bytes, which construction from a
  // plain C string would cut off.
  writeFile(app / "locale/fr/resources.txt", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  std::filesystem::create_directories(app / "locale/it/resources.txt");  // a folder, not a file

  platform::HeadlessBackend backend(320, 200, 1);
  engine::Engine engine(backend);
  engine.stop();  // start-up loads the bundle before the display runs
  EngineLocaleServices services(engine);
  LocaleManager manager(app.string(), services.scheduler, services.reader);

  std::vector<std::string> done;
  const auto record = [&](const std::string& lang, const std::string&, bool ok) {
    done.push_back(lang + (ok ? "+" : "-"));
  };
  TraceCapture capture;
  manager.initDeviceLocaleManager("en", true, record);
  // es has no folder at all, while it has a folder where the file should be; both must fail
  // without holding up the queue.
  for (const char* lang : {"de", "fr", "it", "es"}) manager.addBundle(lang, std::nullopt, true, record);
  // Sixty steps of 1/60 make one second of engine time for all five requests together.
  for (int i = 0; i < 60; ++i) {
    backend.advance(1.0 / 60);
    engine.advanceFrame(1.0 / 60);
  }
  EXPECT_EQ(done, (std::vector<std::string>{"en+", "de-", "fr-", "it-", "es-"}));
  EXPECT_EQ(manager.getString("yes"), "Yes");
  EXPECT_TRUE(capture.contains("[LocaleManager] Could not read/parse FileStream. Error: ")) << capture.text();
  EXPECT_TRUE(capture.contains("[LocaleManager] File locale/it/resources.txt does not exist."));
  EXPECT_EQ(manager.pendingRequests(), 0u);
}

}  // namespace
}  // namespace spider::locale
