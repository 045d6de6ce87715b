// SPDX-License-Identifier: MIT
// The named stores of the app, kept in one SQLite file with one transaction per commit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace spider::persistence {

// A stored value: text, number, boolean, null, list, plain object or byte buffer
// (nlohmann's binary type).
using Value = nlohmann::json;

// One connection to stores.sqlite. Stores are loaded on first use and kept in memory;
// changes stay pending until commit() writes that store's changed keys in one
// transaction, so a killed process leaves each entry either old or new, never half.
//
// A data directory that cannot be used, or a file that cannot be opened or written,
// gives an in-memory database for the run (traced); what a readable file held is still
// read into it. A file that is not a database or fails its integrity check is moved
// aside as stores.sqlite.corrupt-<time>, never deleted, and a fresh file takes its place
// with every entry that could still be read from the damaged one.
//
// The file is opened in exclusive locking mode: only one process may use it (the data
// directory's lock keeps a second copy of the game away), and the write-ahead log's
// index is kept in the heap instead of a mapped -shm file.
class StoreDatabase {
 public:
  // How saving goes, for telling the player. Working: commits reach the file. Failing:
  // the last commit failed and its changes wait in memory. MemoryOnly: this run has no
  // file to write (what a readable file held was still read).
  enum class Saving { Working, Failing, MemoryOnly };

  static constexpr const char* FILE_NAME = "stores.sqlite";

  // Opens (creating when needed) dataDir/stores.sqlite.
  explicit StoreDatabase(const std::filesystem::path& dataDir);
  // A database that lives only for this run.
  StoreDatabase();
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // False when this run keeps its stores in memory only.
  bool isPersistent() const { return _persistent; }
  // Where a corrupt file was moved, empty when none was.
  const std::filesystem::path& movedAsideFile() const { return _movedAside; }

  // The entries of a store, including pending changes.
  const std::map<std::string, Value>& entries(const std::string& store);
  // Sets one entry; pending until commit(). Setting the value it already has changes
  // nothing.
  void set(const std::string& store, const std::string& key, Value value);
  // Removes one entry; pending until commit().
  void remove(const std::string& store, const std::string& key);
  // Removes every entry; pending until commit().
  void removeAll(const std::string& store);
  // Writes the store's pending changes in one transaction. False (traced) when the
  // write failed; the changes then stay pending and in memory for the run. A full disk
  // gets one more try after the log is folded into the file and cut back.
  bool commit(const std::string& store);
  bool hasPendingChanges(const std::string& store);

  Saving saving() const;
  // Called on the main thread each time saving() changes (not for the state at start).
  void setSavingListener(std::function<void(Saving)> listener) { _savingListener = std::move(listener); }

 private:
  struct Store {
    std::map<std::string, Value> entries;
    std::set<std::string> changed;
    bool cleared = false;  // every stored row goes, even ones that could not be read
  };
  struct Statements;
  struct Row {
    std::string store, name;
    std::vector<std::uint8_t> value;
  };

  Store& load(const std::string& store);
  int write(const std::string& storeName, Store& store);
  std::vector<Row> salvage();
  void restore(const std::vector<Row>& rows, const std::filesystem::path& from);
  bool openFile(const std::filesystem::path& file);
  bool prepare();
  void openMemory(sqlite3* copyFrom);
  void moveAside(const std::filesystem::path& file);
  void close();

  sqlite3* _db = nullptr;
  std::unique_ptr<Statements> _statements;
  std::map<std::string, Store> _stores;
  std::vector<std::uint8_t> _encoded;  // reused, so a large save does not map fresh pages
  bool _persistent = false;
  bool _failing = false;  // the last commit failed; said once until one succeeds
  std::filesystem::path _movedAside;
  std::function<void(Saving)> _savingListener;
};

}  // namespace spider::persistence
