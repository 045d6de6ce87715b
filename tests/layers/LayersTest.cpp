// SPDX-License-Identifier: MIT
// src/ includes and links only downwards and never in a circle; and the check itself
// finds each kind of fault in a small tree made for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "LayerCheck.h"

namespace spider::layers {
namespace {
namespace fs = std::filesystem;

// Turns the include lines of src/ and the link graph written by the build into lists of uses,
// hands them to check and expects no messages back. An empty list would pass just as quietly, so
// both tests first assert that something was read. The later tests write small trees and a graph
// with known faults to the temp folder and compare the messages, which shows that check does speak
// up when it should.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layers, SourcesIncludeOnlyDownwards) {
  std::vector<std::string> circles;
  const std::vector<Use> uses = includeUses(SPIDER_SOURCE_DIR, circles);
  ASSERT_GT(uses.size(), 500u) << "the include lines of src/ were read";
  EXPECT_TRUE(circles.empty()) << joined(circles);
  const std::vector<std::string> problems = check(uses);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(Layers, LibrariesLinkOnlyDownwards) {
  const std::vector<Use> uses = linkUses(SPIDER_LINK_GRAPH);
  ASSERT_FALSE(uses.empty()) << "the build wrote " << SPIDER_LINK_GRAPH;
  // A graph that is not empty could still lack the program's own links, so one known link must be
  // in it before a quiet check counts.
  bool appLinksTable = false;
  for (const Use& use : uses) appLinksTable = appLinksTable || (use.from == "app" && use.to == "table");
  EXPECT_TRUE(appLinksTable) << "the graph holds the program's links";
  const std::vector<std::string> problems = check(uses);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(Layers, EveryFolderOfSrcHasALayer) {
  for (const auto& entry : fs::directory_iterator(SPIDER_SOURCE_DIR)) {
    // Looks at the folders directly under src/, so a new one without a layer gives -1 and fails
    // here even before anything includes it.
    if (!entry.is_directory()) continue;
    EXPECT_GE(layerOf(entry.path().filename().string()), 0) << entry.path();
  }
}

// Each case is a tiny src/ tree: its files and the message the check must give (empty:
// none).
TEST(Layers, TheCheckFindsEachKindOfFault) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
  };
  const Case cases[] = {
      {"downwards and within the folder",
       {{"table/A.cpp", "#include \"shell/B.h\"\n#include \"A.h\"\n"}, {"table/A.h", ""}, {"shell/B.h", ""}},
       ""},
      {"upwards",
       {{"shell/Wiring.cpp", "// wires\n  #  include \"table/GameTableView.h\"\n"}},
       "shell/Wiring.cpp:2: shell uses table, a layer above it"},
      {"a circle within a layer",
       {{"table/A.cpp", "#include \"screens/B.h\"\n"}, {"screens/B.cpp", "#include \"table/C.h\"\n"}},
       "folders use each other in a circle: screens -> table -> screens (screens/B.cpp:1, table/A.cpp:1)"},
      {"a folder of no layer", {{"misc/A.cpp", "#include \"game/B.h\"\n"}}, "misc/A.cpp:1: misc has no layer"},
      {"the backend outside the program",
       {{"shell/A.cpp", "#include \"platform/HeadlessBackend.h\"\n"}},
       "shell/A.cpp:1: only app uses platform"},
      {"SDL outside platform", {{"engine/A.cpp", "#include <SDL.h>\n"}}, "engine/A.cpp:1: only src/platform includes SDL"},
      {"files that include each other",
       {{"game/A.h", "#include \"game/B.h\"\n"}, {"game/B.h", "#include \"A.h\"\n"}},
       "files include each other: game/A.h -> game/B.h -> game/A.h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The process id keeps parallel runs apart, but all cases share this path. Clearing it first
    // matters after a failed ASSERT_EQ below, which leaves the test before the cleanup at the end
    // of the loop.
    const fs::path root = fs::path(::testing::TempDir()) / ("spider-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const auto& [name, text] : c.files) {
      fs::create_directories((root / name).parent_path());
      std::ofstream(root / name) << text;
    }
    std::vector<std::string> problems;
    const std::vector<Use> uses = includeUses(root, problems);
    // Circles between files are already in problems, so the count of one below covers both sources
    // of messages.
    for (const std::string& p : check(uses)) problems.push_back(p);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << joined(problems);
    } else {
      ASSERT_EQ(problems.size(), 1u) << joined(problems);
      // rfind with position 0 can match at the start alone, so a message may carry on after the
      // expected text.
      EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
    fs::remove_all(root);
  }
}

TEST(Layers, LinkGraphFaultsAreNamedByLibrary) {
  const fs::path graph = fs::path(::testing::TempDir()) / ("spider-link-graph-" + std::to_string(::getpid()) + ".txt");
  // table and shell use each other here, but they lie in different layers, so the upward link is
  // reported and no circle is.
  std::ofstream(graph) << "table shell\nshell table\napp table\n";
  const std::vector<std::string> problems = check(linkUses(graph));
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_EQ(problems[0], "the shell library links table: shell uses table, a layer above it");
  fs::remove(graph);
}

}  // namespace
}  // namespace spider::layers
