// SPDX-License-Identifier: MIT
// The command line of the `spider` program, parsed into one struct.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace spider::app {

struct AppOptions {
  std::string dataDir;       // --data-dir, else $XDG_DATA_HOME/spider-tarvenko, else ~/.local/share/...
  std::string lang;          // --lang CODE; empty = from LANGUAGE / LANG
  std::string settingsFile;  // --settings FILE; empty = built-in settings only
  int width = 1280;          // --size WxH (or the --device preset)
  int height = 800;
  bool sizeGiven = false;    // --size or --device named the size (else a window keeps its last one)
  int dpi = 160;                 // --dpi N (or the --device preset)
  std::string device;            // --device android-phone|android-tablet|iphone|ipad; empty = none given
  std::optional<std::uint32_t> seed;  // --seed N
  std::optional<std::uint32_t> deal;  // --deal N: the first new game deals number N
  bool headless = false;         // --headless
  std::string script;            // --script FILE, "-" = standard input; empty = none
  bool demo = false;             // --demo
  std::string assetsDir;         // --assets DIR, else <dir of the executable>/assets
  bool muted = false;            // --mute: no audio device even in a window
  std::string renderer = "auto";  // --renderer auto|gpu|software (window only)
  bool traceStartup = false;     // --trace-startup: start-up steps and their times on stderr
  bool help = false;             // --help
  bool version = false;          // --version
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

// Parses argv[1..]; environment lookups (data dir, language) use the given values. The
// data directory is --data-dir, else DataDirectory::choose from these; empty when there
// is no home at all (the run then keeps its stores in memory).
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& executablePath,
                             const std::string& xdgDataHome, const std::string& home);
std::string usage();
// $HOME, else the user's home in the password database; empty when neither has one.
std::string userHome(const char* homeVariable);
// Where the assets are when --assets names none: beside the program (its build tree),
// else where an install puts them for it (<prefix>/share/spider-tarvenko/assets for
// <prefix>/bin/spider). The first that is a directory; the first when neither is.
std::string defaultAssetRoot(const std::string& executablePath,
                             const std::function<bool(const std::string&)>& isDirectory);
std::string defaultAssetRoot(const std::string& executablePath);
// "spider 1.0.0": the --version line.
std::string versionText();

}  // namespace spider::app
