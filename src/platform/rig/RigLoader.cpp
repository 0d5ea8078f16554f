/*
 * Builds an immutable Rig from JSON text or from a file, or returns one error message that begins
 * with the source. LoadRigFile reads the text and passes it to LoadRig, which parses it and has a
 * RigReader fill the rig. The reader goes through bones, then parts, then animations, because the
 * later two refer to bones by name and need their final indexes. Its status is shared by all the
 * reading methods: the first failure sticks, later calls fall through with defaults, and LoadRig
 * looks at the status once at the end and discards the half-filled rig.
 */
#include "platform/rig/RigLoader.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace tempo {

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Null means that the key is absent. A key written with a JSON null still gives a pointer, so
// "position": null is refused as a wrong type instead of taking the fallback. The pointer refers
// into `object` and is good only while that stays alive and unchanged.
const Json* Field(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The parent stays a name until the whole list has been read, since a bone may be listed before
// its parent. An empty name marks a root.
struct ParsedBone {
  RigBone bone;
  std::string parentName;
};

// The loaded bones by name, so that parts and timelines find theirs without a search each.
using BoneNames = std::unordered_map<std::string_view, int>;

// The keys are views of the name strings inside rig.bones, so the map must be made after the bones
// are complete, and the bones must not be added to, moved or renamed while it is in use.
BoneNames NamesOf(const Rig& rig) {
  BoneNames names;
  for (std::size_t i = 0; i < rig.bones.size(); ++i)
    names.emplace(rig.bones[i].name, static_cast<int>(i));
  return names;
}

// Reads one rig file. The first failure is kept in status() and nothing more is read: every
// reader gives back a harmless default once the reader has failed, and its caller stops there,
// so that a broken file is reported by its first fault.
class RigReader {
 public:
  const Status& status() const { return status_; }
  void Read(const Json& root, Rig& rig);

 private:
  bool failed() const { return !status_.ok(); }
  void Fail(const std::string& where, const std::string& what) {
    // Only the first failure is stored. Callers can therefore make several reads in a row and test
    // failed() afterwards without losing the original fault to a later one.
    if (status_) status_ = Failure{where.empty() ? what : where + ": " + what};
  }

  void CheckFields(const Json& object, std::initializer_list<std::string_view> known,
                   const std::string& where);
  bool RequireObject(const Json& value, const std::string& where);
  float ToNumber(const Json& value, const std::string& where, std::string_view field);
  float NumberField(const Json& object, std::string_view key, const std::string& where,
                    float fallback);
  Vec2 ToPair(const Json& value, const std::string& where, std::string_view field);
  Vec2 PairField(const Json& object, std::string_view key, const std::string& where, Vec2 fallback);
  Vec2 ToScale(const Json& value, const std::string& where);
  std::string StringField(const Json& object, std::string_view key, const std::string& where,
                          bool required);
  Color ToColor(const Json& value, const std::string& where);

  ParsedBone ReadBone(const Json& value, std::size_t index);
  std::vector<int> ResolveParents(const std::vector<ParsedBone>& bones);
  void FailCycle(const std::vector<int>& cycle, const std::vector<ParsedBone>& bones);
  std::vector<int> Depths(const std::vector<int>& parents, const std::vector<ParsedBone>& bones);
  void ReadBones(const Json& root, Rig& rig);

  int BoneNamed(const BoneNames& bones, const std::string& name, const std::string& where);
  int OrderField(const Json& object, const std::string& where);
  RigPart ReadPart(const Json& value, std::size_t index, const BoneNames& bones);
  void ReadParts(const Json& root, const BoneNames& bones, Rig& rig);

  float ReadKey(const Json& value, const std::string& where, float duration, float previousTime,
                BoneTimeline& timeline);
  BoneTimeline ReadTimeline(const std::string& boneName, const Json& keys, const BoneNames& bones,
                            const std::string& animationWhere, float duration);
  RigAnimation ReadAnimation(const std::string& name, const Json& value, const BoneNames& bones);
  void ReadAnimations(const Json& root, const BoneNames& bones, Rig& rig);

  Status status_;
};

// Refusing unknown fields turns a misspelling such as "rotaton" into an error; otherwise the bone
// would quietly keep its default rotation.
void RigReader::CheckFields(const Json& object, std::initializer_list<std::string_view> known,
                            const std::string& where) {
  if (failed()) return;
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      return Fail(where, "unknown field " + Quoted(key));
    }
  }
}

bool RigReader::RequireObject(const Json& value, const std::string& where) {
  if (failed()) return false;
  if (!value.is_object()) Fail(where, "must be a JSON object");
  // Also false when the reader had failed before the call, so one test of the result covers both
  // cases for the caller.
  return !failed();
}

float RigReader::ToNumber(const Json& value, const std::string& where, std::string_view field) {
  if (failed()) return 0;
  if (!value.is_number()) {
    Fail(where, Quoted(field) + " must be a number");
    return 0;
  }
  const float number = value.get<float>();
  // Checked after the conversion, because the value has to be finite in the type the rig stores:
  // 1e39 is an ordinary double but lies beyond the largest float, about 3.4e38.
  if (!std::isfinite(number)) {
    Fail(where, Quoted(field) + " must be a finite number");
    return 0;
  }
  return number;
}

float RigReader::NumberField(const Json& object, std::string_view key, const std::string& where,
                             float fallback) {
  const Json* value = Field(object, key);
  // The fallback covers an absent field only; one that is present with the wrong type is a
  // failure. ToNumber tests for an earlier failure itself.
  return value ? ToNumber(*value, where, key) : fallback;
}

Vec2 RigReader::ToPair(const Json& value, const std::string& where, std::string_view field) {
  if (failed()) return {};
  // The size is tested before the elements are indexed. Testing both types here gives one message
  // about the pair as a whole and leaves ToNumber only the finiteness to refuse.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Fail(where, Quoted(field) + " must be an array of two numbers");
    return {};
  }
  const float x = ToNumber(value[0], where, field);
  const float y = ToNumber(value[1], where, field);
  return {x, y};
}

Vec2 RigReader::PairField(const Json& object, std::string_view key, const std::string& where,
                          Vec2 fallback) {
  const Json* value = Field(object, key);
  return value ? ToPair(*value, where, key) : fallback;
}

// A uniform scale may be written as one number.
Vec2 RigReader::ToScale(const Json& value, const std::string& where) {
  // A scale of 2 becomes (2, 2). No failure test is needed here, because ToNumber and ToPair each
  // begin with one.
  if (value.is_number()) {
    const float s = ToNumber(value, where, "scale");
    return {s, s};
  }
  return ToPair(value, where, "scale");
}

std::string RigReader::StringField(const Json& object, std::string_view key,
                                   const std::string& where, bool required) {
  if (failed()) return {};
  const Json* value = Field(object, key);
  if (!value) {
    // `required` decides only about an absent field. A value that is not a string fails either
    // way, and an empty string is accepted, so a caller that cannot use one has to refuse it.
    if (required) Fail(where, "needs a " + Quoted(key) + " string");
    return {};
  }
  if (!value->is_string()) {
    Fail(where, Quoted(key) + " must be a string");
    return {};
  }
  return value->get<std::string>();
}

Color RigReader::ToColor(const Json& value, const std::string& where) {
  constexpr const char* kShape = "\"color\" must be an array of 3 or 4 numbers from 0 to 1";
  if (failed()) return {};
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    Fail(where, kShape);
    return {};
  }
  // The fourth channel keeps its 1 when the array has three numbers: [1, 0.5, 0] gives 1, 0.5, 0,
  // 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size() && !failed(); ++i) {
    channels[i] = ToNumber(value[i], where, "color");
    // After a failed ToNumber the channel is 0, which passes this range test, and the loop
    // condition then ends the reading.
    if (channels[i] < 0 || channels[i] > 1) Fail(where, kShape);
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// ---------------------------------------------------------------------------------------------
// Bones

ParsedBone RigReader::ReadBone(const Json& value, std::size_t index) {
  // Errors point to the bone by its place in the list until its name is known, and by its name
  // from then on.
  std::string where = "bones[" + std::to_string(index) + "]";
  ParsedBone parsed;
  if (!RequireObject(value, where)) return parsed;
  parsed.bone.name = StringField(value, "name", where, true);
  if (failed()) return parsed;
  if (parsed.bone.name.empty()) {
    Fail(where, "\"name\" must not be empty");
    return parsed;
  }
  where = "bone " + Quoted(parsed.bone.name);
  CheckFields(value, {"name", "parent", "position", "rotation", "scale"}, where);
  const Json* parent = Field(value, "parent");
  // An absent, null or empty parent leaves parentName empty, which ResolveParents takes as a root.
  if (parent && !parent->is_null()) parsed.parentName = StringField(value, "parent", where, true);
  parsed.bone.position = PairField(value, "position", where, {0, 0});
  parsed.bone.rotation = NumberField(value, "rotation", where, 0);
  if (const Json* scale = Field(value, "scale")) parsed.bone.scale = ToScale(*scale, where);
  return parsed;
}

// Index of each bone's parent in file order, -1 for roots; empty once the reader has failed.
std::vector<int> RigReader::ResolveParents(const std::vector<ParsedBone>& bones) {
  // All names are entered before any parent is looked up, so a child may precede its parent in the
  // file.
  std::map<std::string, int, std::less<>> byName;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    // emplace does not replace an existing entry; its false result reveals the duplicate, and the
    // error is reported for the later bone of the two.
    if (!byName.emplace(bones[i].bone.name, static_cast<int>(i)).second) {
      Fail("bone " + Quoted(bones[i].bone.name), "a bone of that name comes earlier in the list");
      return {};
    }
  }
  std::vector<int> parents;
  for (const ParsedBone& parsed : bones) {
    if (parsed.parentName.empty()) {
      parents.push_back(-1);
      continue;
    }
    const auto it = byName.find(parsed.parentName);
    if (it == byName.end()) {
      Fail("bone " + Quoted(parsed.bone.name),
           "parent " + Quoted(parsed.parentName) + " is not a bone of this rig");
      return {};
    }
    parents.push_back(it->second);
  }
  return parents;
}

// `cycle` must hold at least one bone. The first is repeated at the end to close the chain, as in
// "a" -> "b" -> "a"; a bone that is its own parent gives "a" -> "a".
void RigReader::FailCycle(const std::vector<int>& cycle, const std::vector<ParsedBone>& bones) {
  std::string chain;
  for (int bone : cycle) chain += Quoted(bones[bone].bone.name) + " -> ";
  chain += Quoted(bones[cycle.front()].bone.name);
  Fail("bone " + Quoted(bones[cycle.front()].bone.name), "its parents form a cycle: " + chain);
}

// The number of ancestors of every bone. Each walk up stops at a root or at a bone whose depth is
// known; meeting a bone of the walk itself again means the parents go round in a cycle, and the
// depths come back empty.
std::vector<int> RigReader::Depths(const std::vector<int>& parents,
                                   const std::vector<ParsedBone>& bones) {
  constexpr int kUnknown = -1;
  constexpr int kOnPath = -2;
  // Real depths start at 0, so the two negative marks cannot be mistaken for one. A bone leaves
  // kUnknown once, which keeps the total work proportional to the number of bones.
  std::vector<int> depths(parents.size(), kUnknown);
  for (std::size_t start = 0; start < parents.size(); ++start) {
    std::vector<int> path;
    int bone = static_cast<int>(start);
    while (bone >= 0 && depths[bone] == kUnknown) {
      depths[bone] = kOnPath;
      path.push_back(bone);
      bone = parents[bone];
    }
    // A kOnPath mark can only come from the current walk, since a finished walk replaces its marks
    // with depths.
    if (bone >= 0 && depths[bone] == kOnPath) {
      // The walk may enter the cycle from outside, so the bones before the meeting point are cut
      // off. If d's parent is a, and a and b are each other's parents, the path is d, a, b and the
      // cycle reported is a, b.
      FailCycle(std::vector<int>(std::find(path.begin(), path.end(), bone), path.end()), bones);
      return {};
    }
    // Starting at -1 above a root makes the root's own depth 0. The path is then unwound from the
    // top down: parents {1, 2, -1} give the path 0, 1, 2 and the depths {2, 1, 0}.
    int depth = bone < 0 ? -1 : depths[bone];
    for (auto it = path.rbegin(); it != path.rend(); ++it) depths[*it] = ++depth;
  }
  return depths;
}

// Bones are stored parents first, so that a pose is composed in one pass.
void RigReader::ReadBones(const Json& root, Rig& rig) {
  const Json* list = Field(root, "bones");
  if (!list || !list->is_array() || list->empty()) {
    return Fail("", "\"bones\" must be a non-empty array of bones");
  }
  std::vector<ParsedBone> bones;
  for (std::size_t i = 0; i < list->size() && !failed(); ++i) {
    bones.push_back(ReadBone((*list)[i], i));
  }
  if (failed()) return;
  const std::vector<int> parents = ResolveParents(bones);
  if (failed()) return;
  const std::vector<int> depths = Depths(parents, bones);
  if (failed()) return;
  std::vector<int> order(bones.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // A parent's depth is one less than its child's, so sorting by depth puts parents first, as
  // ComposeWorld requires. The stable sort keeps file order among bones of equal depth.
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return depths[x] < depths[y]; });
  std::vector<int> newIndex(bones.size());
  // Inverts `order`, because the parents are still file indexes and must be translated to the new
  // ones. With parents {2, -1, 1} the depths are {2, 0, 1}, `order` is {1, 2, 0} and newIndex is
  // {2, 0, 1}; file bone 0, whose parent was 2, is stored last with parent 1.
  for (std::size_t i = 0; i < order.size(); ++i) newIndex[order[i]] = static_cast<int>(i);
  for (int original : order) {
    RigBone bone = bones[original].bone;
    bone.parent = parents[original] < 0 ? -1 : newIndex[parents[original]];
    rig.bones.push_back(std::move(bone));
  }
}

// ---------------------------------------------------------------------------------------------
// Parts

// The bone's index, or 0 once the reader has failed.
int RigReader::BoneNamed(const BoneNames& bones, const std::string& name,
                         const std::string& where) {
  if (failed()) return 0;
  const auto found = bones.find(name);
  if (found == bones.end()) {
    Fail(where, "bone " + Quoted(name) + " is not a bone of this rig");
    return 0;
  }
  // An index into the reordered Rig::bones, not the bone's place in the file.
  return found->second;
}

int RigReader::OrderField(const Json& object, const std::string& where) {
  const Json* value = Field(object, "order");
  if (!value || failed()) return 0;
  constexpr auto kMax = std::numeric_limits<int>::max();
  constexpr auto kMin = std::numeric_limits<int>::min();
  // Unsigned values are compared as unsigned: the largest 64-bit one would turn into -1 as a
  // signed number and pass the range test. A fraction such as 1.5 is of neither integer kind and
  // is refused, as is 3000000000, which an int cannot hold.
  const bool fits = value->is_number_unsigned()
                        ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                        : value->is_number_integer() && value->get<std::int64_t>() >= kMin &&
                              value->get<std::int64_t>() <= kMax;
  if (!fits) {
    Fail(where, "\"order\" must be a whole number");
    return 0;
  }
  return static_cast<int>(value->get<std::int64_t>());
}

RigPart RigReader::ReadPart(const Json& value, std::size_t index, const BoneNames& bones) {
  std::string where = "parts[" + std::to_string(index) + "]";
  RigPart part;
  if (!RequireObject(value, where)) return part;
  part.name = StringField(value, "name", where, false);
  // The name is optional, so an unnamed part goes on being reported by its index.
  if (!part.name.empty()) where = "part " + Quoted(part.name);
  CheckFields(value, {"name", "bone", "sprite", "color", "size", "offset", "order"}, where);
  const std::string boneName = StringField(value, "bone", where, true);
  // No test is needed between these two calls: if the string could not be read, BoneNamed returns
  // 0 and the first error stands.
  part.bone = BoneNamed(bones, boneName, where);
  part.sprite = StringField(value, "sprite", where, false);
  if (const Json* color = Field(value, "color")) part.color = ToColor(*color, where);
  if (failed()) return part;
  const Json* size = Field(value, "size");
  if (!size) {
    Fail(where, "needs a \"size\": [width, height]");
    return part;
  }
  part.size = ToPair(*size, where, "size");
  if (failed()) return part;
  // A zero width or height is accepted; only negative sizes are refused.
  if (part.size.x < 0 || part.size.y < 0) {
    Fail(where, "\"size\" must not be negative");
    return part;
  }
  part.offset = PairField(value, "offset", where, {0, 0});
  part.order = OrderField(value, where);
  return part;
}

void RigReader::ReadParts(const Json& root, const BoneNames& bones, Rig& rig) {
  const Json* list = Field(root, "parts");
  if (!list || failed()) return;
  if (!list->is_array()) return Fail("", "\"parts\" must be an array of parts");
  for (std::size_t i = 0; i < list->size() && !failed(); ++i) {
    rig.parts.push_back(ReadPart((*list)[i], i, bones));
  }
  // Stable, so parts of equal order stay in file order and the later one is drawn on top. Orders
  // 1, 0, 1 put the second part first, then the first, then the third.
  std::stable_sort(rig.parts.begin(), rig.parts.end(),
                   [](const RigPart& x, const RigPart& y) { return x.order < y.order; });
}

// ---------------------------------------------------------------------------------------------
// Animations

template <class Value>
void AddKey(std::vector<RigKey<Value>>& keys, float time, Value value) {
  keys.push_back({time, value});
}

// Returns the key's time; adds nothing to the timeline once the reader has failed.
float RigReader::ReadKey(const Json& value, const std::string& where, float duration,
                         float previousTime, BoneTimeline& timeline) {
  if (!RequireObject(value, where)) return 0;
  CheckFields(value, {"time", "rotation", "position", "scale"}, where);
  if (failed()) return 0;
  const Json* timeValue = Field(value, "time");
  if (!timeValue) {
    Fail(where, "needs a \"time\"");
    return 0;
  }
  const float time = ToNumber(*timeValue, where, "time");
  if (failed()) return 0;
  // Both ends are allowed: a key may lie exactly at 0 or at the duration.
  if (time < 0 || time > duration) {
    std::ostringstream what;
    what << "time " << time << " lies outside the animation's duration 0.." << duration;
    Fail(where, what.str());
    return 0;
  }
  // One time order holds for the bone's whole list, not for each channel. A rotation key at 0.5
  // followed by a position key at 0.5 is refused; the two belong in a single key. Sample's binary
  // search relies on this order.
  if (time <= previousTime) {
    Fail(where, "keys must be in increasing time order");
    return 0;
  }
  const Json* rotation = Field(value, "rotation");
  const Json* position = Field(value, "position");
  const Json* scale = Field(value, "scale");
  if (!rotation && !position && !scale) {
    Fail(where, "sets none of \"rotation\", \"position\", \"scale\"");
    return 0;
  }
  // The zero values for absent channels are placeholders and are not stored. All three channels
  // are converted before the first is added, so a key with a bad scale does not leave its rotation
  // behind in the timeline.
  const float turn = rotation ? ToNumber(*rotation, where, "rotation") : 0;
  const Vec2 offset = position ? ToPair(*position, where, "position") : Vec2{};
  const Vec2 stretch = scale ? ToScale(*scale, where) : Vec2{};
  if (failed()) return 0;
  if (rotation) AddKey(timeline.rotation, time, turn);
  if (position) AddKey(timeline.position, time, offset);
  if (scale) AddKey(timeline.scale, time, stretch);
  return time;
}

BoneTimeline RigReader::ReadTimeline(const std::string& boneName, const Json& keys,
                                     const BoneNames& bones, const std::string& animationWhere,
                                     float duration) {
  const std::string where = animationWhere + ", bone " + Quoted(boneName);
  BoneTimeline timeline;
  // Reported under the animation alone, because BoneNamed puts the bone's name into the message
  // itself.
  timeline.bone = BoneNamed(bones, boneName, animationWhere);
  if (failed()) return timeline;
  if (!keys.is_array() || keys.empty()) {
    Fail(where, "must be a non-empty array of keys");
    return timeline;
  }
  // Below any permitted time, so that a first key at 0 passes the increasing-order test.
  float previousTime = -1;
  for (std::size_t i = 0; i < keys.size() && !failed(); ++i) {
    const std::string keyWhere = where + ", key " + std::to_string(i);
    previousTime = ReadKey(keys[i], keyWhere, duration, previousTime, timeline);
  }
  return timeline;
}

RigAnimation RigReader::ReadAnimation(const std::string& name, const Json& value,
                                      const BoneNames& bones) {
  RigAnimation animation;
  if (name.empty()) {
    Fail("", "an animation's name must not be empty");
    return animation;
  }
  const std::string where = "animation " + Quoted(name);
  if (!RequireObject(value, where)) return animation;
  CheckFields(value, {"duration", "bones"}, where);
  if (failed()) return animation;
  animation.name = name;
  const Json* duration = Field(value, "duration");
  if (!duration) {
    Fail(where, "needs a \"duration\" in seconds");
    return animation;
  }
  animation.duration = ToNumber(*duration, where, "duration");
  if (failed()) return animation;
  // The player takes the looping time modulo the duration and divides by it to count cycles, so 0
  // must not get through.
  if (animation.duration <= 0) {
    std::ostringstream what;
    what << "\"duration\" must be greater than 0, not " << animation.duration;
    Fail(where, what.str());
    return animation;
  }
  const Json* timelines = Field(value, "bones");
  // An animation without "bones" is valid: it shows the rest pose for its duration.
  if (!timelines) return animation;
  if (!timelines->is_object()) {
    Fail(where, "\"bones\" must map bone names to arrays of keys");
    return animation;
  }
  for (const auto& [boneName, keys] : timelines->items()) {
    if (failed()) break;
    animation.timelines.push_back(ReadTimeline(boneName, keys, bones, where, animation.duration));
  }
  return animation;
}

void RigReader::ReadAnimations(const Json& root, const BoneNames& bones, Rig& rig) {
  const Json* animations = Field(root, "animations");
  if (!animations || failed()) return;
  if (!animations->is_object()) return Fail("", "\"animations\" must map names to animations");
  for (const auto& [name, value] : animations->items()) {
    // A failed animation has already been appended by the time this ends the loop; that does no
    // harm, as LoadRig does not hand out the rig after a failure.
    if (failed()) break;
    rig.animations.push_back(ReadAnimation(name, value, bones));
  }
}

// Bones first: parts and timelines name them.
void RigReader::Read(const Json& root, Rig& rig) {
  if (!root.is_object()) return Fail("", "a rig file must hold one JSON object");
  CheckFields(root, {"bones", "parts", "animations"}, "");
  if (failed()) return;
  ReadBones(root, rig);
  if (failed()) return;
  // Taken only now, when the bones have their final order. The parts and animations are read
  // without touching rig.bones, so the views in the map stay valid.
  const BoneNames bones = NamesOf(rig);
  ReadParts(root, bones, rig);
  // Needs no test after ReadParts, since it returns at once when the reader has failed.
  ReadAnimations(root, bones, rig);
}

Failure Refuse(std::string_view source, const std::string& what) {
  return Failure{std::string(source) + ": " + what};
}

}  // namespace

Result<std::shared_ptr<const Rig>> LoadRig(std::string_view jsonText, std::string_view source) {
  // Also refuses a key given twice, which would drop an animation (or a field) without a word.
  Result<Json> parsed = ParseJson(jsonText);
  if (!parsed) return Refuse(source, parsed.error());
  // Mutable while the reader fills it; callers receive it as a pointer to const, so that it can be
  // shared without being changed.
  auto rig = std::make_shared<Rig>();
  rig->source = source;
  RigReader reader;
  reader.Read(*parsed, *rig);
  // The one place where the reader's failure becomes the caller's error. The partly filled rig is
  // freed on this return.
  if (!reader.status()) return Refuse(source, reader.status().error());
  return std::shared_ptr<const Rig>(std::move(rig));
}

Result<std::shared_ptr<const Rig>> LoadRigFile(const std::filesystem::path& path) {
  const std::string source = path.string();
  // Selects the overloads that report errors here instead of throwing. Its value is not read: a
  // query that fails counts as "no".
  std::error_code ec;
  // Regular files only: a FIFO would hold the start until something wrote to it.
  if (!std::filesystem::is_regular_file(path, ec)) {
    // The second query only chooses the wording: a directory is "not a regular file", while a path
    // with nothing there is "no such rig file".
    return Refuse(source,
                  std::filesystem::exists(path, ec) ? "not a regular file" : "no such rig file");
  }
  Result<std::string> text = ReadFile(path);
  if (!text) return Refuse(source, text.error());
  return LoadRig(*text, source);
}

}  // namespace tempo
