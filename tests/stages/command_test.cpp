// The stages command as people and scripts call it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/stages/report.h"

namespace {

struct Outcome {
  // Stays -1 when the pipes cannot be made or the child does not exit normally, so it never equals
  // a real exit code.
  int status = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

// Reads both pipes to their ends, whichever has data, so neither side can stall.
void drain(int outFd, int errFd, std::string* out, std::string* err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* text[2] = {out, err};
  char buf[65536];
  // Number of pipes that have not reached their end yet.
  int open = 2;
  while (open > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      // POLLHUP matters because a closed pipe with nothing left may report only that; the read
      // then returns 0 and ends it. Finished entries hold -1, which poll skips.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        text[i]->append(buf, n);
      } else {
        // End of file and read errors both finish the pipe. The descriptors are closed here, so
        // the caller must not close them again.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

Outcome run(std::vector<std::string> args) {
  // The program path becomes argv[0] and is also what execv runs, without a PATH search.
  args.insert(args.begin(), STAGES_COMMAND);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    std::vector<char*> argv;
    // These pointers refer into args, which must not change before execv.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; 127 differs from the 0, 1 and 2 that the tests expect.
    _exit(127);
  }
  // While the parent holds the write ends, drain would never see end of file.
  close(out[1]);
  close(err[1]);
  Outcome r;
  drain(out[0], err[0], &r.out, &r.err);
  int status = 0;
  // Wait only after draining: a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(StagesCommand, BadInputGivesOneUsageLine) {
  // Stage numbers run from 1 to 100, so 0 and 101 sit just outside; 5x checks that trailing text
  // is refused.
  const std::vector<std::vector<std::string>> cases = {
      {},         {"solve", "0"}, {"solve", "101"}, {"solve", "x"},  {"solve", "-1"}, {"solve", "5x"},
      {"solve"},  {"solve", ""},  {"solve", "1", "2"}, {"count", "0"}, {"frobnicate"},  {"generate", "seed"},
  };
  for (const auto& args : cases) {
    const Outcome r = run(args);
    std::string name;
    for (const std::string& a : args) name += "'" + a + "' ";
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_EQ(r.err.rfind("usage: stages ", 0), 0u) << name;
    // The first newline is also the last character, so there is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << name;
    EXPECT_TRUE(r.out.empty()) << name;
  }
}

TEST(StagesCommand, SolvePrintsEveryPiece) {
  for (int no : {1, 100}) {
    const Outcome r = run({"solve", std::to_string(no)});
    EXPECT_EQ(r.status, 0);
    size_t pieces = 0;
    // The leading newline means a piece counts only at the start of a line, and some line must
    // come before the first piece.
    for (size_t at = r.out.find("\nkind "); at != std::string::npos; at = r.out.find("\nkind ", at + 1)) ++pieces;
    EXPECT_EQ(pieces, no == 1 ? 6u : 14u) << r.out;
  }
}

TEST(StagesCommand, ExportIsTheCatalogueJson) {
  const Outcome r = run({"export"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, stages::catalogueJson(stages::shippedCatalogue()) + "\n");
}

TEST(StagesCommand, AtlasWritesAPicture) {
  const std::string path = testing::TempDir() + "/atlas.png";
  const Outcome r = run({"atlas", path});
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream in(path, std::ios::binary);
  std::string head(8, '\0');
  in.read(&head[0], 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  std::remove(path.c_str());

  // A failed write gives status 1, distinct from 2 for wrong usage.
  const Outcome bad = run({"atlas", "/nonexistent-dir/atlas.png"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("/nonexistent-dir/atlas.png"), std::string::npos);
}

}  // namespace
