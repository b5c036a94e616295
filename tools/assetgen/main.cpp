// assetgen: writes the game's whole asset tree (pictures, sounds, music, animations, font).
//
//   assetgen --out DIR [--font FILE --font-licence FILE] [--jobs N] [--only PREFIX]
//   assetgen --sheet FILE.png [--out DIR]   contact sheet of every picture (generated if no DIR)
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/sheet.h"

namespace {

using namespace assetgen;

// Ends the whole process with status 1 from whichever thread calls it. The font producers call it
// inside a worker, so their failure skips the shared failure string.
[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "assetgen: %s\n", message.c_str());
  std::exit(1);
}

// Tries every prefix that ends at a slash, then the whole path: "a/b/c" makes a, a/b and a/b/c.
// Starting at 1 skips the empty prefix before a leading slash, and an empty path succeeds with
// nothing made. EEXIST counts as success because several workers may be making the same folder at
// once.
bool makeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

// Writes through a temporary name, so a half-written file never looks finished.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  // A bare file name has no folder to make and goes to the current directory.
  auto slash = path.rfind('/');
  if (slash != std::string::npos && !makeDirs(path.substr(0, slash))) {
    error = std::strerror(errno);
    return false;
  }
  std::string tmp = path + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so it runs even after a short write; buffered bytes may fail to reach the
  // disk only at this point.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    // The error text is taken before remove, which can overwrite errno.
    error = std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Returns false only when the file can't be opened. An empty file gives true and no bytes, which
// the worker then reports as "made no bytes".
bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test must come first, or the unsigned subtraction would wrap for a short string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, font, licence, only;
  // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
  // needed.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves the loop's own i past it, so the value isn't parsed as an
    // option in the next round.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) die("missing value after " + a);
      return argv[++i];
    };
    if (a == "--out") out = value();
    else if (a == "--sheet") sheet = value();
    else if (a == "--font") font = value();
    else if (a == "--font-licence") licence = value();
    else if (a == "--only") only = value();
    else if (a == "--jobs") jobs = unsigned(std::max(1, std::atoi(value().c_str())));
    else die("unknown argument " + a + " (use --out DIR, --sheet FILE.png, --font, --font-licence, --jobs N, --only PREFIX)");
  }
  if (out.empty() && sheet.empty()) die("nothing to do: give --out DIR and/or --sheet FILE.png");

  AssetList list;
  addCatPictures(list);
  addGamePictures(list);
  addMenuPictures(list);
  addMapPictures(list);
  addAnimations(list);
  // A contact sheet shows pictures alone, so without an output folder the sounds, music and font
  // aren't made at all.
  if (!out.empty()) {
    addSounds(list);
    addMusic(list);
    if (!font.empty()) {
      list.push_back(dataAsset("Font/nikumaru.otf", [font] {
                        std::vector<std::uint8_t> b;
                        if (!readFile(font, b)) die("cannot read the font " + font);
                        return b;
                      }));
    }
    if (!licence.empty()) {
      list.push_back(dataAsset("Font/nikumaru-LICENSE.txt", [licence] {
                        std::vector<std::uint8_t> b;
                        if (!readFile(licence, b)) die("cannot read the font licence " + licence);
                        return b;
                      }));
    }
  }
  // Keeps the assets whose path starts with the prefix: "back/" keeps "back/Select/Back0.png".
  if (!only.empty()) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Asset& a) { return a.path.compare(0, only.size(), only) != 0; }),
               list.end());
  }
  // Costly assets start first, so a long one isn't left running alone at the end: the music at
  // cost 40 goes ahead of the map backgrounds at 10. Equal costs keep the order in which they were
  // added.
  std::stable_sort(list.begin(), list.end(), [](const Asset& a, const Asset& b) { return a.cost > b.cost; });

  auto start = std::chrono::steady_clock::now();
  // One slot per asset, sized before the threads start. Each worker writes only the slot of the
  // index it took, so no lock is needed.
  std::vector<SheetEntry> pictures(list.size());
  std::atomic<size_t> next{0};
  std::mutex failMutex;
  std::string failure;
  auto worker = [&] {
    for (;;) {
      // Hands each index to exactly one worker.
      size_t i = next.fetch_add(1);
      if (i >= list.size()) return;
      const Asset& asset = list[i];
      std::string error;
      std::vector<std::uint8_t> bytes;
      if (asset.picture) {
        bytes = renderPng(asset.picture(), error);
      } else {
        bytes = asset.bytes();
        if (bytes.empty()) error = "made no bytes";
      }
      // Empty bytes are the sign of failure for both kinds of asset.
      if (bytes.empty()) {
        std::lock_guard<std::mutex> lock(failMutex);
        failure = asset.path + ": " + error;
        // Moves the counter to the end so no worker takes another asset; those already begun still
        // finish, and if one of them fails too its message replaces this one.
        next = list.size();
        return;
      }
      if (!out.empty()) {
        std::string path = out + "/" + asset.path;
        if (!writeFile(path, bytes, error)) {
          std::lock_guard<std::mutex> lock(failMutex);
          failure = "cannot write " + path + ": " + error;
          next = list.size();
          return;
        }
      }
      // The bytes are moved away here, so this must follow the write.
      if (endsWith(asset.path, ".png")) pictures[i] = {asset.path, std::move(bytes)};
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
  // After the joins no worker is left, so failure and pictures can be read without the lock.
  for (auto& t : threads) t.join();
  if (!failure.empty()) die(failure);

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!out.empty()) std::printf("assetgen: %zu files in %s (%.1f s, %u threads)\n", list.size(), out.c_str(), seconds, jobs);

  if (!sheet.empty()) {
    // Slots of assets that aren't PNG files stayed empty and are dropped. The rest are sorted by
    // name because the list was in order of cost.
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [](const SheetEntry& e) { return e.png.empty(); }),
                   pictures.end());
    std::sort(pictures.begin(), pictures.end(), [](const SheetEntry& a, const SheetEntry& b) { return a.name < b.name; });
    std::string error;
    std::vector<std::uint8_t> png = drawSheet(pictures, error);
    if (png.empty()) die("contact sheet: " + error);
    if (!writeFile(sheet, png, error)) die("cannot write " + sheet + ": " + error);
    std::printf("assetgen: contact sheet of %zu pictures in %s\n", pictures.size(), sheet.c_str());
  }
  return 0;
}
