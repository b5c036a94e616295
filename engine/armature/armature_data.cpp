/*
 * Reads armature descriptions from JSON and works out bone poses at a given frame.
 * parseArmatureFile hands the parsed tree to Reader, which goes down from file to armature, bones,
 * movements and keyframes and stops at the first error. Bones are read before movements because
 * tracks look them up by name. The checks made on the way are what ArmatureData::sample and the
 * armature's playing code rely on later: parents listed first, keys sorted, no empty tracks,
 * durations above 0.
 */
#include "engine/armature/armature_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/action/action.h"

namespace engine {

using Json = nlohmann::json;

Affine BonePose::toParent() const {
  // Same conventions as a node: scale, then clockwise rotation, then translation (y up).
  float cs = 1, sn = 0;
  if (rotation != 0) {
    // Negated because the matrix turns counter-clockwise for positive angles. At rotation 90 and
    // scale 1 the point (1, 0) goes to (0, -1), a quarter turn clockwise with y up.
    const float r = -rotation * 3.14159265358979f / 180.0f;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

// Rotation is mixed as a plain number, not by the shorter way round: halfway from 350 to 10 is
// 180.
BonePose BonePose::mix(const BonePose& a, const BonePose& b, float t) {
  auto lerp = [t](float p, float q) { return p + (q - p) * t; };
  return {lerp(a.x, b.x),           lerp(a.y, b.y),           lerp(a.rotation, b.rotation),
          lerp(a.scaleX, b.scaleX), lerp(a.scaleY, b.scaleY), lerp(a.opacity, b.opacity)};
}

// The index also selects the bone's entry in poses, pictures and tracks. Names are unique, so the
// first match is the only one.
int ArmatureData::boneIndex(const std::string& bone) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

// The pointer leads into movements and holds only while that list is unchanged.
const MovementData* ArmatureData::movement(const std::string& n) const {
  for (const MovementData& m : movements)
    if (m.name == n) return &m;
  return nullptr;
}

namespace {

// Needs at least one key, sorted by frame. Frames before the first key or after the last hold that
// key's pose, which also leaves the search below with a neighbour on both sides. Of two inner keys
// on the same frame the later one counts from that frame on, which makes a jump.
BonePose poseOnTrack(const Track& track, float frame) {
  const auto& keys = track.keys;
  if (frame <= keys.front().frame) return keys.front().pose;
  if (frame >= keys.back().frame) return keys.back().pose;
  // The first key after the frame; the segment starts one before it.
  const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](float f, const Keyframe& k) { return f < k.frame; });
  const Keyframe& from = *(next - 1);
  const Keyframe& to = *next;
  const float span = to.frame - from.frame;
  float t = span > 0 ? (frame - from.frame) / span : 1.0f;
  // The easing belongs to the key that opens the segment. Between keys at 0 and 10, frame 4 gives
  // t 0.4 when linear, 0.32 with EaseInOut, and 0 with Step, which holds the first pose until the
  // next key.
  switch (from.easing) {
    case Easing::Linear: break;
    case Easing::EaseInOut: t = easeInOutCurve(t, 2.0f); break;
    case Easing::Step: t = 0; break;
  }
  return BonePose::mix(from.pose, to.pose, t);
}

}  // namespace

void ArmatureData::sample(const MovementData* m, float frame, std::vector<BonePose>& out) const {
  out.resize(bones.size());
  // Setup poses go in first, so a bone without a track in this movement rests there instead of
  // keeping what an earlier movement left in out.
  for (std::size_t i = 0; i < bones.size(); ++i) out[i] = bones[i].setup;
  if (!m) return;
  for (const Track& track : m->tracks) out[static_cast<std::size_t>(track.bone)] = poseOnTrack(track, frame);
}

// Reading ------------------------------------------------------------------------------------

namespace {

// Each reader returns an empty string on success, else the reason.
struct Reader {
  // The methods below return true or false; the reason for a failure is kept here.
  std::string error;

  bool fail(const std::string& why) {
    // Keeps the first reason, the one closest to the cause. The constant false lets callers fail
    // and return in one statement.
    if (error.empty()) error = why;
    return false;
  }

  // A missing key is a success and leaves out as it was, so the caller puts the default there
  // beforehand. Required keys need a check of their own. The string and boolean readers work the
  // same way.
  bool number(const Json& obj, const char* key, float& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return fail(where + ": \"" + key + "\" is not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v)) return fail(where + ": \"" + key + "\" is not finite");
    out = static_cast<float>(v);
    return true;
  }

  bool string(const Json& obj, const char* key, std::string& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return fail(where + ": \"" + key + "\" is not a string");
    out = it->get<std::string>();
    return true;
  }

  bool boolean(const Json& obj, const char* key, bool& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return fail(where + ": \"" + key + "\" is not true or false");
    out = it->get<bool>();
    return true;
  }

  bool array(const Json& obj, const char* key, const Json*& out, const std::string& where) {
    // Stands in for a missing list, so callers can loop without a null test. It is static because
    // out keeps pointing to it after the return; otherwise out points into the JSON tree.
    static const Json empty = Json::array();
    auto it = obj.find(key);
    out = &empty;
    if (it == obj.end()) return true;
    if (!it->is_array()) return fail(where + ": \"" + key + "\" is not a list");
    out = &*it;
    return true;
  }

  // The values already in p are the defaults: a new bone's own for a setup pose, the bone's setup
  // for a keyframe.
  bool pose(const Json& obj, BonePose& p, const std::string& where) {
    if (!(number(obj, "x", p.x, where) && number(obj, "y", p.y, where) &&
          number(obj, "rotation", p.rotation, where) && number(obj, "scaleX", p.scaleX, where) &&
          number(obj, "scaleY", p.scaleY, where) && number(obj, "opacity", p.opacity, where)))
      return false;
    if (p.opacity < 0 || p.opacity > 255) return fail(where + ": \"opacity\" is outside 0..255");
    return true;
  }

  bool bone(const Json& j, ArmatureData& a, const std::string& folder, const std::string& where0) {
    if (!j.is_object()) return fail(where0 + ": a bone is not an object");
    BoneData b;
    if (!string(j, "name", b.name, where0)) return false;
    if (b.name.empty()) return fail(where0 + ": a bone has no name");
    const std::string where = where0 + " bone \"" + b.name + "\"";
    if (a.boneIndex(b.name) >= 0) return fail(where + ": the name is used twice");
    std::string parent;
    if (!string(j, "parent", parent, where)) return false;
    if (!parent.empty()) {
      // The bone itself is not in the list yet, so this refuses a bone as its own parent as well
      // as one listed later. Cycles are thus impossible, and boneTransforms can go through the
      // bones once, from first to last.
      b.parent = a.boneIndex(parent);
      if (b.parent < 0) return fail(where + ": parent \"" + parent + "\" is not listed before it");
    }
    if (!pose(j, b.setup, where)) return false;
    // Without a "z" a bone takes its place in the list, so the third one gets 2 and later bones
    // are drawn over earlier ones.
    float z = static_cast<float>(a.bones.size());
    if (!number(j, "z", z, where)) return false;
    b.z = static_cast<int>(std::lround(z));
    std::string image;
    if (!string(j, "image", image, where)) return false;
    if (!image.empty()) b.picture = folder.empty() ? image : folder + "/" + image;
    if (auto it = j.find("pivot"); it != j.end()) {
      if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fail(where + ": \"pivot\" is not a pair of numbers");
      b.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    a.bones.push_back(std::move(b));
    return true;
  }

  bool keyframe(const Json& j, const ArmatureData& a, const MovementData& m, Track& track, const std::string& where) {
    if (!j.is_object()) return fail(where + ": a keyframe is not an object");
    Keyframe k;
    // A keyframe that gives only "x" keeps the setup values for everything else, not those of the
    // keyframe before it.
    k.pose = a.bones[static_cast<std::size_t>(track.bone)].setup;
    // Checked apart from the reading, since number() would let a missing frame pass.
    if (j.find("frame") == j.end()) return fail(where + ": a keyframe has no \"frame\"");
    if (!number(j, "frame", k.frame, where) || !pose(j, k.pose, where)) return false;
    if (k.frame < 0 || k.frame > m.duration)
      return fail(where + ": frame " + Json(k.frame).dump() + " is outside 0..duration");
    // Equal frames are allowed, for sudden changes; going backwards would break the binary search
    // in poseOnTrack.
    if (!track.keys.empty() && k.frame < track.keys.back().frame)
      return fail(where + ": keyframes are not sorted by frame");
    std::string easing = "linear";
    if (!string(j, "easing", easing, where)) return false;
    if (easing == "linear") k.easing = Easing::Linear;
    else if (easing == "easeInOut") k.easing = Easing::EaseInOut;
    else if (easing == "step") k.easing = Easing::Step;
    else return fail(where + ": unknown easing \"" + easing + "\"");
    track.keys.push_back(k);
    return true;
  }

  bool movement(const Json& j, ArmatureData& a, const std::string& where0) {
    if (!j.is_object()) return fail(where0 + ": a movement is not an object");
    MovementData m;
    if (!string(j, "name", m.name, where0)) return false;
    if (m.name.empty()) return fail(where0 + ": a movement has no name");
    const std::string where = where0 + " movement \"" + m.name + "\"";
    if (a.movement(m.name)) return fail(where + ": the name is used twice");
    if (j.find("duration") == j.end()) return fail(where + ": no \"duration\"");
    // Read before the tracks, because each keyframe is checked against the duration.
    if (!number(j, "duration", m.duration, where) || !boolean(j, "loop", m.loop, where) ||
        !number(j, "durationTo", m.durationTo, where))
      return false;
    // A looping movement divides by its duration to count cycles.
    if (m.duration <= 0) return fail(where + ": \"duration\" is not above 0");
    if (m.durationTo < 0) return fail(where + ": \"durationTo\" is below 0");
    if (auto it = j.find("tracks"); it != j.end()) {
      if (!it->is_object()) return fail(where + ": \"tracks\" is not an object");
      for (auto t = it->begin(); t != it->end(); ++t) {
        const std::string trackWhere = where + " track \"" + t.key() + "\"";
        Track track;
        track.bone = a.boneIndex(t.key());
        if (track.bone < 0) return fail(trackWhere + ": no such bone");
        if (!t.value().is_array()) return fail(trackWhere + ": not a list of keyframes");
        for (const Json& k : t.value())
          if (!keyframe(k, a, m, track, trackWhere)) return false;
        // A track without keys is dropped, since poseOnTrack reads the first and last key unasked.
        // The bone then shows its setup pose.
        if (!track.keys.empty()) m.tracks.push_back(std::move(track));
      }
    }
    a.movements.push_back(std::move(m));
    return true;
  }

  bool armature(const Json& j, float frameRate, const std::string& folder, std::vector<ArmatureData>& out) {
    if (!j.is_object()) return fail("an armature is not an object");
    ArmatureData a;
    a.frameRate = frameRate;
    if (!string(j, "name", a.name, "armature")) return false;
    if (a.name.empty()) return fail("an armature has no name");
    const std::string where = "armature \"" + a.name + "\"";
    // out holds only the armatures read so far from this text, so names are compared within one
    // file.
    for (const ArmatureData& other : out)
      if (other.name == a.name) return fail(where + ": the name is used twice");
    const Json* bones = nullptr;
    const Json* movements = nullptr;
    if (!array(j, "bones", bones, where) || !array(j, "movements", movements, where)) return false;
    for (const Json& b : *bones)
      if (!bone(b, a, folder, where)) return false;
    for (const Json& m : *movements)
      if (!movement(m, a, where)) return false;
    a.drawOrder.resize(a.bones.size());
    for (std::size_t i = 0; i < a.drawOrder.size(); ++i) a.drawOrder[i] = static_cast<int>(i);
    // Stable, so bones with equal z keep their order in the list: z values 1, 0, 1 give the order
    // 1, 0, 2.
    std::stable_sort(a.drawOrder.begin(), a.drawOrder.end(),
                     [&a](int p, int q) { return a.bones[p].z < a.bones[q].z; });
    out.push_back(std::move(a));
    return true;
  }

  bool file(const Json& root, const std::string& folder, std::vector<ArmatureData>& out) {
    if (!root.is_object()) return fail("the top level is not an object");
    std::string format;
    if (!string(root, "format", format, "file")) return false;
    if (format != "armature") return fail("\"format\" is not \"armature\"");
    auto version = root.find("version");
    // Has to be written as an integer; 1.0 is refused.
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != 1)
      return fail("\"version\" is not 1");
    float frameRate = 60;
    if (!number(root, "frameRate", frameRate, "file")) return false;
    if (frameRate <= 0) return fail("\"frameRate\" is not above 0");
    auto list = root.find("armatures");
    if (list == root.end() || !list->is_array()) return fail("\"armatures\" is not a list");
    for (const Json& a : *list)
      if (!armature(a, frameRate, folder, out)) return false;
    return true;
  }
};

}  // namespace

bool parseArmatureFile(const std::string& text, const std::string& folder, std::vector<ArmatureData>& out,
                       std::string& error) {
  out.clear();
  // The last argument turns exceptions off: bad syntax comes back as a discarded value, tested
  // next.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not JSON";
    return false;
  }
  Reader reader;
  bool ok = false;
  // A JSON access that throws inside the reader leaves ok false, and its message becomes the
  // reason unless one was recorded before.
  try {
    ok = reader.file(root, folder, out);
  } catch (const Json::exception& e) {
    reader.fail(e.what());
  }
  if (!ok) {
    error = reader.error.empty() ? "unreadable" : reader.error;
    // Drops the armatures read before the error, so the caller gets the whole file or nothing.
    out.clear();
    return false;
  }
  return true;
}

}  // namespace engine
