// What an `.ExportJson` file holds once read (the format is described in FORMAT.md beside this
// file): armatures of bones and their movements, and the pose of a bone at a frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// A bone's pose relative to its parent: position in points, rotation in degrees (clockwise),
// scale, opacity 0..255.
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;

  // Parent space from bone space, with the engine's node conventions.
  Affine toParent() const;
  static BonePose mix(const BonePose& from, const BonePose& to, float t);
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  BonePose setup;
  int z = 0;
  std::string picture;  // asset path (the file's folder + image), empty for none
  Vec2 pivot{0.5f, 0.5f};
};

enum class Easing { Linear, EaseInOut, Step };

struct Keyframe {
  float frame = 0;
  BonePose pose;  // fields the keyframe leaves out hold the bone's set-up values
  Easing easing = Easing::Linear;
};

struct Track {
  int bone = 0;
  std::vector<Keyframe> keys;  // sorted by frame
};

struct MovementData {
  std::string name;
  float duration = 1;  // frames
  bool loop = false;
  float durationTo = 0;  // frames of blend from the previous pose
  std::vector<Track> tracks;
};

struct ArmatureData {
  std::string name;
  float frameRate = 60;
  std::vector<BoneData> bones;
  std::vector<int> drawOrder;  // bone indices by z, then list order
  std::vector<MovementData> movements;

  int boneIndex(const std::string& bone) const;
  const MovementData* movement(const std::string& name) const;
  // Every bone's pose at a frame of a movement (null: the set-up pose).
  void sample(const MovementData* movement, float frame, std::vector<BonePose>& out) const;
};

// Reads a whole file. folder is the file's folder in the asset tree (picture paths are joined to
// it). On failure returns false with the reason in error, and out is left empty.
bool parseArmatureFile(const std::string& text, const std::string& folder, std::vector<ArmatureData>& out,
                       std::string& error);

}  // namespace engine
