/*
 * Exercises the integer store returned by engine::openSqliteStore against files in a temporary
 * directory made fresh for each test. The fixture routes log output into lines_, so a test can
 * check both what the store returns and how often it complains. Tests close a store by leaving a
 * scope and then open the same path again, which shows what reached the disk. Two parameterised
 * suites feed in damaged files, which are renamed and replaced, and paths that cannot hold a file,
 * where values last only as long as the store. The last test kills a child process to show that a
 * value is kept once setInt has returned.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string;
    // afterwards it holds the real directory name.
    std::string pattern = (fs::temp_directory_path() / "kv_store_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "settings.db").string();
    // The sink captures this fixture, so it must not outlive the test; TearDown replaces it.
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // Drop the sink before the fixture is destroyed, since it still points at lines_.
    engine::setLogSink({});
    fs::remove_all(dir_);
  }

  static void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> lines_;
};

TEST_F(KeyValueStoreTest, KeepsValuesAcrossReopen) {
  // Keys are data, never SQL: quotes and statement text must come back as plain keys.
  const std::vector<std::pair<std::string, int>> values = {
      {"SOUNDFLG", 1},          {"LEVEL007", 1},           {"APPCNT", INT_MAX},
      {"BEFORESTAGE", INT_MIN}, {"it's; DROP TABLE settings;--", 5}, {"", -3},
  };
  {
    // The inner scope destroys this store before the second open, so later reads come from the
    // file. The two reads use different defaults, 0 and 1, to show that an absent key gives back
    // the caller's own default.
    auto store = engine::openSqliteStore(path_);
    EXPECT_EQ(store->getInt("SOUNDFLG", 0), 0);
    EXPECT_EQ(store->getInt("BEFORESTAGE", 1), 1);
    store->setInt("SOUNDFLG", 7);  // overwritten below
    for (const auto& [key, value] : values) store->setInt(key, value);
    store->flush();
  }
  auto store = engine::openSqliteStore(path_);
  // 42 is not among the stored values, so a lost key cannot pass for a kept one.
  for (const auto& [key, value] : values) EXPECT_EQ(store->getInt(key, 42), value) << key;
  EXPECT_EQ(store->getInt("LEVEL008", 42), 42);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(KeyValueStoreTest, EmptyFileIsAnEmptyStore) {
  writeFile(path_, "");
  {
    auto store = engine::openSqliteStore(path_);
    EXPECT_EQ(store->getInt("REVIEW", 0), 0);
    // No flush here: the value has to last through setInt and the store's destruction alone.
    store->setInt("REVIEW", 1);
  }
  EXPECT_EQ(engine::openSqliteStore(path_)->getInt("REVIEW", 0), 1);
  EXPECT_TRUE(lines_.empty());
  // A zero-length file counts as new, not damaged, so nothing may be set aside.
  EXPECT_FALSE(fs::exists(path_ + ".damaged"));
}

// A real store file big enough to span many pages.
std::string realDatabaseBytes(const std::string& path) {
  {
    // The store must be closed before the file is read back, hence the scope.
    auto store = engine::openSqliteStore(path);
    // Each key is 46 to 48 characters long (5 + 1 to 3 digits + 40), so 400 of them hold over
    // 18,000 bytes of key text.
    for (int i = 0; i < 400; ++i) store->setInt("LEVEL" + std::to_string(i) + std::string(40, 'x'), i);
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(path);
  return bytes;
}

struct DamageCase {
  // Becomes the test name suffix, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  // Returns the bytes to plant at path_. The scratch path is for cases that first build a real
  // database and then cut it.
  std::function<std::string(const std::string& scratchPath)> contents;
  bool withLog;  // a -wal file beside it
};

class DamagedStoreTest : public KeyValueStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsReportedOnceSetAsideAndReplaced) {
  const std::string bytes = GetParam().contents((dir_ / "scratch.db").string());
  // An empty file is a valid empty store, so an empty result here would test the wrong thing.
  ASSERT_FALSE(bytes.empty());
  writeFile(path_, bytes);
  if (GetParam().withLog) writeFile(path_ + "-wal", "stale log");

  {
    auto store = engine::openSqliteStore(path_);
    // Fatal on mismatch, because the next lines index lines_[0].
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(path_), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find("damaged"), std::string::npos) << lines_[0];
    EXPECT_EQ(store->getInt("SOUNDFLG", 0), 0);
    EXPECT_EQ(store->getInt("BEFORESTAGE", 1), 1);
    store->setInt("SOUNDFLG", 1);
  }
  // The damaged file must be kept byte for byte, not repaired or rewritten.
  EXPECT_EQ(readFile(path_ + ".damaged"), bytes);
  if (GetParam().withLog) {
    // SQLite finds a log by adding -wal to the database name. Moving the log as well keeps the
    // pair together and stops the stale log from being matched with the replacement.
    EXPECT_EQ(readFile(path_ + ".damaged-wal"), "stale log");
  }

  // The replacement is a real store.
  EXPECT_EQ(engine::openSqliteStore(path_)->getInt("SOUNDFLG", 0), 1);
  // Still one line: opening the replacement again must not report anything.
  EXPECT_EQ(lines_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"GarbageBytes",
                   [](const std::string&) {
                     // A fixed seed gives the same garbage on every run.
                     std::mt19937 random(7);
                     std::string bytes(4096, '\0');
                     for (char& c : bytes) c = static_cast<char>(random());
                     return bytes;
                   },
                   true},
        DamageCase{"TextFile", [](const std::string&) { return std::string("SOUNDFLG=1\nLEVEL001=1\n"); },
                   false},
        DamageCase{"TruncatedDatabase",
                   [](const std::string& scratch) {
                     const std::string full = realDatabaseBytes(scratch);
                     // The first half keeps an intact file header, so the damage shows only in the
                     // missing pages.
                     return full.substr(0, full.size() / 2);
                   },
                   false},
        DamageCase{"HeaderOnly",
                   [](const std::string& scratch) { return realDatabaseBytes(scratch).substr(0, 60); },
                   false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

struct UnusablePath {
  const char* name;
  // Creates the obstacle inside dir as well as returning the path, so it must run before the store
  // is opened.
  std::function<std::string(const fs::path& dir)> make;
};

class UnusableStorePathTest : public KeyValueStoreTest,
                              public ::testing::WithParamInterface<UnusablePath> {};

TEST_P(UnusableStorePathTest, FallsBackToMemory) {
  const std::string path = GetParam().make(dir_);
  {
    auto store = engine::openSqliteStore(path);
    // Even with no usable file the caller gets a working store, so it needs no null branch for
    // this case.
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(path), std::string::npos) << lines_[0];
    EXPECT_EQ(store->getInt("LEVEL001", 0), 0);
    store->setInt("LEVEL001", 1);
    EXPECT_EQ(store->getInt("LEVEL001", 0), 1);
    store->flush();
  }
  // Nothing was moved or written in its place.
  EXPECT_FALSE(fs::exists(path + ".damaged"));
  // A second open starts empty, which shows that the 1 lived only in the first store.
  EXPECT_EQ(engine::openSqliteStore(path)->getInt("LEVEL001", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStorePathTest,
    ::testing::Values(UnusablePath{"DirectoryAtPath",
                                   [](const fs::path& dir) {
                                     fs::create_directory(dir / "settings.db");
                                     return (dir / "settings.db").string();
                                   }},
                      UnusablePath{"InsideARegularFile",
                                   [](const fs::path& dir) {
                                     // A regular file stands where a directory is needed, so the
                                     // path below it cannot be created.
                                     std::ofstream(dir / "plain") << "x";
                                     return (dir / "plain" / "settings.db").string();
                                   }}),
    [](const ::testing::TestParamInfo<UnusablePath>& info) { return std::string(info.param.name); });

// The child sends one byte after both setInt calls have returned, and the parent kills it only
// after reading that byte. The store's destructor therefore never runs in the child.
TEST_F(KeyValueStoreTest, SetSurvivesSigkillRightAfterItReturns) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = engine::openSqliteStore(path_);
    store->setInt("SOUNDFLG", 1);
    store->setInt("LEVEL042", 1);
    const char byte = 'k';
    // _exit skips destructors and the test framework's exit work, which belong to the parent.
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) pause();  // killed here, store still open
  }
  // The parent's copy of the write end must be closed, or the read below would never see end of
  // file if the child died early.
  close(ready[1]);
  char byte = 0;
  const bool signalled = read(ready[0], &byte, 1) == 1;  // EOF if the child died early
  // The child is not reaped until waitpid, so the pid still refers to it even if it has already
  // exited.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  // Checked only after the child is reaped and the pipe closed, so a failure leaves neither
  // behind.
  ASSERT_TRUE(signalled);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = engine::openSqliteStore(path_);
  EXPECT_EQ(store->getInt("SOUNDFLG", 0), 1);
  EXPECT_EQ(store->getInt("LEVEL042", 0), 1);
  // After the fork the child logs into its own copy of lines_, so this covers only the parent's
  // reopening.
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
