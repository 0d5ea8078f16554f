/*
 * Turns a rig and one moment of an animation into bone transforms. SampleLocals first writes the
 * rest pose and then overwrites the channels the animation has keys for; ComposeWorld chains those
 * local maps down the hierarchy into rig space. They run in that order, since ComposeWorld reads
 * one entry per bone from the vector SampleLocals has sized.
 */
#include "platform/rig/Rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tempo {

int Rig::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const RigAnimation* Rig::FindAnimation(std::string_view name) const {
  for (const RigAnimation& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

BoneTransform BoneTransform::FromLocal(const BoneLocal& local) {
  // Scales first, then rotates: (a, b) is the image of the x axis and (c, d) that of the y axis.
  // At 90 degrees and scale (2, 1), the point (1, 0) goes to about (0, 2) before the position is
  // added.
  const float radians = local.rotation * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * local.scale.x, sine * local.scale.x, -sine * local.scale.y,
          cosine * local.scale.y, local.position.x,     local.position.y};
}

BoneTransform BoneTransform::Then(const BoneTransform& child) const {
  return {a * child.a + c * child.b,        b * child.a + d * child.b,
          a * child.c + c * child.d,        b * child.c + d * child.d,
          a * child.tx + c * child.ty + tx, b * child.tx + d * child.ty + ty};
}

namespace {

float Lerp(float from, float to, float f) {
  return from + (to - from) * f;
}

Vec2 Lerp(Vec2 from, Vec2 to, float f) {
  return {Lerp(from.x, to.x, f), Lerp(from.y, to.y, f)};
}

// Keys are in strictly increasing time order (the loader sees to it), so no span is empty.
template <class Value>
Value Sample(const std::vector<RigKey<Value>>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The early returns guarantee a later key, and one before it. Keys 10 at time 0 and 20 at time 2
  // give f = 0.25 and 12.5 at time 0.5.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time,
                       [](float t, const RigKey<Value>& key) { return t < key.time; });
  const auto previous = next - 1;
  const float f = (time - previous->time) / (next->time - previous->time);
  return Lerp(previous->value, next->value, f);
}

void ApplyTimeline(const BoneTimeline& timeline, float time, BoneLocal& local) {
  // Sample reads front() and back(), so an empty channel must not reach it.
  if (!timeline.rotation.empty()) local.rotation = Sample(timeline.rotation, time);
  if (!timeline.position.empty()) local.position = Sample(timeline.position, time);
  if (!timeline.scale.empty()) local.scale = Sample(timeline.scale, time);
}

}  // namespace

void SampleLocals(const Rig& rig, const RigAnimation* animation, float time,
                  std::vector<BoneLocal>& locals) {
  locals.resize(rig.bones.size());
  for (std::size_t i = 0; i < rig.bones.size(); ++i) {
    const RigBone& bone = rig.bones[i];
    locals[i] = {bone.position, bone.rotation, bone.scale};
  }
  if (!animation) return;
  for (const BoneTimeline& timeline : animation->timelines) {
    ApplyTimeline(timeline, time, locals[timeline.bone]);
  }
}

void ComposeWorld(const Rig& rig, const std::vector<BoneLocal>& locals,
                  std::vector<BoneTransform>& world) {
  world.resize(rig.bones.size());
  for (std::size_t i = 0; i < rig.bones.size(); ++i) {
    const BoneTransform local = BoneTransform::FromLocal(locals[i]);
    const int parent = rig.bones[i].parent;
    // A parent's index is lower than its child's, so world[parent] already belongs to this pose.
    world[i] = parent < 0 ? local : world[parent].Then(local);
  }
}

}  // namespace tempo
