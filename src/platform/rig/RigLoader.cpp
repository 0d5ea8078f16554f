#include "platform/rig/RigLoader.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace tempo {

namespace {

// Thrown from anywhere inside the parse and turned into a refusal at the top, so that the
// readers below can stay straight-line code.
class RigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw RigError(where.empty() ? what : where + ": " + what);
}

const Json* Field(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void CheckFields(const Json& object, std::initializer_list<std::string_view> known,
                 const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      Fail(where, "unknown field " + Quoted(key));
    }
  }
}

const Json& RequireObject(const Json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be a JSON object");
  return value;
}

float ToNumber(const Json& value, const std::string& where, std::string_view field) {
  if (!value.is_number()) Fail(where, Quoted(field) + " must be a number");
  const float number = value.get<float>();
  if (!std::isfinite(number)) Fail(where, Quoted(field) + " must be a finite number");
  return number;
}

float NumberField(const Json& object, std::string_view key, const std::string& where,
                  float fallback) {
  const Json* value = Field(object, key);
  return value ? ToNumber(*value, where, key) : fallback;
}

Vec2 ToPair(const Json& value, const std::string& where, std::string_view field) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Fail(where, Quoted(field) + " must be an array of two numbers");
  }
  return {ToNumber(value[0], where, field), ToNumber(value[1], where, field)};
}

Vec2 PairField(const Json& object, std::string_view key, const std::string& where, Vec2 fallback) {
  const Json* value = Field(object, key);
  return value ? ToPair(*value, where, key) : fallback;
}

// A uniform scale may be written as one number.
Vec2 ToScale(const Json& value, const std::string& where) {
  if (value.is_number()) {
    const float s = ToNumber(value, where, "scale");
    return {s, s};
  }
  return ToPair(value, where, "scale");
}

std::string StringField(const Json& object, std::string_view key, const std::string& where,
                        bool required) {
  const Json* value = Field(object, key);
  if (!value) {
    if (required) Fail(where, "needs a " + Quoted(key) + " string");
    return {};
  }
  if (!value->is_string()) Fail(where, Quoted(key) + " must be a string");
  return value->get<std::string>();
}

Color ToColor(const Json& value, const std::string& where) {
  const bool shaped = value.is_array() && (value.size() == 3 || value.size() == 4);
  if (!shaped) Fail(where, "\"color\" must be an array of 3 or 4 numbers from 0 to 1");
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    channels[i] = ToNumber(value[i], where, "color");
    if (channels[i] < 0 || channels[i] > 1) {
      Fail(where, "\"color\" must be an array of 3 or 4 numbers from 0 to 1");
    }
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// ---------------------------------------------------------------------------------------------
// Bones

struct ParsedBone {
  RigBone bone;
  std::string parentName;
};

ParsedBone ReadBone(const Json& value, std::size_t index) {
  std::string where = "bones[" + std::to_string(index) + "]";
  RequireObject(value, where);
  ParsedBone parsed;
  parsed.bone.name = StringField(value, "name", where, true);
  if (parsed.bone.name.empty()) Fail(where, "\"name\" must not be empty");
  where = "bone " + Quoted(parsed.bone.name);
  CheckFields(value, {"name", "parent", "position", "rotation", "scale"}, where);
  const Json* parent = Field(value, "parent");
  if (parent && !parent->is_null()) parsed.parentName = StringField(value, "parent", where, true);
  parsed.bone.position = PairField(value, "position", where, {0, 0});
  parsed.bone.rotation = NumberField(value, "rotation", where, 0);
  if (const Json* scale = Field(value, "scale")) parsed.bone.scale = ToScale(*scale, where);
  return parsed;
}

// Index of each bone's parent in file order, -1 for roots.
std::vector<int> ResolveParents(const std::vector<ParsedBone>& bones) {
  std::map<std::string, int, std::less<>> byName;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (!byName.emplace(bones[i].bone.name, static_cast<int>(i)).second) {
      Fail("bone " + Quoted(bones[i].bone.name), "a bone of that name comes earlier in the list");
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
    }
    parents.push_back(it->second);
  }
  return parents;
}

[[noreturn]] void FailCycle(const std::vector<int>& cycle, const std::vector<ParsedBone>& bones) {
  std::string chain;
  for (int bone : cycle) chain += Quoted(bones[bone].bone.name) + " -> ";
  chain += Quoted(bones[cycle.front()].bone.name);
  Fail("bone " + Quoted(bones[cycle.front()].bone.name), "its parents form a cycle: " + chain);
}

// The number of ancestors of every bone. Each walk up stops at a root or at a bone whose depth is
// known; meeting a bone of the walk itself again means the parents go round in a cycle.
std::vector<int> Depths(const std::vector<int>& parents, const std::vector<ParsedBone>& bones) {
  constexpr int kUnknown = -1;
  constexpr int kOnPath = -2;
  std::vector<int> depths(parents.size(), kUnknown);
  for (std::size_t start = 0; start < parents.size(); ++start) {
    std::vector<int> path;
    int bone = static_cast<int>(start);
    while (bone >= 0 && depths[bone] == kUnknown) {
      depths[bone] = kOnPath;
      path.push_back(bone);
      bone = parents[bone];
    }
    if (bone >= 0 && depths[bone] == kOnPath) {
      FailCycle(std::vector<int>(std::find(path.begin(), path.end(), bone), path.end()), bones);
    }
    int depth = bone < 0 ? -1 : depths[bone];
    for (auto it = path.rbegin(); it != path.rend(); ++it) depths[*it] = ++depth;
  }
  return depths;
}

// Bones are stored parents first, so that a pose is composed in one pass.
void ReadBones(const Json& root, Rig& rig) {
  const Json* list = Field(root, "bones");
  if (!list || !list->is_array() || list->empty()) {
    Fail("", "\"bones\" must be a non-empty array of bones");
  }
  std::vector<ParsedBone> bones;
  for (std::size_t i = 0; i < list->size(); ++i) bones.push_back(ReadBone((*list)[i], i));
  const std::vector<int> parents = ResolveParents(bones);
  const std::vector<int> depths = Depths(parents, bones);
  std::vector<int> order(bones.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return depths[x] < depths[y]; });
  std::vector<int> newIndex(bones.size());
  for (std::size_t i = 0; i < order.size(); ++i) newIndex[order[i]] = static_cast<int>(i);
  for (int original : order) {
    RigBone bone = bones[original].bone;
    bone.parent = parents[original] < 0 ? -1 : newIndex[parents[original]];
    rig.bones.push_back(std::move(bone));
  }
}

// ---------------------------------------------------------------------------------------------
// Parts

// The loaded bones by name, so that parts and timelines find theirs without a search each.
using BoneNames = std::unordered_map<std::string_view, int>;

BoneNames NamesOf(const Rig& rig) {
  BoneNames names;
  for (std::size_t i = 0; i < rig.bones.size(); ++i)
    names.emplace(rig.bones[i].name, static_cast<int>(i));
  return names;
}

int BoneNamed(const BoneNames& bones, const std::string& name, const std::string& where) {
  const auto found = bones.find(name);
  if (found == bones.end()) Fail(where, "bone " + Quoted(name) + " is not a bone of this rig");
  return found->second;
}

int OrderField(const Json& object, const std::string& where) {
  const Json* value = Field(object, "order");
  if (!value) return 0;
  constexpr auto kMax = std::numeric_limits<int>::max();
  constexpr auto kMin = std::numeric_limits<int>::min();
  const bool fits = value->is_number_unsigned()
                        ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                        : value->is_number_integer() && value->get<std::int64_t>() >= kMin &&
                              value->get<std::int64_t>() <= kMax;
  if (!fits) Fail(where, "\"order\" must be a whole number");
  return static_cast<int>(value->get<std::int64_t>());
}

RigPart ReadPart(const Json& value, std::size_t index, const BoneNames& bones) {
  std::string where = "parts[" + std::to_string(index) + "]";
  RequireObject(value, where);
  RigPart part;
  part.name = StringField(value, "name", where, false);
  if (!part.name.empty()) where = "part " + Quoted(part.name);
  CheckFields(value, {"name", "bone", "sprite", "color", "size", "offset", "order"}, where);
  part.bone = BoneNamed(bones, StringField(value, "bone", where, true), where);
  part.sprite = StringField(value, "sprite", where, false);
  if (const Json* color = Field(value, "color")) part.color = ToColor(*color, where);
  const Json* size = Field(value, "size");
  if (!size) Fail(where, "needs a \"size\": [width, height]");
  part.size = ToPair(*size, where, "size");
  if (part.size.x < 0 || part.size.y < 0) Fail(where, "\"size\" must not be negative");
  part.offset = PairField(value, "offset", where, {0, 0});
  part.order = OrderField(value, where);
  return part;
}

void ReadParts(const Json& root, const BoneNames& bones, Rig& rig) {
  const Json* list = Field(root, "parts");
  if (!list) return;
  if (!list->is_array()) Fail("", "\"parts\" must be an array of parts");
  for (std::size_t i = 0; i < list->size(); ++i)
    rig.parts.push_back(ReadPart((*list)[i], i, bones));
  std::stable_sort(rig.parts.begin(), rig.parts.end(),
                   [](const RigPart& x, const RigPart& y) { return x.order < y.order; });
}

// ---------------------------------------------------------------------------------------------
// Animations

template <class Value>
void AddKey(std::vector<RigKey<Value>>& keys, float time, Value value) {
  keys.push_back({time, value});
}

// Returns the key's time.
float ReadKey(const Json& value, const std::string& where, float duration, float previousTime,
              BoneTimeline& timeline) {
  RequireObject(value, where);
  CheckFields(value, {"time", "rotation", "position", "scale"}, where);
  const Json* timeValue = Field(value, "time");
  if (!timeValue) Fail(where, "needs a \"time\"");
  const float time = ToNumber(*timeValue, where, "time");
  if (time < 0 || time > duration) {
    std::ostringstream what;
    what << "time " << time << " lies outside the animation's duration 0.." << duration;
    Fail(where, what.str());
  }
  if (time <= previousTime) Fail(where, "keys must be in increasing time order");
  const Json* rotation = Field(value, "rotation");
  const Json* position = Field(value, "position");
  const Json* scale = Field(value, "scale");
  if (!rotation && !position && !scale) {
    Fail(where, "sets none of \"rotation\", \"position\", \"scale\"");
  }
  if (rotation) AddKey(timeline.rotation, time, ToNumber(*rotation, where, "rotation"));
  if (position) AddKey(timeline.position, time, ToPair(*position, where, "position"));
  if (scale) AddKey(timeline.scale, time, ToScale(*scale, where));
  return time;
}

BoneTimeline ReadTimeline(const std::string& boneName, const Json& keys, const BoneNames& bones,
                          const std::string& animationWhere, float duration) {
  const std::string where = animationWhere + ", bone " + Quoted(boneName);
  BoneTimeline timeline;
  timeline.bone = BoneNamed(bones, boneName, animationWhere);
  if (!keys.is_array() || keys.empty()) Fail(where, "must be a non-empty array of keys");
  float previousTime = -1;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string keyWhere = where + ", key " + std::to_string(i);
    previousTime = ReadKey(keys[i], keyWhere, duration, previousTime, timeline);
  }
  return timeline;
}

RigAnimation ReadAnimation(const std::string& name, const Json& value, const BoneNames& bones) {
  if (name.empty()) Fail("", "an animation's name must not be empty");
  const std::string where = "animation " + Quoted(name);
  RequireObject(value, where);
  CheckFields(value, {"duration", "bones"}, where);
  RigAnimation animation;
  animation.name = name;
  const Json* duration = Field(value, "duration");
  if (!duration) Fail(where, "needs a \"duration\" in seconds");
  animation.duration = ToNumber(*duration, where, "duration");
  if (animation.duration <= 0) {
    std::ostringstream what;
    what << "\"duration\" must be greater than 0, not " << animation.duration;
    Fail(where, what.str());
  }
  const Json* timelines = Field(value, "bones");
  if (!timelines) return animation;
  if (!timelines->is_object()) Fail(where, "\"bones\" must map bone names to arrays of keys");
  for (const auto& [boneName, keys] : timelines->items()) {
    animation.timelines.push_back(ReadTimeline(boneName, keys, bones, where, animation.duration));
  }
  return animation;
}

void ReadAnimations(const Json& root, const BoneNames& bones, Rig& rig) {
  const Json* animations = Field(root, "animations");
  if (!animations) return;
  if (!animations->is_object()) Fail("", "\"animations\" must map names to animations");
  for (const auto& [name, value] : animations->items()) {
    rig.animations.push_back(ReadAnimation(name, value, bones));
  }
}

Failure Refuse(std::string_view source, const std::string& what) {
  return Failure{std::string(source) + ": " + what};
}

}  // namespace

Result<std::shared_ptr<const Rig>> LoadRig(std::string_view jsonText, std::string_view source) {
  // Also refuses a key given twice, which would drop an animation (or a field) without a word.
  Result<Json> parsed = ParseJson(jsonText);
  if (!parsed) return Refuse(source, parsed.error());
  const Json& root = *parsed;
  try {
    if (!root.is_object()) Fail("", "a rig file must hold one JSON object");
    CheckFields(root, {"bones", "parts", "animations"}, "");
    auto rig = std::make_shared<Rig>();
    rig->source = source;
    ReadBones(root, *rig);
    const BoneNames bones = NamesOf(*rig);
    ReadParts(root, bones, *rig);
    ReadAnimations(root, bones, *rig);
    return std::shared_ptr<const Rig>(std::move(rig));
  } catch (const RigError& error) {
    return Refuse(source, error.what());
  }
}

Result<std::shared_ptr<const Rig>> LoadRigFile(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::error_code ec;
  // Regular files only: a FIFO would hold the start until something wrote to it.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Refuse(source,
                  std::filesystem::exists(path, ec) ? "not a regular file" : "no such rig file");
  }
  Result<std::string> text = ReadFile(path);
  if (!text) return Refuse(source, text.error());
  return LoadRig(*text, source);
}

}  // namespace tempo
