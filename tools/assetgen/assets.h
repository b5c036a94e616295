// The asset list: every file of the tree, each with the code that makes its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/svg.h"

namespace assetgen {

struct Asset {
  std::string path;                                  // relative to the asset root
  std::function<Svg()> picture;                      // set for PNG pictures
  std::function<std::vector<std::uint8_t>()> bytes;  // set for everything else
  double cost = 1;                                   // rough, so heavy jobs start first
};

using AssetList = std::vector<Asset>;

inline Asset pictureAsset(std::string path, std::function<Svg()> draw, double cost = 1) {
  Asset a;
  a.path = std::move(path);
  a.picture = std::move(draw);
  a.cost = cost;
  return a;
}
inline Asset dataAsset(std::string path, std::function<std::vector<std::uint8_t>()> make, double cost = 1) {
  Asset a;
  a.path = std::move(path);
  a.bytes = std::move(make);
  a.cost = cost;
  return a;
}

// A button's normal and pushed pictures, w x h points, with a label (and an optional icon).
void addButtonPair(AssetList& list, const std::string& normal, const std::string& pushed, double w, double h,
                   const std::string& label, Rgb colour, double fontSize = 0, const std::string& icon = "");

void addCatPictures(AssetList& list);
void addGamePictures(AssetList& list);
void addMenuPictures(AssetList& list);
void addMapPictures(AssetList& list);
void addAnimations(AssetList& list);
void addSounds(AssetList& list);
void addMusic(AssetList& list);

// Pieces of art shared between pictures.
namespace art {
// One cat of `kind` in its rotation-0 frame, at (x, y), `cell` points to a cell; `held` draws the
// lifted drag pose. Returns SVG elements; `defs` receives clip paths (ids made unique by `id`).
std::string cat(int kind, bool held, double x, double y, double cell, const std::string& id,
                std::string& defs);
// A paw print centred at (x, y) about `size` across.
std::string paw(double x, double y, double size, Rgb fill, double rotation = 0);
}  // namespace art

}  // namespace assetgen
