// SPDX-License-Identifier: MIT
// The named stores of the app, kept in one SQLite file with one transaction per commit.
#include "persistence/StoreDatabase.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <cctype>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Trace.h"
#include "persistence/ValueLimits.h"

namespace spider::persistence {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;
// The write-ahead log is folded into the file every few hundred kilobytes and cut back
// to this size, so it never grows with the length of a run.
constexpr int WAL_AUTOCHECKPOINT_PAGES = 64;
constexpr int JOURNAL_SIZE_LIMIT_BYTES = 512 * 1024;

void say(const std::string& line) { trace("storage: " + line); }

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool isFull(int rc) { return (rc & 0xff) == SQLITE_FULL; }

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement without results; returns the SQLite result code.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A read-only connection that needs no lock or journal files, for a file in a directory
// we cannot write.
sqlite3* openImmutable(const std::filesystem::path& file) {
  std::string uri = "file:";
  static const char* HEX = "0123456789ABCDEF";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += HEX[c >> 4];
      uri += HEX[c & 15];
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// A connection to a private copy of the file and its write-ahead log, for a file in a
// directory we cannot write: opening the copy replays the log, so the moves saved last
// before a kill are read too. Falls back to reading the file alone, without its log.
sqlite3* openReadableCopy(const std::filesystem::path& file, std::filesystem::path& copyDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "spider-stores-XXXXXX").string();
  if (!ec && ::mkdtemp(pattern.data()) != nullptr) {
    copyDir = pattern;
    const fs::path copy = copyDir / file.filename();
    bool copied = fs::copy_file(file, copy, ec);
    const fs::path wal = file.string() + "-wal";
    if (copied && fs::exists(wal, ec)) copied = fs::copy_file(wal, copy.string() + "-wal", ec);
    sqlite3* db = nullptr;
    if (copied && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        exec(db, "PRAGMA locking_mode=EXCLUSIVE") == SQLITE_OK && exec(db, "SELECT count(*) FROM sqlite_master") == SQLITE_OK) {
      return db;
    }
    sqlite3_close(db);
    fs::remove_all(copyDir, ec);
    copyDir.clear();
  }
  return openImmutable(file);
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

struct StoreDatabase::Statements {
  Statement select, upsert, remove, removeStore, begin, commit, rollback;
};

StoreDatabase::StoreDatabase() { openMemory(nullptr); }

StoreDatabase::StoreDatabase(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    say("cannot use the data directory " + dataDir.string() + " (" +
        (ec ? ec.message() : std::string("not a directory")) +
        "); stores are kept in memory for this run and will not survive it");
    openMemory(nullptr);
    return;
  }
  const std::filesystem::path file = dataDir / FILE_NAME;
  _persistent = openFile(file);
}

StoreDatabase::~StoreDatabase() { close(); }

void StoreDatabase::close() {
  _statements.reset();
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

// Opens the file; moves it aside once when it is not a sound database of ours. Falls
// back to memory (with what could be read) when the file cannot be used.
bool StoreDatabase::openFile(const std::filesystem::path& file) {
  std::vector<Row> salvaged;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    bool corrupt = false;
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(_db, 1);
      sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
      // Only this process opens the file (the data directory is locked for the run), so
      // the log's index lives in the heap: no -shm file is mapped, and a damaged or
      // truncated one cannot fault the process. This must precede the first read.
      exec(_db, "PRAGMA locking_mode=EXCLUSIVE");
      // The integrity check reads every page, so a damaged file is found now rather
      // than at some later save.
      sqlite3_stmt* raw = nullptr;
      rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &raw, nullptr);
      Statement check(raw);
      if (rc == SQLITE_OK) {
        rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
          if (!text || std::string_view(text) != "ok") {
            corrupt = true;
            why = std::string("integrity check failed: ") + (text ? text : "");
          }
          rc = SQLITE_OK;
        }
      }
      if (rc != SQLITE_OK && !corrupt) {
        why = sqlite3_errmsg(_db);
        corrupt = isCorruption(rc);
      }
    } else {
      why = _db ? sqlite3_errmsg(_db) : "out of memory";
      corrupt = isCorruption(rc);
    }
    if (!corrupt && why.empty()) {
      if (sqlite3_db_readonly(_db, "main") == 1) {
        why = "the file is read-only";
      } else if (exec(_db, "CREATE TABLE IF NOT EXISTS entries (store TEXT NOT NULL, "
                           "name TEXT NOT NULL, value BLOB NOT NULL, "
                           "PRIMARY KEY (store, name)) WITHOUT ROWID") != SQLITE_OK) {
        why = sqlite3_errmsg(_db);
        corrupt = isCorruption(sqlite3_errcode(_db));
      } else if (!prepare()) {
        // A database whose table is not ours is set aside like a damaged one, before
        // anything below changes its header.
        why = std::string("unexpected layout: ") + sqlite3_errmsg(_db);
        corrupt = true;
      } else {
        // Write-ahead logging keeps commits small; without it the rollback journal is
        // just as safe, so a refusal is not an error.
        exec(_db, "PRAGMA journal_mode=WAL");
        exec(_db, "PRAGMA synchronous=FULL");
        exec(_db, ("PRAGMA wal_autocheckpoint=" + std::to_string(WAL_AUTOCHECKPOINT_PAGES)).c_str());
        exec(_db, ("PRAGMA journal_size_limit=" + std::to_string(JOURNAL_SIZE_LIMIT_BYTES)).c_str());
        restore(salvaged, file);
        return true;
      }
    }
    if (corrupt && attempt == 0) {
      say(file.string() + " is not a usable database (" + why + ")");
      if (_db) salvaged = salvage();
      close();
      moveAside(file);
      if (_movedAside.empty()) break;
      continue;
    }
    say("cannot write " + file.string() + " (" + why +
        "); stores are kept in memory for this run and changes will not survive it");
    close();
    // Keep what the unwritable file holds, so the player still finds it this run.
    std::filesystem::path copyDir;
    sqlite3* readable = corrupt ? nullptr : openReadableCopy(file, copyDir);
    openMemory(readable);
    if (readable) sqlite3_close(readable);
    std::error_code ec;
    if (!copyDir.empty()) std::filesystem::remove_all(copyDir, ec);
    restore(salvaged, file);
    return false;
  }
  say("stores are kept in memory for this run and will not survive it");
  close();
  openMemory(nullptr);
  restore(salvaged, file);
  return false;
}

void StoreDatabase::moveAside(const std::filesystem::path& file) {
  std::filesystem::path target = file.string() + ".corrupt-" + timeStamp();
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = file.string() + ".corrupt-" + timeStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    say("cannot move " + file.string() + " aside (" + ec.message() + ")");
    return;
  }
  // The journal files belong to the damaged file; keep them beside it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path side = file.string() + suffix;
    if (std::filesystem::exists(side, ec)) {
      std::filesystem::rename(side, target.string() + suffix, ec);
    }
  }
  _movedAside = target;
  say("moved the damaged file to " + target.string() + "; starting with empty stores");
}

void StoreDatabase::openMemory(sqlite3* copyFrom) {
  _persistent = false;
  if (sqlite3_open(":memory:", &_db) != SQLITE_OK) {
    // Only fails without memory; every operation below then reports failure.
    say("cannot open an in-memory database");
    return;
  }
  sqlite3_extended_result_codes(_db, 1);
  if (copyFrom) {
    if (sqlite3_backup* backup = sqlite3_backup_init(_db, "main", copyFrom, "main")) {
      sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
    }
  }
  if (exec(_db, "CREATE TABLE IF NOT EXISTS entries (store TEXT NOT NULL, name TEXT NOT NULL, "
                "value BLOB NOT NULL, PRIMARY KEY (store, name)) WITHOUT ROWID") != SQLITE_OK ||
      !prepare()) {
    // A copied file with a foreign layout: start empty rather than fail every read.
    close();
    openMemory(nullptr);
  }
}

bool StoreDatabase::prepare() {
  auto statements = std::make_unique<Statements>();
  auto make = [this](Statement& into, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const bool ok = sqlite3_prepare_v2(_db, sql, -1, &raw, nullptr) == SQLITE_OK;
    into.reset(raw);
    return ok;
  };
  if (!make(statements->select, "SELECT name, value FROM entries WHERE store = ?1") ||
      !make(statements->upsert,
            "INSERT INTO entries (store, name, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (store, name) DO UPDATE SET value = excluded.value") ||
      !make(statements->remove, "DELETE FROM entries WHERE store = ?1 AND name = ?2") ||
      !make(statements->removeStore, "DELETE FROM entries WHERE store = ?1") ||
      !make(statements->begin, "BEGIN IMMEDIATE") || !make(statements->commit, "COMMIT") ||
      !make(statements->rollback, "ROLLBACK")) {
    return false;
  }
  _statements = std::move(statements);
  return true;
}

StoreDatabase::Store& StoreDatabase::load(const std::string& name) {
  auto found = _stores.find(name);
  if (found != _stores.end()) return found->second;
  Store& store = _stores[name];
  if (!_statements) return store;
  sqlite3_stmt* select = _statements->select.get();
  sqlite3_reset(select);
  sqlite3_bind_text(select, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 1));
    const int size = sqlite3_column_bytes(select, 1);
    std::string keyText = key ? key : "";
    const std::size_t length = bytes ? static_cast<std::size_t>(size) : 0;
    if (checkMessagePackDepth(bytes, length) == DepthCheck::TooDeep) {
      say("entry \"" + printable(keyText) + "\" of \"" + printable(name) + "\" is refused (" + tooDeepMessage() + ")");
      continue;
    }
    try {
      store.entries[keyText] = Value::from_msgpack(bytes, bytes + length);
    } catch (const Value::exception& e) {
      say("entry \"" + printable(keyText) + "\" of \"" + printable(name) + "\" is unreadable and ignored (" +
          e.what() + ")");
    }
  }
  if (rc != SQLITE_DONE) {
    say("cannot read \"" + name + "\" (" + sqlite3_errmsg(_db) + ")");
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return store;
}

const std::map<std::string, Value>& StoreDatabase::entries(const std::string& store) {
  return load(store).entries;
}

void StoreDatabase::set(const std::string& storeName, const std::string& key, Value value) {
  Store& store = load(storeName);
  auto found = store.entries.find(key);
  // Saving what is already stored (a menu opened twice) costs no write.
  if (found != store.entries.end() && found->second == value) return;
  store.entries[key] = std::move(value);
  store.changed.insert(key);
}

void StoreDatabase::remove(const std::string& storeName, const std::string& key) {
  Store& store = load(storeName);
  if (store.entries.erase(key) > 0) store.changed.insert(key);
}

void StoreDatabase::removeAll(const std::string& storeName) {
  Store& store = load(storeName);
  store.entries.clear();
  store.changed.clear();
  store.cleared = true;
}

bool StoreDatabase::hasPendingChanges(const std::string& name) {
  const Store& store = load(name);
  return store.cleared || !store.changed.empty();
}

bool StoreDatabase::commit(const std::string& storeName) {
  Store& store = load(storeName);
  if (!store.cleared && store.changed.empty()) return true;
  if (!_statements) return false;
  int rc = write(storeName, store);
  if (isFull(rc)) {
    // The log may hold most of the free space: fold it into the file, cut it, try again.
    exec(_db, "PRAGMA wal_checkpoint(TRUNCATE)");
    rc = write(storeName, store);
  }
  if (rc != SQLITE_OK) {
    // Saves come after every move; one line per failing spell keeps the log readable.
    if (!_failing) {
      say("cannot save \"" + storeName + "\" (" + sqlite3_errstr(rc) +
          "); changes are kept for this run and saved when the file can be written again");
    }
    const bool changed = !_failing;
    _failing = true;
    if (changed && _savingListener) _savingListener(Saving::Failing);
    return false;
  }
  if (_failing) {
    say("saving works again");
    _failing = false;
    if (_savingListener) _savingListener(Saving::Working);
  }
  store.changed.clear();
  store.cleared = false;
  return true;
}

// One transaction of the store's changes; rolled back on failure. The SQLite result.
int StoreDatabase::write(const std::string& storeName, Store& store) {
  int failed = SQLITE_OK;
  auto run = [&failed](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) failed = rc;
    return rc == SQLITE_DONE;
  };
  auto bindName = [&](sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text(s, 1, storeName.data(), static_cast<int>(storeName.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  };
  bool ok = run(_statements->begin.get());
  if (ok && store.cleared) {
    sqlite3_stmt* removeStore = _statements->removeStore.get();
    sqlite3_bind_text(removeStore, 1, storeName.data(), static_cast<int>(storeName.size()), SQLITE_STATIC);
    ok = run(removeStore);
  }
  std::vector<std::uint8_t>& bytes = _encoded;
  for (auto key = store.changed.begin(); ok && key != store.changed.end(); ++key) {
    auto entry = store.entries.find(*key);
    if (entry == store.entries.end()) {
      bindName(_statements->remove.get(), *key);
      ok = run(_statements->remove.get());
      continue;
    }
    bytes.clear();
    Value::to_msgpack(entry->second, bytes);
    sqlite3_stmt* upsert = _statements->upsert.get();
    bindName(upsert, *key);
    sqlite3_bind_blob64(upsert, 3, bytes.data(), bytes.size(), SQLITE_STATIC);
    ok = run(upsert);
  }
  if (ok) ok = run(_statements->commit.get());
  if (!ok && !sqlite3_get_autocommit(_db)) {
    sqlite3_step(_statements->rollback.get());
    sqlite3_reset(_statements->rollback.get());
  }
  if (!ok && failed == SQLITE_OK) failed = SQLITE_ERROR;
  return failed;
}

// Every entry of a damaged file that still reads whole: a scan from each end of the
// table, so one bad page loses only the entries it held.
std::vector<StoreDatabase::Row> StoreDatabase::salvage() {
  std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> found;
  for (const char* sql : {"SELECT store, name, value FROM entries ORDER BY store, name",
                          "SELECT store, name, value FROM entries ORDER BY store DESC, name DESC"}) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_db, sql, -1, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      break;  // no table of ours to read
    }
    Statement scan(raw);
    while (sqlite3_step(scan.get()) == SQLITE_ROW) {
      const auto* store = reinterpret_cast<const char*>(sqlite3_column_text(scan.get(), 0));
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan.get(), 1));
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(scan.get(), 2));
      const int size = sqlite3_column_bytes(scan.get(), 2);
      if (!store || !key || isCorruption(sqlite3_errcode(_db))) continue;
      const std::size_t length = bytes ? static_cast<std::size_t>(size) : 0;
      // Only values that decode are carried over; the rest stay in the file set aside.
      if (checkMessagePackDepth(bytes, length) != DepthCheck::Fine) continue;
      found.emplace(std::make_pair(std::string(store), std::string(key)),
                    std::vector<std::uint8_t>(bytes, bytes + length));
    }
  }
  std::vector<Row> rows;
  for (auto& [name, value] : found) rows.push_back({name.first, name.second, std::move(value)});
  return rows;
}

void StoreDatabase::restore(const std::vector<Row>& rows, const std::filesystem::path& from) {
  if (rows.empty() || !_statements) return;
  bool ok = exec(_db, "BEGIN IMMEDIATE") == SQLITE_OK;
  sqlite3_stmt* upsert = _statements->upsert.get();
  for (const Row& row : rows) {
    if (!ok) break;
    sqlite3_bind_text(upsert, 1, row.store.data(), static_cast<int>(row.store.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, row.name.data(), static_cast<int>(row.name.size()), SQLITE_STATIC);
    sqlite3_bind_blob64(upsert, 3, row.value.data(), row.value.size(), SQLITE_STATIC);
    ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
  }
  if (ok) ok = exec(_db, "COMMIT") == SQLITE_OK;
  if (!ok) {
    if (!sqlite3_get_autocommit(_db)) exec(_db, "ROLLBACK");
    say("cannot carry the readable entries of " + from.string() + " over (" + sqlite3_errmsg(_db) + ")");
    return;
  }
  say("carried " + std::to_string(rows.size()) + " readable entries of the damaged file over");
}

StoreDatabase::Saving StoreDatabase::saving() const {
  if (!_persistent) return Saving::MemoryOnly;
  return _failing ? Saving::Failing : Saving::Working;
}

}  // namespace spider::persistence
