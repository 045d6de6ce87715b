// SPDX-License-Identifier: MIT
// Where the game keeps its stores: --data-dir, else $XDG_DATA_HOME/spider-tarvenko,
// else ~/.local/share/spider-tarvenko. An unusable directory means memory-only stores.
#pragma once

#include <optional>
#include <string>

namespace spider::app {

struct DataDirectory {
  std::string path;     // the directory chosen (also when unusable, for the message)
  bool usable = false;  // created if missing, readable and writable
  // An existing directory whose files can be read though not written (a read-only mount,
  // a full disk): its stores are read and this run's changes kept in memory.
  bool readable = false;
  std::string message;  // why it is unusable; empty when usable

  static constexpr const char* FOLDER = "spider-tarvenko";

  // Picks the directory from the option and the environment (no side effects).
  static std::string choose(const std::optional<std::string>& option, const char* xdgDataHome,
                            const char* home);
  // Chooses, creates the directory when missing and checks that files can be written in it.
  static DataDirectory resolve(const std::optional<std::string>& option);
  static DataDirectory resolve(const std::optional<std::string>& option, const char* xdgDataHome,
                               const char* home);
  // Creates (with parents) and probes a given directory.
  static DataDirectory check(const std::string& path);
};

// Keeps a data directory to one running copy of the game for as long as it is held: an
// advisory lock on the directory itself, so no file is made and a read-only directory
// can be held too. The lock goes with the process, also when it is killed.
class DataDirectoryLock {
 public:
  enum class Result {
    Held,        // this copy has the directory
    Busy,        // another copy of the game is using it: exit without writing anything
    Unavailable  // the directory cannot be opened; the run goes on and the check says why
  };

  // Creates the directory when missing (as the first copy would anyway), then locks it
  // without waiting.
  static DataDirectoryLock acquire(const std::string& path);

  DataDirectoryLock() = default;
  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  ~DataDirectoryLock();

  Result result() const { return _result; }
  // For stderr and the window: "another copy of the game is using DIR", or why the
  // directory could not be locked; empty when held.
  const std::string& message() const { return _message; }

 private:
  int _fd = -1;
  Result _result = Result::Unavailable;
  std::string _message;
};

}  // namespace spider::app
