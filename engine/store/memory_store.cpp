/*
 * Keeps integer settings in a hash map that lasts as long as the store object; a missing key
 * yields the caller's default without being inserted.
 */
#include <string>
#include <unordered_map>

#include "engine/store/key_value_store.h"

namespace engine {
namespace {

class MemoryStore : public KeyValueStore {
 public:
  int getInt(const std::string& key, int defaultValue) override {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
  }
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  // Sets take effect at once, so nothing is pending.
  void flush() override {}

 private:
  std::unordered_map<std::string, int> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> createMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
