// SPDX-License-Identifier: MIT
#include "app/AppOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/DataDirectory.h"

namespace spider::app {
namespace {

// Turns the argument list into a filled AppOptions or the first error met, and works out the
// fallback paths around it. parseCommandLine reads the arguments from left to right and only
// afterwards applies the device preset and the default directories, so the order of the options
// does not change the result. The XDG and home values come in as parameters, while userHome can
// look a home up in the password database. The asset lookup tests which directory exists.
struct DevicePreset {
  const char* name;
  int width, height, dpi;
};
// Landscape screens of the kinds the game tells apart.
constexpr DevicePreset DEVICES[] = {
    {"android-phone", 1280, 720, 320},
    {"android-tablet", 1280, 800, 160},
    {"iphone", 1136, 640, 326},
    {"ipad", 1024, 768, 132},
};

// The --size error text spells this limit out, so the two must change together.
constexpr int MAX_SIDE = 8192;

// Accepts a string only when all of it is one decimal number within min and max: "12x" fails
// because strtol stops before the end, and a lone "-" because nothing is converted. On failure out
// keeps its old value.
bool parseInt(const std::string& s, long min, long max, long& out) {
  // strtol would also take leading blanks and a plus sign.
  if (s.empty() || s.size() > 12 || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale value would reject
  // a good number.
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// "/usr/bin/spider" gives "/usr/bin", "/spider" gives "/", and a bare "spider" gives ".".
std::string dirOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace

std::string usage() {
  return "usage: spider [options]\n"
         "  --demo                      show the demo table\n"
         "  --headless                  run without a window on a virtual clock\n"
         "  --script FILE|-             run automation commands from FILE or standard input\n"
         "  --size WxH                  stage size (default 1280x800)\n"
         "  --dpi N                     screen density\n"
         "  --device android-phone|android-tablet|iphone|ipad\n"
         "  --seed N                    fixed deal shuffles\n"
         "  --deal N                    the first new game deals number N (0 to 2147483647)\n"
         "  --lang CODE                 language instead of the device's\n"
         "  --data-dir DIR              where stores and private files are kept\n"
         "  --settings FILE             JSON object overriding the built-in settings\n"
         "  --assets DIR                asset root (default: assets beside the program)\n"
         "  --mute                      no sound\n"
         "  --renderer auto|gpu|software  how a window draws (auto: the GPU when there is one)\n"
         "  --trace-startup             one line a start-up step with its time, on stderr\n"
         "  --help                      this text\n"
         "  --version                   the program's version\n";
}

// For /usr/bin/spider the candidates are /usr/bin/assets and
// /usr/bin/../share/spider-tarvenko/assets. The installed one is returned only when it exists and
// the first does not.
std::string defaultAssetRoot(const std::string& executablePath,
                             const std::function<bool(const std::string&)>& isDirectory) {
  const std::string dir = dirOf(executablePath);
  const std::string beside = dir + "/assets";
  const std::string installed = dir + "/../share/spider-tarvenko/assets";
  if (!isDirectory(beside) && isDirectory(installed)) return installed;
  return beside;
}

std::string defaultAssetRoot(const std::string& executablePath) {
  return defaultAssetRoot(executablePath, [](const std::string& path) {
    // The error_code form makes a path that cannot be examined count as no directory instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
  });
}

// A HOME that is set but empty counts as unset and falls through to the password database.
std::string userHome(const char* homeVariable) {
  if (homeVariable && homeVariable[0] != '\0') return homeVariable;
  // sysconf gives -1 when the system names no limit; the buffer then starts at 16384 bytes.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // ERANGE means the entry did not fit. The buffer doubles until it reaches 1 MiB, six times from
  // 16384, and after that found stays null and the result is empty.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (!found || !found->pw_dir || found->pw_dir[0] != '/') return {};
  // pw_dir points into the local buffer, so it has to be copied into the returned string here.
  return found->pw_dir;
}

std::string versionText() { return std::string("spider ") + SPIDER_APP_VERSION + "\n"; }

// Stops at the first error and returns the options as far as they were read, without presets or
// default paths, so ok() must be checked before they are used. An option given twice keeps its
// last value.
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& executablePath,
                             const std::string& xdgDataHome, const std::string& home) {
  ParseResult r;
  AppOptions& o = r.options;
  bool sizeGiven = false, dpiGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. It
    // may begin with a dash, which is how "--script -" gets through; a missing or empty one is an
    // error.
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--demo") {
      o.demo = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mute") {
      o.muted = true;
    } else if (a == "--trace-startup") {
      o.traceStartup = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--lang") {
      if (!value(o.lang)) return r;
      // Letters, "_" and "-" only: "pt_BR" passes, "pt_BR.UTF-8" fails on the dot.
      if (o.lang.size() > 16 || o.lang.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-") !=
                                    std::string::npos) {
        r.error = "--lang needs a language code such as en or pt";
        return r;
      }
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return r;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return r;
      if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software") {
        r.error = "--renderer must be auto, gpu or software";
        return r;
      }
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return r;
    } else if (a == "--size") {
      if (!value(v)) return r;
      // The first x splits the text. In "1280x800x2" the second part is "800x2", which parseInt
      // refuses.
      const auto x = v.find('x');
      long w = 0, h = 0;
      if (x == std::string::npos || !parseInt(v.substr(0, x), 1, MAX_SIDE, w) ||
          !parseInt(v.substr(x + 1), 1, MAX_SIDE, h)) {
        r.error = "--size needs WIDTHxHEIGHT, each 1 to 8192, such as 1280x800";
        return r;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      sizeGiven = true;
      // The local flag means --size itself was given, while the option's flag is also set by a
      // --device preset below.
      o.sizeGiven = true;
    } else if (a == "--dpi") {
      if (!value(v)) return r;
      long d = 0;
      if (!parseInt(v, 1, 2000, d)) {
        r.error = "--dpi needs a whole number from 1 to 2000";
        return r;
      }
      o.dpi = static_cast<int>(d);
      dpiGiven = true;
    } else if (a == "--device") {
      if (!value(o.device)) return r;
      bool known = false;
      for (const auto& d : DEVICES) known = known || o.device == d.name;
      if (!known) {
        r.error = "--device must be android-phone, android-tablet, iphone or ipad";
        return r;
      }
    } else if (a == "--seed" || a == "--deal") {
      const bool seed = a == "--seed";
      long n = 0;
      if (!value(v)) return r;
      // Seeds use the full unsigned 32-bit range; deal numbers stop at the signed 32-bit maximum.
      if (!parseInt(v, 0, seed ? 4294967295L : 2147483647L, n)) {
        r.error = seed ? "--seed needs a whole number from 0 to 4294967295"
                       : "--deal needs a deal number from 0 to 2147483647";
        return r;
      }
      (seed ? o.seed : o.deal) = static_cast<std::uint32_t>(n);
    } else {
      r.error = "unknown option " + a;
      return r;
    }
  }
  // Checked after the loop because --script may follow --headless. Help and version need no
  // script.
  if (o.headless && o.script.empty() && !o.help && !o.version) {
    r.error = "--headless needs --script FILE (or - for standard input)";
    return r;
  }
  // An explicit size or density beats the preset wherever it stood: "--size 800x600 --device ipad"
  // gives 800x600 at 132 dpi.
  for (const auto& d : DEVICES)
    if (o.device == d.name) {
      if (!sizeGiven) o.width = d.width, o.height = d.height;
      o.sizeGiven = true;
      if (!dpiGiven) o.dpi = d.dpi;
    }
  // Never the current directory: a program started from anywhere would scatter games.
  if (o.dataDir.empty()) o.dataDir = DataDirectory::choose(std::nullopt, xdgDataHome.c_str(), home.c_str());
  if (o.assetsDir.empty()) o.assetsDir = defaultAssetRoot(executablePath);
  return r;
}

}  // namespace spider::app
