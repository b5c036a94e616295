// Integer settings that outlive the process.
#pragma once

#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int getInt(const std::string& key, int defaultValue) = 0;
  // Durable on return: a process killed right after still finds the value at its next start.
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void flush() = 0;
};

// SQLite file at `path`, one table settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
// A damaged file (not SQLite, truncated, garbage) is reported with one log line, moved aside as
// path + ".damaged" (with its -wal/-shm), and a fresh store starts from defaults. If even that
// cannot be opened, an in-memory store is used, so the game always has one. Never null.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path);

// Plain in-memory store (tests, and the last resort above).
std::unique_ptr<KeyValueStore> createMemoryStore();

}  // namespace engine
