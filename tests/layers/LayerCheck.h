// SPDX-License-Identifier: MIT
// The layers of src/, written once, and the check that includes and library links go
// only downwards: from the `#include "..."` lines of the sources and from the link graph
// the build writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace spider::layers {

// One use of a folder by another: an include line, or a library linking another.
struct Use {
  std::string from;   // folder under src/
  std::string to;     // folder under src/
  std::string where;  // "table/GameTableView.cpp:12", or the linking library
};

// The layer of a folder, 0 at the bottom; -1 for a folder the table does not name.
int layerOf(const std::string& folder);
// Folders only the program may include (it chooses the backend).
bool programOnly(const std::string& folder);

// Every quoted include of every file under root, as uses between its folders. Lines that
// include a system header from SDL are returned as uses of "SDL" (only platform may).
// Files whose includes form a circle are named in circles.
std::vector<Use> includeUses(const std::filesystem::path& root, std::vector<std::string>& circles);

// The link graph as the build writes it: one "folder dependency-folder" a line.
std::vector<Use> linkUses(const std::filesystem::path& graphFile);

// One message per use that goes up a layer, reaches a folder of no layer or a folder
// only the program may use, and per circle of folders within a layer.
std::vector<std::string> check(const std::vector<Use>& uses);

}  // namespace spider::layers
