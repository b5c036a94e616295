/*
 * Plays bone movements and draws the result. Armature::update passes frame time to
 * ArmatureAnimation::advance, which moves the blend or the frame counter and has refreshPose write
 * one pose per bone into the armature; draw then chains those poses from parent to child and
 * places the pictures. Poses, pictures and transforms share the bone's index. Movement handlers
 * run in the middle of advance and may call play or stop, which generation_ makes visible to the
 * code that called them.
 */
#include "engine/armature/armature.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/armature_library.h"
#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/draw_context.h"

namespace engine {
namespace {
// Armature pictures are made at content scale 2: their size in points is half their pixels.
constexpr float kPictureScale = 2.0f;
// Frame counts are sums of many small steps; this much short of the end counts as the end.
constexpr double kFrameSlack = 1e-6;
// A huge step (a long stall) reports at most this many cycles.
constexpr long kMaxCyclesPerStep = 64;
}  // namespace

// Animation ----------------------------------------------------------------------------------

void ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
  if (!owner_.data_) return;  // an empty armature: its creation was logged already
  const MovementData* m = owner_.data_->movement(movement);
  if (!m) {
    logLine("armature \"" + owner_.armatureName_ + "\" has no movement \"" + movement + "\"");
    return;
  }
  // A copy, because refreshPose overwrites pose_ on every step of the blend and must keep mixing
  // from the same start.
  from_ = owner_.pose_;
  movement_ = m;
  name_ = movement;
  playing_ = true;
  loop_ = loop < 0 ? m->loop : loop > 0;
  frame_ = 0;
  blendFrames_ = durationTo < 0 ? m->durationTo : durationTo;
  blendDone_ = 0;
  // Tells a report() in progress that its movement was replaced, even when the same one is played
  // again.
  ++generation_;
  refreshPose();
}

void ArmatureAnimation::stop() {
  playing_ = false;
  ++generation_;
}

void ArmatureAnimation::refreshPose() {
  const ArmatureData& data = *owner_.data_;
  if (blendDone_ < blendFrames_) {
    std::vector<BonePose> target;
    data.sample(movement_, 0, target);
    // With a blend of 10 frames and 4 done, k is 0.4. The target stays frame 0 for the whole
    // blend, and the movement itself starts afterwards.
    const float k = static_cast<float>(blendDone_ / blendFrames_);
    owner_.pose_.resize(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) owner_.pose_[i] = BonePose::mix(from_[i], target[i], k);
    return;
  }
  data.sample(movement_, static_cast<float>(frame_), owner_.pose_);
}

bool ArmatureAnimation::report(MovementEvent event) {
  if (!handler_) return true;
  const unsigned generation = generation_;
  // The handler may replace itself or take the armature off the screen.
  Handler handler = handler_;
  // Copied because a play() inside the handler changes name_ while the handler still holds the
  // reference.
  const std::string name = name_;
  handler(&owner_, event, name);
  return generation == generation_;
}

// Works in frames of the file's rate: 1/60 s at 30 frames a second is half a frame. The pose is
// refreshed before each report, so a handler sees the bones where the movement has arrived.
void ArmatureAnimation::advance(float dt) {
  if (!playing_ || !movement_ || dt <= 0) return;
  double frames = static_cast<double>(dt) * owner_.data_->frameRate;
  if (blendDone_ < blendFrames_) {
    blendDone_ += frames;
    if (blendDone_ + kFrameSlack < blendFrames_) {
      refreshPose();
      return;
    }
    // The blend is over; what is left of the step plays the movement.
    frames = std::max(0.0, blendDone_ - blendFrames_);
    // Clearing both makes refreshPose sample the movement from here on. With 4.5 of 5 blend frames
    // done and a step of 1, the remaining 0.5 becomes the first frame_ value.
    blendDone_ = blendFrames_ = 0;
  }
  frame_ += frames;
  const double end = movement_->duration;
  if (frame_ + kFrameSlack < end) {
    refreshPose();
    return;
  }
  if (!loop_) {
    frame_ = end;
    // Cleared before the report: a handler that starts the next movement sets it again, and
    // clearing it afterwards would stop that one.
    playing_ = false;
    refreshPose();
    report(MovementEvent::Complete);
    return;
  }
  // At frame 25 of a 10 frame movement this is 2 cycles and frame_ becomes 5. The division relies
  // on the reader refusing durations that are not above 0. A frame_ within the slack below the end
  // counts as a full cycle, and the clamp then starts it at 0.
  long cycles = static_cast<long>(std::floor((frame_ + kFrameSlack) / end));
  frame_ = std::max(0.0, frame_ - static_cast<double>(cycles) * end);
  refreshPose();
  // Limits the reports only; frame_ has already taken every cycle into account.
  cycles = std::min(cycles, kMaxCyclesPerStep);
  for (long i = 0; i < cycles; ++i)
    if (!report(MovementEvent::LoopComplete)) return;
}

// Node ---------------------------------------------------------------------------------------

Armature::Armature() : animation_(*this) {}

Armature* Armature::create(const std::string& name) {
  auto* a = new Armature();
  a->armatureName_ = name;
  a->data_ = ArmatureLibrary::shared().find(name);
  if (!a->data_) {
    logLine("armature \"" + name + "\" was never loaded: it shows nothing");
    return a;
  }
  TextureCache& cache = Director::get()->textures();
  a->pictures_.resize(a->data_->bones.size());
  for (std::size_t i = 0; i < a->data_->bones.size(); ++i) {
    const std::string& picture = a->data_->bones[i].picture;
    if (!picture.empty()) a->pictures_[i] = cache.get(picture);  // a missing one is logged there
  }
  // The setup pose, so the armature can be drawn and asked for bones before the first play.
  a->data_->sample(nullptr, 0, a->pose_);
  return a;
}

// Points into the live pose, so the values behind it change as the movement advances.
const BonePose* Armature::bonePose(const std::string& bone) const {
  const int i = data_ ? data_->boneIndex(bone) : -1;
  return i < 0 ? nullptr : &pose_[static_cast<std::size_t>(i)];
}

void Armature::boneTransforms(std::vector<Affine>& out) const {
  out.resize(pose_.size());
  for (std::size_t i = 0; i < pose_.size(); ++i) {
    const int parent = data_->bones[i].parent;  // always an earlier bone
    const Affine local = pose_[i].toParent();
    out[i] = parent < 0 ? local : out[static_cast<std::size_t>(parent)] * local;
  }
}

Affine Armature::boneTransform(const std::string& bone) const {
  const int i = data_ ? data_->boneIndex(bone) : -1;
  if (i < 0) return Affine::identity();
  std::vector<Affine> all;
  boneTransforms(all);
  return all[static_cast<std::size_t>(i)];
}

void Armature::update(float dt) {
  if (!data_) return;
  // report() also reads generation_ after the handler returns, so the object has to outlive that
  // call.
  RefPtr<Node> keep(this);  // a movement handler may remove the armature
  animation_.advance(dt);
}

void Armature::onEnter() {
  Node::onEnter();
  if (data_) scheduleUpdate();
}

void Armature::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void Armature::draw(DrawContext& ctx, const Affine& world, float opacity) {
  if (!data_ || opacity <= 0) return;
  boneTransforms(transforms_);
  for (int i : data_->drawOrder) {
    const auto& picture = pictures_[static_cast<std::size_t>(i)];
    if (!picture) continue;
    const BoneData& bone = data_->bones[static_cast<std::size_t>(i)];
    const Size size{picture->pixelWidth() / kPictureScale, picture->pixelHeight() / kPictureScale};
    // The picture's pivot sits on the bone's origin.
    const Affine pivot{1, 0, 0, 1, -bone.pivot.x * size.width, -bone.pivot.y * size.height};
    // Applied from right to left: pivot shift, bone to armature, armature to world. A 200 x 120
    // pixel picture is 100 x 60 points, and a pivot of (0.5, 0.5) shifts it by (-50, -30).
    const Affine t = world * transforms_[static_cast<std::size_t>(i)] * pivot;
    const float alpha = opacity * (pose_[static_cast<std::size_t>(i)].opacity / 255.0f);
    const PixelRect src{0, 0, static_cast<float>(picture->pixelWidth()), static_cast<float>(picture->pixelHeight())};
    drawQuad(ctx, *picture, src, size, t, alpha, color());
  }
}

}  // namespace engine
