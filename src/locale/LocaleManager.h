// SPDX-License-Identifier: MIT
// The texts the player sees: one resource bundle per language, loaded through a queue,
// looked up by key with "{0}" placeholders; a missing text shows as "!-key-!".
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "locale/LocaleServices.h"
#include "locale/ResourceBundleParser.h"

namespace spider::locale {

class LocaleManager {
 public:
  // (language, bundle name, success); called exactly once per queued request.
  using Completion = std::function<void(const std::string&, const std::string&, bool)>;

  // appDirectory holds locale/<lang>/resources.txt. The services outlive the manager.
  LocaleManager(std::string appDirectory, LocaleScheduler& scheduler, LocaleFileReader& reader);
  ~LocaleManager();
  LocaleManager(const LocaleManager&) = delete;
  LocaleManager& operator=(const LocaleManager&) = delete;

  // --- set-up ---
  // Forgets every bundle and request, then queues the file bundle of language and makes
  // it the current language.
  void initDeviceLocaleManager(const std::string& language, bool useLineBreak,
                               Completion onComplete = {});
  // The same with the bundle's text built into the program instead of a file.
  void initWebLocaleManager(const std::string& language, std::string bytes, bool useLineBreak,
                            Completion onComplete = {});
  // Queues one more bundle under the current bundle name; loads at once if the queue was idle.
  void addBundle(const std::string& language, std::optional<std::string> bytes = std::nullopt,
                 bool useLineBreak = false, Completion onComplete = {});

  // --- language ---
  void setLanguage(const std::string& language);
  const std::string& getLanguage() const { return _language; }
  static bool isLeftToRightLayout(const std::string& language);

  // --- lookup ---
  // The text for key in the current language, placeholders filled; "!-key-!" when the
  // key is missing or its value is empty.
  std::string getString(const std::string& key, const std::vector<std::string>& parameters = {}) const;
  // The lookup behind getString: empty (and one log line) when no language holds the key.
  std::string getStringFromBundle(const std::string& bundleName, const std::string& key,
                                  const std::vector<std::string>& parameters = {}) const;

  const std::string& bundleName() const { return _bundleName; }
  bool hasBundle(const std::string& language, const std::string& bundleName) const;
  std::size_t pendingRequests() const { return _queue.size(); }

  // Fills "{0}", "{1}", ... in one pass, so a parameter's own text is never rescanned.
  static std::string fillPlaceholders(const std::string& text, const std::vector<std::string>& parameters);

 private:
  struct Request {
    std::string language;
    std::string bundleName;
    bool useLineBreak = false;
    Completion onComplete;
    std::optional<std::string> bytes;
  };

  void reset();
  void loadNext();
  void loadFromBytes(const Request& request);
  void onFileRead(std::uint64_t generation, FileReadResult result);
  bool storeParsed(const Request& request, std::string_view bytes, const std::string& sourceName);
  void complete(bool success);
  void cancelTimer();

  std::string _appDirectory;
  LocaleScheduler& _scheduler;
  LocaleFileReader& _reader;

  std::string _bundleName = "resources";
  std::string _language;
  std::vector<std::string> _localeChain;
  std::map<std::string, std::map<std::string, Bundle>> _store;
  std::deque<Request> _queue;
  LocaleScheduler::Handle _timer = 0;
  // One request at a time: the front of the queue is being read while this is set.
  bool _reading = false;
  // Bumped by every reset, so a read started before it completes nothing after it.
  std::uint64_t _generation = 0;
  // Callbacks held by the reader and the scheduler check this before touching the manager.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace spider::locale
