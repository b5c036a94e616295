// An armature on the screen: its bones' pictures drawn in z order, posed by the movement that
// plays. Time moves with the frame loop (update), so a movement waits while the loop is stopped
// and follows the frame clock exactly.
//
//   ArmatureLibrary::shared().addFile("Rogo/Rogo.ExportJson");
//   Armature* logo = Armature::create("Rogo");
//   logo->animation().play("Rogo");  // the file's own blend and loop
//   logo->animation().setMovementHandler([](Armature*, MovementEvent, const std::string&) { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature_data.h"
#include "engine/scene/node.h"

namespace engine {

class Armature;
class Texture;

enum class MovementEvent {
  Complete,      // a movement played once reached its last frame (it holds that pose)
  LoopComplete,  // a looping movement finished a cycle
};

class ArmatureAnimation {
 public:
  using Handler = std::function<void(Armature*, MovementEvent, const std::string& movement)>;

  // durationTo: frames of blend from the current pose into the movement's first frame, -1 for
  // the movement's own; loop: 0 plays once, 1 loops, -1 the movement's own. An unknown movement
  // is logged and changes nothing.
  void play(const std::string& movement, int durationTo = -1, int loop = -1);
  // Holds the current pose; reports nothing.
  void stop();

  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }
  // Empty before the first play.
  const std::string& currentMovement() const { return name_; }
  // Frames into the movement (0 while blending in).
  float currentFrame() const { return static_cast<float>(frame_); }

  void setMovementHandler(Handler handler) { handler_ = std::move(handler); }

 private:
  friend class Armature;
  explicit ArmatureAnimation(Armature& owner) : owner_(owner) {}
  void advance(float dt);
  void refreshPose();
  // False when the handler started something else (then the caller stops).
  bool report(MovementEvent event);

  Armature& owner_;
  const MovementData* movement_ = nullptr;
  std::string name_;
  bool playing_ = false;
  bool loop_ = false;
  double frame_ = 0;
  double blendFrames_ = 0, blendDone_ = 0;
  std::vector<BonePose> from_;
  unsigned generation_ = 0;
  Handler handler_;
};

class Armature : public Node {
 public:
  // An armature loaded through ArmatureLibrary; an unknown name gives an empty node (logged).
  static Armature* create(const std::string& name);

  const std::string& armatureName() const { return armatureName_; }
  bool isEmpty() const { return !data_; }
  ArmatureAnimation& animation() { return animation_; }
  const ArmatureAnimation& animation() const { return animation_; }
  void setMovementHandler(ArmatureAnimation::Handler handler) { animation_.setMovementHandler(std::move(handler)); }

  // A bone's current pose relative to its parent bone; null when there is no such bone.
  const BonePose* bonePose(const std::string& bone) const;
  // Armature space from the bone's space (identity for an unknown bone).
  Affine boneTransform(const std::string& bone) const;

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

  Armature();

 protected:
  void draw(DrawContext& ctx, const Affine& world, float opacity) override;

 private:
  friend class ArmatureAnimation;
  void boneTransforms(std::vector<Affine>& out) const;

  std::string armatureName_;
  std::shared_ptr<const ArmatureData> data_;
  std::vector<std::shared_ptr<Texture>> pictures_;  // per bone, null for none
  std::vector<BonePose> pose_;
  std::vector<Affine> transforms_;  // scratch for drawing
  ArmatureAnimation animation_;
};

}  // namespace engine
