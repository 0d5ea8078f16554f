#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"

namespace tempo {

// A skeleton as loaded from a rig file (docs/rig-format.md): bones, the parts drawn on them and
// named animations. Rig units have y up and the origin at the rig's feet; a rig is immutable
// once loaded and shared between every view that shows it.

struct RigBone {
  std::string name;
  int parent = -1;  // index into Rig::bones, always lower than this bone's own index; -1 for a root
  // The rest pose, relative to the parent bone.
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

// A rectangle drawn on a bone: a picture, or a plain colour when there is no sprite.
struct RigPart {
  std::string name;
  int bone = 0;
  std::string sprite;  // empty: plain colour
  Color color;         // tint of the sprite, or the plain colour
  Vec2 size;           // rig units
  Vec2 offset;         // centre of the rectangle in the bone's space
  int order = 0;       // drawing order; Rig::parts is sorted by it
};

template <class Value>
struct RigKey {
  float time = 0;
  Value value{};
};

// The keys of one bone in one animation, per channel, in increasing time order. A channel
// without keys keeps the bone's rest value.
struct BoneTimeline {
  int bone = 0;
  std::vector<RigKey<float>> rotation;
  std::vector<RigKey<Vec2>> position;
  std::vector<RigKey<Vec2>> scale;
};

struct RigAnimation {
  std::string name;
  float duration = 0;  // seconds at time scale 1, greater than 0
  std::vector<BoneTimeline> timelines;
};

struct Rig {
  std::string source;  // the file it came from, for messages
  std::vector<RigBone> bones;
  std::vector<RigPart> parts;  // in drawing order: later parts are drawn over earlier ones
  std::vector<RigAnimation> animations;

  // -1 when there is no such bone.
  int FindBone(std::string_view name) const;
  const RigAnimation* FindAnimation(std::string_view name) const;
};

// A bone's local values at one moment of an animation.
struct BoneLocal {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

// An affine map from a bone's space to the rig's: x' = a x + c y + tx, y' = b x + d y + ty.
struct BoneTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 origin() const { return {tx, ty}; }
  static BoneTransform FromLocal(const BoneLocal& local);
  // This map after `child` (the child's space into the rig's through this one).
  BoneTransform Then(const BoneTransform& child) const;
};

// The local values of every bone at `time` of `animation` (the rest pose when it is null): each
// keyed channel is interpolated linearly between its keys and holds its first (last) key's value
// before (after) them. Fills `locals`, reusing its storage.
void SampleLocals(const Rig& rig, const RigAnimation* animation, float time,
                  std::vector<BoneLocal>& locals);
// Every bone's map into rig space, parents before children. Fills `world`, reusing its storage.
void ComposeWorld(const Rig& rig, const std::vector<BoneLocal>& locals,
                  std::vector<BoneTransform>& world);

}  // namespace tempo
