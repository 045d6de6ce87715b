// SPDX-License-Identifier: MIT
// Include and link uses of the folders of src/, checked against the layer table.
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace spider::layers {
namespace fs = std::filesystem;

namespace {

// Bottom first. A folder may use its own files and those of any lower layer; folders of
// one layer may use each other, but never in a circle.
const std::vector<std::vector<std::string>> LAYERS = {
    {"base"},
    {"game", "persistence"},
    {"engine", "native", "net"},
    {"platform"},
    {"locale", "cards", "shell"},
    {"table", "screens", "ads", "social", "services"},
    {"app"},
};
// Folders that only app may use. check() tests this before it compares layers, so even table,
// which lies above platform, is refused.
const std::set<std::string> PROGRAM_ONLY = {"platform"};
// Serves both as the prefix that marks an angle-bracket include and as the target name stored in a
// Use, where it stands in for a folder.
const char* const SDL = "SDL";

// Strips leading blanks only. What trails an include name does not matter, since includedName
// stops at the closing mark.
std::string trimmed(const std::string& line) {
  std::size_t a = line.find_first_not_of(" \t");
  return a == std::string::npos ? "" : line.substr(a);
}

// The file an include line names, and whether it is quoted; empty when the line is not
// an include.
std::string includedName(const std::string& line, bool& quoted) {
  std::string s = trimmed(line);
  if (s.rfind("#", 0) != 0) return "";
  s = trimmed(s.substr(1));
  // Blanks after the # are allowed. A longer word such as include_next passes this prefix test but
  // fails the next one, as its rest starts with neither mark.
  if (s.rfind("include", 0) != 0) return "";
  s = trimmed(s.substr(7));
  if (s.empty() || (s[0] != '"' && s[0] != '<')) return "";
  quoted = s[0] == '"';
  std::size_t end = s.find(quoted ? '"' : '>', 1);
  return end == std::string::npos ? "" : s.substr(1, end - 1);
}

// Gives "game" for "game/solver/Solver.h" and an empty string for a bare file name, which
// includeUses takes as the sign of a neighbour.
std::string firstFolder(const std::string& path) {
  std::size_t slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Every circle a depth-first walk meets, each as "a -> b -> a".
std::vector<std::string> circlesOf(const std::map<std::string, std::set<std::string>>& graph) {
  std::vector<std::string> found;
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    auto it = graph.find(node);
    if (it != graph.end())
      for (const std::string& next : it->second) {
        // A node in state 1 is still on the path, so the find below must succeed. With the path a,
        // b, c and an edge from c to b, the text starts at b and reads "b -> c -> b"; a is left
        // out.
        if (state[next] == 1) {
          std::string circle;
          for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) circle += *at + " -> ";
          found.push_back(circle + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[node] = 2;
  };
  // Starting from each unvisited node also reaches parts of the graph that are not connected. The
  // map's sorted order keeps the result the same from run to run.
  for (const auto& [node, edges] : graph)
    if (state[node] == 0) visit(node);
  return found;
}

}  // namespace

// The index in LAYERS, so a higher number means a higher layer: base is 0, net is 2. A folder
// missing from the table gives -1, which check() reports.
int layerOf(const std::string& folder) {
  for (std::size_t i = 0; i < LAYERS.size(); ++i)
    if (std::find(LAYERS[i].begin(), LAYERS[i].end(), folder) != LAYERS[i].end()) return static_cast<int>(i);
  return -1;
}

bool programOnly(const std::string& folder) { return PROGRAM_ONLY.count(folder) > 0; }

// Collects folder uses and the file graph in one pass. Circles are appended, so what the caller
// already holds in the vector stays.
std::vector<Use> includeUses(const fs::path& root, std::vector<std::string>& circles) {
  std::vector<Use> uses;
  std::map<std::string, std::set<std::string>> files;
  std::vector<fs::path> sources;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".in")) sources.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting makes the order of uses, and so of the reported
  // problems, repeatable.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& file : sources) {
    const std::string name = fs::relative(file, root).generic_string();
    const std::string folder = firstFolder(name);
    files[name];
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      bool quoted = false;
      const std::string included = includedName(line, quoted);
      if (included.empty()) continue;
      const std::string where = name + ":" + std::to_string(number);
      if (!quoted) {
        if (included.rfind(SDL, 0) == 0) uses.push_back({folder, SDL, where});
        continue;
      }
      // A name without a folder is a neighbour of the including file.
      const std::string target = firstFolder(included).empty()
                                     ? fs::relative(file.parent_path() / included, root).generic_string()
                                     : included;
      uses.push_back({folder, firstFolder(target), where});
      // The use above counts even if no such file exists under root, but only existing files
      // become edges of the file graph.
      if (fs::is_regular_file(root / target)) files[name].insert(target);
    }
  }
  for (const std::string& circle : circlesOf(files)) circles.push_back("files include each other: " + circle);
  return uses;
}

// Reads pairs of names split by white space, the user first and the library it links second.
std::vector<Use> linkUses(const fs::path& graphFile) {
  std::vector<Use> uses;
  std::ifstream in(graphFile);
  std::string from, to;
  while (in >> from >> to) uses.push_back({from, to, "the " + from + " library links " + to});
  return uses;
}

std::vector<std::string> check(const std::vector<Use>& uses) {
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> sameLayer;
  std::map<std::pair<std::string, std::string>, std::string> example;
  for (const Use& use : uses) {
    if (use.from == use.to) continue;
    // Must come before the layer lookup: SDL is not in the table and would be reported as having
    // no layer.
    if (use.to == SDL) {
      if (use.from != "platform") problems.push_back(use.where + ": only src/platform includes SDL");
      continue;
    }
    const int from = layerOf(use.from), to = layerOf(use.to);
    if (from < 0 || to < 0) {
      problems.push_back(use.where + ": " + (from < 0 ? use.from : use.to) + " has no layer (add it to the table)");
      continue;
    }
    if (programOnly(use.to) && use.from != "app") {
      problems.push_back(use.where + ": only app uses " + use.to);
    } else if (to > from) {
      // For example, game (1) using table (5) ends here. Uses of a lower layer match no branch and
      // pass silently.
      problems.push_back(use.where + ": " + use.from + " uses " + use.to + ", a layer above it");
    } else if (to == from) {
      sameLayer[use.from].insert(use.to);
      // emplace keeps the first place seen for a pair, so a circle's message names one place per
      // step.
      example.emplace(std::make_pair(use.from, use.to), use.where);
    }
  }
  for (const std::string& circle : circlesOf(sameLayer)) {
    std::ostringstream message;
    message << "folders use each other in a circle: " << circle << " (";
    std::istringstream steps(circle);
    std::string a, arrow, b;
    steps >> a;
    // Walks "engine -> net -> engine" as the pairs engine, net and net, engine. Each pair is an
    // edge of sameLayer, so example holds an entry for it. Splitting at blanks relies on folder
    // names without spaces.
    for (bool first = true; steps >> arrow >> b; a = b, first = false)
      message << (first ? "" : ", ") << example[{a, b}];
    message << ")";
    problems.push_back(message.str());
  }
  return problems;
}

}  // namespace spider::layers
