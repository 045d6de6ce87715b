// SPDX-License-Identifier: MIT
// The desktop stand-in for address opening.
#include "native/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

// Vets an address, maps store addresses to web pages and hands the result to a launcher that says
// whether it started. open() runs isSafeUrl() before anything else, and launchSystemBrowser() runs
// it again because it can be called directly. The environment declared here is passed to the
// spawned opener, which needs it to find the desktop session.
extern char** environ;

#include "base/Trace.h"

namespace spider::native {

bool DesktopUrlOpener::isSafeUrl(const std::string& url) {
  static const char* SCHEMES[] = {"https://", "http://", "market://"};
  bool schemeOk = false;
  for (const char* scheme : SCHEMES)
    if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) schemeOk = true;
  if (!schemeOk || url.size() > 2048) return false;
  // Read as unsigned so that bytes from 0x80 up pass; as negative signed chars they would compare
  // below 0x20 and be refused.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool DesktopUrlOpener::launchSystemBrowser(const std::string& url) {
  static std::vector<pid_t> running;
  for (auto it = running.begin(); it != running.end();) {
    int status = 0;
    // 0 means the child still runs. A finished child or an error drops the entry, so a reaped pid,
    // which the system may reuse, is not asked about again.
    it = waitpid(*it, &status, WNOHANG) == 0 ? it + 1 : running.erase(it);
  }
  if (!isSafeUrl(url)) return false;
  // The address is one argument of its own: nothing in it is ever read by a shell.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return false;
  running.push_back(pid);
  return true;
}

std::string DesktopUrlOpener::webStoreAddress(const std::string& url) {
  static const std::pair<const char*, const char*> PAGES[] = {{"market://details?", "/apps/details?"},
                                                             {"market://search?", "/search?"}};
  for (const auto& [prefix, page] : PAGES) {
    const std::size_t length = std::char_traits<char>::length(prefix);
    if (url.compare(0, length, prefix) == 0 && url.size() > length) return WEB_STORE + (page + url.substr(length));
  }
  return "";
}

OpenResult DesktopUrlOpener::open(const std::string& url) {
  OpenResult result;
  // Stays equal to url for web addresses; only the market branch replaces it, which later selects
  // the success message.
  std::string target = url;
  if (!isSafeUrl(url)) {
    result.detail = "refused: not a well-formed web or store address";
  } else if (url.rfind("market://", 0) == 0 && (target = webStoreAddress(url)).empty()) {
    result.detail = "not opened: no app store on this machine, and no web page for this store address";
  } else if (!_launcher) {
    result.detail = "not opened: no browser available";
  } else if (_launcher(target)) {
    result = {true, target == url ? "opened in the browser" : "opened the store's web page in the browser"};
  } else {
    result.detail = "not opened: the browser could not be started";
  }
  // The address is logged without its query, which may carry identifiers.
  trace("open-url stand-in: " + url.substr(0, url.find('?')) + ": " + result.detail);
  return result;
}

}  // namespace spider::native
