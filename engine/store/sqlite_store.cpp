#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"

namespace engine {
namespace {

// Files SQLite keeps beside the database. The logs travel with it when it is set aside; the
// shared-memory index is rebuilt from them and is simply dropped.
const char* const kCompanionSuffixes[] = {"-wal", "-journal", "-shm"};
const char* const kLogSuffixes[] = {"-wal", "-journal"};

enum class OpenOutcome { kOpened, kDamaged, kUnusable };

bool isDamageCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool pathExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

class SqliteStore : public KeyValueStore {
 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  ~SqliteStore() override {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    // Closing the last connection checkpoints the log into the main file.
    sqlite3_close(db_);
  }

  // Opens (or creates) the file and readies the statements. On failure `reason` says why.
  OpenOutcome open(std::string& reason) {
    const int openCode =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openCode != SQLITE_OK) return fail(openCode, reason);
    if (sqlite3_db_readonly(db_, "main") == 1) {
      reason = "the file is read-only";
      return OpenOutcome::kUnusable;
    }
    sqlite3_busy_timeout(db_, 1000);

    // Check the file before anything writes to it, so a damaged one is set aside untouched.
    std::string check;
    if (!exec("PRAGMA quick_check", &check)) return fail(sqlite3_errcode(db_), reason);
    if (check != "ok") {
      reason = "integrity check: " + check;
      return OpenOutcome::kDamaged;
    }
    // With the write-ahead log and FULL sync a commit is one appended, synced record: the value
    // is on disk when setInt returns. Where WAL is unavailable the rollback journal still syncs.
    if (!exec("PRAGMA journal_mode=WAL", nullptr) || !exec("PRAGMA synchronous=FULL", nullptr) ||
        !exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
              nullptr)) {
      return fail(sqlite3_errcode(db_), reason);
    }
    if (!prepare("SELECT value FROM settings WHERE key = ?1", &select_) ||
        !prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &upsert_)) {
      const int code = sqlite3_errcode(db_);
      // A readable database whose settings table has some other shape is as good as damaged.
      if ((code & 0xff) == SQLITE_ERROR) {
        reason = std::string("unexpected settings table: ") + sqlite3_errmsg(db_);
        return OpenOutcome::kDamaged;
      }
      return fail(code, reason);
    }
    return OpenOutcome::kOpened;
  }

  int getInt(const std::string& key, int defaultValue) override {
    auto unsaved = unsaved_.find(key);
    if (unsaved != unsaved_.end()) return unsaved->second;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int result = defaultValue;
    const int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
      result = clampToInt(sqlite3_column_int64(select_, 0));
    } else if (code != SQLITE_DONE) {
      logFormat("settings store %s: reading \"%s\" failed (%s); using %d", path_.c_str(),
                key.c_str(), sqlite3_errmsg(db_), defaultValue);
    }
    sqlite3_reset(select_);
    return result;
  }

  void setInt(const std::string& key, int value) override {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (code == SQLITE_DONE) {
      unsaved_.erase(key);
      return;
    }
    // Keep the value for the rest of the run even though the disk refused it.
    unsaved_[key] = value;
    logFormat("settings store %s: saving \"%s\" failed (%s); it lasts only until the game closes",
              path_.c_str(), key.c_str(), sqlite3_errmsg(db_));
  }

  // Every set is already durable; this folds the log back into the main file.
  void flush() override {
    const int code =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
      logFormat("settings store %s: checkpoint failed (%s)", path_.c_str(), sqlite3_errmsg(db_));
    }
  }

 private:
  static int clampToInt(sqlite3_int64 v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }

  OpenOutcome fail(int code, std::string& reason) const {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return isDamageCode(code) ? OpenOutcome::kDamaged : OpenOutcome::kUnusable;
  }

  // Runs SQL; when `firstValue` is given it receives the first column of the first row.
  bool exec(const char* sql, std::string* firstValue) {
    auto collect = [](void* out, int columns, char** values, char**) -> int {
      auto* text = static_cast<std::string*>(out);
      if (text && text->empty() && columns > 0 && values[0]) *text = values[0];
      return 0;
    };
    return sqlite3_exec(db_, sql, collect, firstValue, nullptr) == SQLITE_OK;
  }

  bool prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
           SQLITE_OK;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::unordered_map<std::string, int> unsaved_;
};

// Moves the file to path + ".damaged" and its companions to path + ".damaged" + suffix. False
// if the main file stays in the way; `why` then says what went wrong. Takes the damaged store so
// the companions are copied while it is open: closing it would delete a log it found unusable.
bool moveAside(std::unique_ptr<SqliteStore> damaged, const std::string& path, std::string& why) {
  const std::string target = path + ".damaged";
  // Companions of an earlier damaged file do not belong to this one.
  for (const char* suffix : kCompanionSuffixes) std::remove((target + suffix).c_str());
  for (const char* suffix : kLogSuffixes) {
    std::error_code ignored;
    if (pathExists(path + suffix)) {
      std::filesystem::copy_file(path + suffix, target + suffix,
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
  }
  damaged.reset();
  // Whatever is left beside the main file would be replayed into the fresh one.
  for (const char* suffix : kCompanionSuffixes) std::remove((path + suffix).c_str());
  if (std::rename(path.c_str(), target.c_str()) != 0) {
    why = std::string("cannot rename it: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path) {
  std::string reason;
  auto store = std::make_unique<SqliteStore>(path);
  OpenOutcome outcome = store->open(reason);
  if (outcome == OpenOutcome::kOpened) return store;

  if (outcome == OpenOutcome::kUnusable) {
    logFormat("settings store %s cannot be opened (%s); settings last only until the game closes",
              path.c_str(), reason.c_str());
    return createMemoryStore();
  }

  std::string why;
  if (moveAside(std::move(store), path, why)) {
    std::string retryReason;
    store = std::make_unique<SqliteStore>(path);
    if (store->open(retryReason) == OpenOutcome::kOpened) {
      logFormat("settings store %s is damaged (%s); moved it to %s.damaged and started from defaults",
                path.c_str(), reason.c_str(), path.c_str());
      return store;
    }
    why = "a new one cannot be opened: " + retryReason;
  }
  logFormat("settings store %s is damaged (%s) and %s; settings last only until the game closes",
            path.c_str(), reason.c_str(), why.c_str());
  return createMemoryStore();
}

}  // namespace engine
