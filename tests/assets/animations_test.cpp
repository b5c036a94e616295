// The animation files load with the engine's own reader, with the armature and movement names
// the screens ask for, and their pictures are beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/armature_data.h"
#include "tests/assets/asset_tree.h"

namespace {

// Reads and parses one file. Failures are recorded with EXPECT, so the function still returns
// whatever was parsed, possibly nothing; callers check the count before they touch element 0.
std::vector<engine::ArmatureData> loadFile(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(asset_tree::readBytes(name, bytes)) << name;
  std::vector<engine::ArmatureData> out;
  std::string error;
  // The folder is the name up to its last slash: "back/StageKuma/StageKuma.ExportJson" gives
  // "back/StageKuma". The parser receives it along with the text.
  const std::string folder = name.substr(0, name.find_last_of('/'));
  EXPECT_TRUE(engine::parseArmatureFile(std::string(bytes.begin(), bytes.end()), folder, out, error)) << name << ": " << error;
  return out;
}

TEST(Animations, EachFileHasTheArmatureAndMovementsTheScreensPlay) {
  struct Case {
    const char* file;
    const char* armature;
    std::vector<const char*> movements;
    bool loop;
  };
  // These strings are lookup keys and must match the files letter for letter, odd spellings
  // included: the armature "Orenge" has a movement called "Orange".
  const Case cases[] = {
      {"Rogo/Rogo.ExportJson", "Rogo", {"Rogo"}, false},
      {"back/StageKuma/StageKuma.ExportJson", "StageKuma", {"StageKuma_L", "StageKuma_R"}, true},
      {"Conplete/Blue/Blue.ExportJson", "Blue", {"Blue"}, true},
      {"Conplete/Green/Green.ExportJson", "Green", {"Green"}, true},
      {"Conplete/Orenge/Orenge.ExportJson", "Orenge", {"Orange"}, true},
      {"Conplete/Pink/Pink.ExportJson", "Pink", {"Pink"}, true},
      {"Conplete/Purple/Purple.ExportJson", "Purple", {"Purple"}, true},
      {"Conplete/Yellow/Yellow.ExportJson", "Yellow", {"Yellow"}, true},
  };
  for (const Case& c : cases) {
    auto armatures = loadFile(c.file);
    // ASSERT rather than EXPECT, because indexing an empty vector on the next line would be
    // undefined.
    ASSERT_EQ(armatures.size(), 1u) << c.file;
    const engine::ArmatureData& a = armatures[0];
    EXPECT_EQ(a.name, c.armature);
    for (const char* m : c.movements) {
      const engine::MovementData* movement = a.movement(m);
      ASSERT_NE(movement, nullptr) << c.file << " has no movement " << m;
      EXPECT_EQ(movement->loop, c.loop) << c.file << " " << m;
    }
    // Every picture a bone names is beside the file and decodes.
    for (const auto& bone : a.bones) {
      // A bone may have no picture of its own; there is then nothing to load.
      if (bone.picture.empty()) continue;
      EXPECT_TRUE(asset_tree::load(bone.picture).ok()) << c.file << " names " << bone.picture;
    }
  }
}

TEST(Animations, LogoPlaysAboutTwoAndAHalfSecondsWithoutBlendIn) {
  auto armatures = loadFile("Rogo/Rogo.ExportJson");
  ASSERT_EQ(armatures.size(), 1u);
  const engine::MovementData* m = armatures[0].movement("Rogo");
  ASSERT_NE(m, nullptr);
  // Duration is counted in frames, so dividing by the frame rate gives seconds: 150 frames at 60 a
  // second would be 2.5. The tolerance accepts 2.25 to 2.75.
  const double seconds = m->duration / armatures[0].frameRate;
  EXPECT_NEAR(seconds, 2.5, 0.25);
  EXPECT_FALSE(m->loop);
  EXPECT_EQ(m->durationTo, 0.0f);
}

TEST(Animations, BearShowsOneFacingPerMovement) {
  auto armatures = loadFile("back/StageKuma/StageKuma.ExportJson");
  ASSERT_EQ(armatures.size(), 1u);
  const engine::ArmatureData& a = armatures[0];
  for (const char* side : {"L", "R"}) {
    const engine::MovementData* m = a.movement(std::string("StageKuma_") + side);
    ASSERT_NE(m, nullptr);
    std::vector<engine::BonePose> pose;
    // Samples a third of the way in, away from both ends of the movement. The pose must hold one
    // entry per bone, in bone order, since the loop below pairs them by index.
    a.sample(m, m->duration / 3, pose);
    ASSERT_EQ(pose.size(), a.bones.size());
    for (size_t i = 0; i < a.bones.size(); ++i) {
      if (a.bones[i].picture.empty()) continue;
      // rfind with position 0 is a prefix test: in StageKuma_L the picture bones whose names start
      // with "L" must be fully opaque and the others fully transparent.
      const bool shown = a.bones[i].name.rfind(side, 0) == 0;
      EXPECT_EQ(pose[i].opacity, shown ? 255.0f : 0.0f) << side << " " << a.bones[i].name;
    }
  }
}

}  // namespace
