// SPDX-License-Identifier: MIT
// The locale manager: the documented edge cases, the request queue and bad bundles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Trace.h"
#include "locale/LocaleManager.h"
#include "locale/Utils.h"
#include "LocaleFakes.h"

namespace spider::locale {
namespace {

using testing::FakeFileReader;
using testing::FakeScheduler;

// Exercises LocaleManager on a fake scheduler and a fake file reader, so no read completes and no
// timer fires until a test asks for it. Harness ties the three together and records completions; a
// test puts bundle text in the reader, starts a language, settles the queue and then looks at
// strings, completions, read counts and captured log lines. Bundles come from the shipped assets
// where their real content matters, and otherwise from memory under a made-up folder.
const std::string SHIPPED = SPIDER_SOURCE_ASSETS;
const std::string VIRTUAL = "/virtual-app";

// The fake reader finds its entries by exact string, so this must spell the path just as the
// manager builds it.
std::string bundlePath(const std::string& dir, const std::string& lang) {
  return dir + "/locale/" + lang + "/resources.txt";
}

// Counts matches that do not overlap, as the search goes on behind the last match. part must not
// be empty, or the position would never move.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The order of the members matters: scheduler and reader are built before the manager that is
// handed them, and destroyed after it.
struct Harness {
  explicit Harness(const std::string& dir = VIRTUAL) : manager(dir, scheduler, reader) {}

  LocaleManager::Completion record() {
    // Captures this, so the Harness has to stay in place and alive for as long as a request may
    // still complete.
    return [this](const std::string& lang, const std::string& bundle, bool ok) {
      calls.emplace_back(lang, bundle, ok);
    };
  }
  // Runs reads and hand-over timers until the queue is idle.
  void settle() {
    // A round completes the reads in flight, then moves time by the hand-over delay so that the
    // next queued load can start. The limit of 100 rounds ends the loop if the manager keeps
    // queuing work, so a fault shows as a failed test and not as a hang.
    for (int i = 0; i < 100 && (reader.inFlight() > 0 || scheduler.pending() > 0); ++i) {
      reader.deliver();
      scheduler.advance(0.001);
    }
  }
  // Loads one language with the line-break flag, as start-up does.
  void start(const std::string& lang) {
    manager.initDeviceLocaleManager(lang, true, record());
    settle();
  }

  FakeScheduler scheduler;
  FakeFileReader reader;
  LocaleManager manager;
  std::vector<std::tuple<std::string, std::string, bool>> calls;
};

std::string fromText(const std::string& text, const std::string& key) {
  Harness h;
  h.reader.put(bundlePath(VIRTUAL, "en"), text);
  h.start("en");
  return h.manager.getString(key);
}

TEST(LocaleManager, DocumentedEdgeCases) {
  // The actual values are functions so that they run inside the loop below, under the label of
  // their own case and with a fresh Harness.
  const struct {
    const char* label;
    std::function<std::string()> actual;
    std::string expected;
  } cases[] = {
      {"pt-BR gives pt", [] { return Utils::chooseLanguage({"pt-BR"}); }, "pt"},
      {"fr-CA gives fr", [] { return Utils::chooseLanguage({"fr-CA"}); }, "fr"},
      {"ja-JP gives en", [] { return Utils::chooseLanguage({"ja-JP"}); }, "en"},
      {"he-IL gives en", [] { return Utils::chooseLanguage({"he-IL"}); }, "en"},
      {"blank before = never reaches the value",
       [] { return fromText("popup_clear_stats_msg =Do you really want to clean your stats?", "popup_clear_stats_msg"); },
       "Do you really want to clean your stats?"},
      {"rules_text holds real line feeds",
       [] {
         Harness h(SHIPPED);
         h.start("en");
         const std::string rules = h.manager.getString("rules_text");
         // The first count looks for two real line feeds in a row, the second for a backslash
         // followed by the letter n, which would mean an escape was left unconverted.
         return std::to_string(countOf(rules, "\n\n")) + " breaks, " + std::to_string(countOf(rules, "\\n")) + " escapes";
       },
       "2 breaks, 0 escapes"},
      {"Portuguese share.subject is the later line, filled",
       [] {
         Harness h(SHIPPED);
         h.start("pt");
         return h.manager.getString("share.subject", {"X"});
       },
       "Vamos jogar X!"},
      {"unknown key shows its name and logs one line",
       [] {
         Harness h(SHIPPED);
         h.start("en");
         // Starts after the bundle has loaded, so the loading messages stay out of the text. The
         // lookup has its own statement because its log line must exist before text() is read.
         TraceCapture capture;
         const std::string shown = h.manager.getString("abc");
         return shown + " | " + capture.text();
       },
       "!-abc-! | [LocaleManager] getString(resources, abc): No matching resource found.\n"},
      {"k = a=b defines k as a", [] { return fromText("k = a=b", "k"); }, "a"},
      {"missing file: one call with failure, lookups show keys",
       [] {
         Harness h;
         h.start("de");
         std::string out = std::to_string(h.calls.size()) + " call";
         for (const auto& [lang, bundle, ok] : h.calls) out += " " + lang + "/" + bundle + (ok ? " ok" : " failed");
         return out + ", " + h.manager.getString("yes");
       },
       "1 call de/resources failed, !-yes-!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.actual(), c.expected);
  }
}

TEST(LocaleManager, QueueHandsOverAfterOneMillisecond) {
  Harness h;
  for (const char* lang : {"en", "de", "fr"}) h.reader.put(bundlePath(VIRTUAL, lang), std::string("k=") + lang);
  TraceCapture capture;
  h.manager.initDeviceLocaleManager("en", true, h.record());
  h.manager.addBundle("de", std::nullopt, false, h.record());
  h.manager.addBundle("fr", std::nullopt, false, h.record());
  // The language changes at once, while the read of its bundle is still waiting in the reader.
  EXPECT_EQ(h.manager.getLanguage(), "en");
  EXPECT_EQ(h.reader.reads, 1u) << "one read at a time";

  h.reader.deliver();
  ASSERT_EQ(h.calls.size(), 1u);
  EXPECT_EQ(h.calls[0], std::make_tuple(std::string("en"), std::string("resources"), true));
  EXPECT_EQ(h.reader.reads, 1u) << "the next load waits for the timer";
  ASSERT_TRUE(h.scheduler.nextDelay());
  EXPECT_DOUBLE_EQ(*h.scheduler.nextDelay(), 0.001);

  // The timer set by the first completion fires here and starts the second read, which stays in
  // flight until settle delivers it.
  h.scheduler.advance(0.001);
  EXPECT_EQ(h.reader.reads, 2u);
  h.settle();
  ASSERT_EQ(h.calls.size(), 3u);
  EXPECT_EQ(std::get<0>(h.calls[1]), "de");
  EXPECT_EQ(std::get<0>(h.calls[2]), "fr");
  EXPECT_EQ(h.manager.pendingRequests(), 0u);
  EXPECT_EQ(h.manager.getString("k"), "en") << "only the current language is searched";
  EXPECT_TRUE(capture.contains("[LocaleManager] Loading resource bundle de/resources.\n"));

  // Asking again for a loaded bundle still has to call back with success, though no read takes
  // place.
  h.manager.addBundle("de", std::nullopt, false, h.record());
  h.settle();
  ASSERT_EQ(h.calls.size(), 4u);
  EXPECT_TRUE(std::get<2>(h.calls[3]));
  EXPECT_EQ(h.reader.reads, 3u) << "an available bundle is not read again";
  EXPECT_TRUE(capture.contains("[LocaleManager] loadBundle: Bundle de/resources is already available.\n"));

  // Switching needs no load, since the de bundle was kept when it arrived earlier.
  h.manager.setLanguage("de");
  EXPECT_EQ(h.manager.getString("k"), "de");
}

// One bundle that is damaged or odd: prepare sets up the reader for the given path, success is the
// flag the completion must carry, and logPart is a piece of text the log must contain.
struct BadCase {
  const char* label;
  std::function<void(FakeFileReader&, const std::string& path)> prepare;
  bool success;
  const char* logPart;
};

TEST(LocaleManager, BadBundlesCompleteOnceAndFallBack) {
  const BadCase cases[] = {
      {"missing", [](FakeFileReader&, const std::string&) {}, false, "File locale/en/resources.txt does not exist."},
      {"cannot be opened",
       [](FakeFileReader& r, const std::string& p) {
         // A path with a planned failure also counts as existing in the fake reader, so the
         // manager gets past the existence check and meets the error in the read itself.
         r.failWith(p, {FileReadResult::Status::OpenFailed, {}, "permission denied"});
       },
       false, "Could not open FileStream. Error: permission denied"},
      {"read error while arriving",
       [](FakeFileReader& r, const std::string& p) { r.failWith(p, {FileReadResult::Status::ReadFailed, {}, "I/O error"}); },
       false, "Could not read/parse FileStream. Error: I/O error"},
      {"huge", [](FakeFileReader& r, const std::string& p) { r.put(p, std::string(MAX_BUNDLE_BYTES + 10, 'y')); },
       false, "Could not read/parse FileStream. Error: "},
      {"empty", [](FakeFileReader& r, const std::string& p) { r.put(p, ""); }, false, "no key defined"},
      {"binary", [](FakeFileReader& r, const std::string& p) { r.put(p, std::string("\x7f" "ELF\x02\x01\x01\0\0", 9)); },
       false, "binary content"},
      {"only =", [](FakeFileReader& r, const std::string& p) { r.put(p, "=\n"); }, false, "no key defined"},
      {"invalid UTF-8 is repaired", [](FakeFileReader& r, const std::string& p) { r.put(p, "other=\xC3\x28\n"); },
       true, "1 invalid UTF-8 sequences replaced"},
      {"key with no value", [](FakeFileReader& r, const std::string& p) { r.put(p, "yes=\n"); }, true, "Loading"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Harness h;
    c.prepare(h.reader, bundlePath(VIRTUAL, "en"));
    // Opened before the load, because the messages looked for are written while it runs.
    TraceCapture capture;
    h.start("en");
    ASSERT_EQ(h.calls.size(), 1u);
    EXPECT_EQ(std::get<2>(h.calls[0]), c.success);
    EXPECT_TRUE(capture.contains(c.logPart)) << capture.text();
    // Holds for the successful cases too: one bundle defines another key and one gives yes an
    // empty value. hasBundle is what tells a loaded bundle from a refused one.
    EXPECT_EQ(h.manager.getString("yes"), "!-yes-!");
    EXPECT_EQ(h.manager.hasBundle("en", "resources"), c.success);
  }
}

TEST(LocaleManager, UnsafeLanguageNameIsNeverAPath) {
  Harness h;
  h.start("../../etc");
  // A refused name still ends in one completion, so a caller waiting for it is not left hanging.
  ASSERT_EQ(h.calls.size(), 1u);
  EXPECT_FALSE(std::get<2>(h.calls[0]));
  EXPECT_EQ(h.reader.reads, 0u);
}

TEST(LocaleManager, ResetDropsAReadInFlight) {
  Harness h;
  h.reader.put(bundlePath(VIRTUAL, "en"), "k=en");
  h.reader.put(bundlePath(VIRTUAL, "fr"), "k=fr");
  h.manager.initDeviceLocaleManager("en", true, h.record());
  // The first read is still in flight when this call resets the manager. settle then delivers its
  // bytes late, and they must be neither stored nor reported.
  h.manager.initDeviceLocaleManager("fr", true, h.record());
  h.settle();
  // The first request was forgotten by the reset; only the second completes.
  ASSERT_EQ(h.calls.size(), 1u);
  EXPECT_EQ(std::get<0>(h.calls[0]), "fr");
  EXPECT_FALSE(h.manager.hasBundle("en", "resources"));
  EXPECT_EQ(h.manager.getString("k"), "fr");
}

TEST(LocaleManager, CallbackThatQueuesMoreLoadsEachOnce) {
  Harness h;
  for (const char* lang : {"en", "de", "it"}) h.reader.put(bundlePath(VIRTUAL, lang), "k=v");
  // Adds requests from inside a completion, while the manager is still busy with its queue. This
  // callback does not record itself, so calls holds de and it while the reader counts three reads.
  h.manager.initDeviceLocaleManager("en", true, [&](const std::string&, const std::string&, bool) {
    h.manager.addBundle("de", std::nullopt, true, h.record());
    h.manager.addBundle("it", std::nullopt, true, h.record());
  });
  h.settle();
  EXPECT_EQ(h.reader.reads, 3u);
  ASSERT_EQ(h.calls.size(), 2u);
  EXPECT_EQ(std::get<0>(h.calls[0]), "de");
  EXPECT_EQ(std::get<0>(h.calls[1]), "it");
}

TEST(LocaleManager, ReadArrivingAfterTheManagerIsGoneIsIgnored) {
  FakeScheduler scheduler;
  FakeFileReader reader;
  reader.put(bundlePath(VIRTUAL, "en"), "k=v");
  bool called = false;
  {
    // Lives in an inner block so that it is destroyed with its read outstanding, while reader and
    // scheduler live on.
    LocaleManager manager(VIRTUAL, scheduler, reader);
    manager.initDeviceLocaleManager("en", true, [&](const std::string&, const std::string&, bool) { called = true; });
  }
  // The result of 1 proves that a read was waiting and that its callback ran after the manager was
  // gone. Moving time on by a second then shows that no timer reaches the completion either.
  EXPECT_EQ(reader.deliver(), 1u);
  scheduler.advance(1);
  EXPECT_FALSE(called);
}

TEST(LocaleManager, BuiltInBytes) {
  Harness h;
  TraceCapture capture;
  // The text is passed in directly, so the reader has no part in this test and its read count must
  // stay at zero.
  h.manager.initWebLocaleManager("it", "yes=Sì\nno=No", true, h.record());
  // Two zero bytes need the explicit length; without it the string would be empty and fail for a
  // different reason than binary content.
  h.manager.addBundle("fr", std::string("\0\0", 2), false, h.record());
  h.settle();
  ASSERT_EQ(h.calls.size(), 2u);
  EXPECT_TRUE(std::get<2>(h.calls[0]));
  EXPECT_FALSE(std::get<2>(h.calls[1]));
  EXPECT_TRUE(capture.contains("Could not read/parse Class. Error: binary content"));
  EXPECT_EQ(h.manager.getString("yes"), "Sì");
  EXPECT_EQ(h.reader.reads, 0u);
}

TEST(LocaleManager, Placeholders) {
  // An index without a parameter stays as written, so {2} survives with two values, and so does
  // {01} with its leading zero. {10} is read as the number ten, not as {1} and a 0. Inserted text
  // is not searched again, which is why a value of {1} remains visible.
  const struct {
    const char* text;
    std::vector<std::string> parameters;
    const char* expected;
  } cases[] = {
      {"Come play {0} with me", {"Spider Tarvenko"}, "Come play Spider Tarvenko with me"},
      {"{0}{0} {1}", {"a", "b"}, "aa b"},
      {"{1} stays {2}", {"a", "b"}, "b stays {2}"},
      {"no parameters {0}", {}, "no parameters {0}"},
      {"not scanned twice: {0} {1}", {"{1}", "x"}, "not scanned twice: {1} x"},
      {"odd braces { {} {x} {01} {0", {"a"}, "odd braces { {} {x} {01} {0"},
      {"ten {10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten ten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocaleManager::fillPlaceholders(c.text, c.parameters), c.expected);
  }
}

TEST(LocaleManager, EmptyValueShowsTheKeyWithoutALogLine) {
  Harness h;
  h.reader.put(bundlePath(VIRTUAL, "en"), "admob_full=\nyes=Yes");
  h.start("en");
  TraceCapture capture;
  // An empty value counts as found, so nothing is logged, but getString shows the marked key in
  // its place. getStringFromBundle returns the empty value itself.
  EXPECT_EQ(h.manager.getString("admob_full"), "!-admob_full-!");
  EXPECT_EQ(h.manager.getStringFromBundle("resources", "admob_full"), "");
  EXPECT_EQ(capture.text(), "");
  // The same empty result can also mean that nothing was found; the log line is what sets this
  // case apart from the one above.
  EXPECT_EQ(h.manager.getStringFromBundle("other", "yes"), "");
  EXPECT_TRUE(capture.contains("getString(other, yes): No matching resource found."));
}

TEST(LocaleManager, LayoutDirection) {
  for (const char* rtl : {"ar", "he"}) EXPECT_FALSE(LocaleManager::isLeftToRightLayout(rtl));
  // Codes are compared exactly: AR in capitals and iw do not match ar and he, so they count as
  // left to right.
  for (const char* ltr : {"pt", "en", "iw", "AR"}) EXPECT_TRUE(LocaleManager::isLeftToRightLayout(ltr));
}

}  // namespace
}  // namespace spider::locale
