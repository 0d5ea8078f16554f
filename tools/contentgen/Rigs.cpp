// The play screen's three characters as rigs (docs/rig-format.md): every body part is a picture
// drawn in the comics' style, and every animation is a pose over time (RigPoses.hpp) sampled
// into keys. Mirel dances in scene 1, Sabra in scene 2 and Tobin in scene 3.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Figures.hpp"
#include "RigPoses.hpp"
#include "Studio.hpp"

namespace contentgen {

namespace {

using Json = nlohmann::ordered_json;

// --- measures in rig units (y up, 0 at the ground): 700 tall, five head radii, as the comics'
// figures are built.
constexpr float kR = 140;            // head radius
constexpr float kLimb = kR * 0.14f;  // half the thickness of an arm or a leg
constexpr float kLine = kR * 0.06f;  // ink around the head and the clothes
constexpr float kLimbLine = 4.5f;    // ink around the limbs
constexpr float kUpperArm = 105, kForearm = 105;
constexpr float kThigh = 112, kShin = 112;
constexpr float kAnkle = 17;        // ankle height of a standing foot
constexpr float kHipHalf = 39;      // half the distance between the hip joints
constexpr Vec kWaist{0, 40};        // the body bone in the hips' space
constexpr Vec kNeck{0, 150};        // the head bone in the body's space
constexpr float kHeadCentre = 129;  // head centre above the neck
constexpr Vec kShoulder{63, 122};   // the right shoulder in the body's space
constexpr float kEyesY = kHeadCentre - kR * 0.12f;
constexpr float kMouthY = kHeadCentre - kR * 0.5f;
constexpr Vec kSkirtTop{0, 59};    // the skirt bone in the hips' space
constexpr float kStickRest = -10;  // a drumstick's turn in the hand, from the forearm
constexpr float kDegrees = 180.f / 3.14159265f;

// --- the parts' pictures

struct Part {
  std::string name, bone, sprite;
  Vec size, offset;
  int order;
};

// Draws a part's picture with `draw` (the part's centre at the canvas's centre, y down) and
// returns the part, sized as its picture.
Part SavePart(Studio& studio, Part part, float width, float height,
              const std::function<void(Canvas&, Vec centre)>& draw, std::string shows) {
  Canvas c(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
  draw(c, {c.width() / 2.f, c.height() / 2.f});
  studio.Save(c, part.sprite, std::nullopt, std::move(shows));
  part.size = {static_cast<float>(c.width()), static_cast<float>(c.height())};
  return part;
}

// A limb from its joint (at the bone, the picture's bottom) to its far end (the top), where a
// hand or a shoe sits; `reach` is how far the picture extends around either end.
Part SaveLimb(Studio& studio, Part part, float length, float reach,
              const std::function<void(Canvas&, Vec joint, Vec end)>& draw, std::string shows) {
  const float width = 2 * reach + 4;
  part.offset = {0, length / 2};
  return SavePart(
      studio, std::move(part), width, length + width,
      [&](Canvas& c, Vec centre) {
        draw(c, centre + Vec{0, length / 2}, centre - Vec{0, length / 2});
      },
      std::move(shows));
}

void Limb(Canvas& c, Vec joint, Vec end, Rgba colour) {
  c.FillOutlined(Capsule{joint, end, kLimb}, colour, kInk, kLimbLine);
}

// The ink line of a limb that hangs from another, without its round end at the joint.
struct LineAhead {
  Capsule limb;
  Vec along;  // from the joint towards the far end, of length 1
  float line;
  float Distance(Vec p) const { return std::max(limb.Distance(p) - line, -Dot(p - limb.a, along)); }
  Box Bounds() const { return limb.Bounds().Grown(line + 1); }
};

// A limb that hangs from another (a shin from a thigh, a forearm from an upper arm): its fill
// covers the round end of the limb above and its line stops at the joint, where the line around
// that round end takes over, so that the two read as one bent limb, not two pieces of a puppet.
void HangingLimb(Canvas& c, Vec joint, Vec end, Rgba colour) {
  const Capsule limb{joint, end, kLimb};
  c.Fill(LineAhead{limb, (end - joint) * (1 / Length(end - joint)), kLimbLine}, kInk);
  c.Fill(limb, colour);
}

struct Cast {
  Who who;
  std::string name;    // the rig's file name
  std::string prefix;  // of its pictures' names
  std::string shows;
};

// One picture serves both sides: the part on the left bone and its copy on the right one.
void AddBothSides(std::vector<Part>& parts, const Part& part) {
  for (const char* side : {"L", "R"}) {
    Part p = part;
    p.name += side;
    p.bone += side;
    parts.push_back(std::move(p));
  }
}

std::vector<Part> ArmsAndLegs(Studio& studio, const Cast& cast) {
  const Palette pal = PaletteOf(cast.who);
  const float hand = kLimb * 1.35f;
  const std::string p = "rig/" + cast.prefix;
  const std::string name = cast.name;
  const bool sleeves = cast.who == Who::Tobin;
  std::vector<Part> parts;
  AddBothSides(parts,
               SaveLimb(
                   studio, {"thigh", "leg", p + "_thigh", {}, {}, 1}, kThigh, kLimb + kLimbLine,
                   [&](Canvas& c, Vec joint, Vec end) { Limb(c, joint, end, pal.skin); },
                   name + "'s thigh."));
  AddBothSides(parts,
               SaveLimb(
                   studio, {"shin", "shin", p + "_shin", {}, {}, 1}, kShin, kR * 0.2f + kLimbLine,
                   [&](Canvas& c, Vec joint, Vec end) {
                     HangingLimb(c, joint, end, pal.skin);
                     // The shoe hangs below the ankle, which is up the picture.
                     c.FillOutlined(Ellipse{end - Vec{0, kR * 0.05f}, kR * 0.2f, kR * 0.11f},
                                    pal.shoes, kInk, kLimbLine * 1.3f);
                   },
                   name + "'s shin and shoe."));
  AddBothSides(
      parts,
      SaveLimb(
          studio, {"upperArm", "arm", p + "_upper_arm", {}, {}, 6}, kUpperArm, kLimb + kLimbLine,
          [&](Canvas& c, Vec joint, Vec end) {
            Limb(c, joint, end, pal.skin);
            if (sleeves)
              c.FillOutlined(Capsule{joint, joint - Vec{0, kUpperArm * 0.35f}, kLimb * 1.25f},
                             pal.outfit, kInk, kLimbLine);
          },
          name + "'s upper arm" + (sleeves ? " in a short sleeve." : ".")));
  AddBothSides(
      parts, SaveLimb(
                 studio, {"forearm", "fore", p + "_forearm", {}, {}, 6}, kForearm, hand + kLimbLine,
                 [&](Canvas& c, Vec joint, Vec end) {
                   HangingLimb(c, joint, end, pal.skin);
                   c.FillOutlined(Circle{end, hand}, pal.skin, kInk, kLimbLine);
                 },
                 name + "'s forearm and hand."));
  return parts;
}

// Each expression lies on a patch of the character's skin, so that it covers the face's own
// features exactly where it is drawn and nowhere else.
void SaveFaces(Studio& studio, const Cast& cast) {
  const Rgba skin = PaletteOf(cast.who).skin;
  const std::string p = "rig/" + cast.prefix;
  const auto eyes = [&](const std::string& sprite, Mood mood, const std::string& shows) {
    SavePart(
        studio, {"", "", sprite, {}, {}, 0}, kR * 1.1f, kR * 0.5f,
        [&](Canvas& c, Vec centre) {
          c.Fill(Ellipse{centre, kR * 0.54f, kR * 0.24f}, skin);
          DrawEyesPiece(c, mood, centre - Vec{0, kR * 0.12f}, kR);
        },
        shows);
  };
  eyes(p + "_eyes", Mood::Happy, cast.name + "'s round eyes with a shine.");
  eyes(p + "_eyes_joy", Mood::Joy, cast.name + "'s laughing eyes, two arcs.");
  const auto mouth = [&](const std::string& sprite, Mood mood, const std::string& shows) {
    SavePart(
        studio, {"", "", sprite, {}, {}, 0}, kR * 0.6f, kR * 0.5f,
        [&](Canvas& c, Vec centre) {
          c.Fill(Ellipse{centre, kR * 0.28f, kR * 0.24f}, skin);
          DrawMouthPiece(c, mood, centre - Vec{0, kR * 0.5f}, kR);
        },
        shows);
  };
  mouth(p + "_mouth", Mood::Happy, cast.name + "'s smiling mouth.");
  mouth(p + "_mouth_open", Mood::Joy, cast.name + "'s open laughing mouth.");
}

std::vector<Part> HeadParts(Studio& studio, const Cast& cast) {
  const std::string p = "rig/" + cast.prefix;
  std::vector<Part> parts;
  const float size = 2 * (kR * 1.2f + kLine) + 4;
  parts.push_back(SavePart(
      studio, {"head", "head", p + "_head", {}, {0, kHeadCentre}, 7}, size, size,
      [&](Canvas& c, Vec centre) { DrawHeadPiece(c, cast.who, centre, kR); },
      cast.name + "'s head without eyes and mouth: hair, face, cheeks and " +
          (cast.who == Who::Tobin ? "headband." : "bow.")));
  // A face shows one eyes part and one mouth part at a time, the others scaled to nothing.
  SaveFaces(studio, cast);
  const Vec eyes{std::ceil(kR * 1.1f), std::ceil(kR * 0.5f)};
  const Vec mouth{std::ceil(kR * 0.6f), std::ceil(kR * 0.5f)};
  parts.push_back(Part{"eyes", "eyes", p + "_eyes", eyes, {}, 8});
  parts.push_back(Part{"eyesJoy", "eyesJoy", p + "_eyes_joy", eyes, {}, 8});
  parts.push_back(Part{"mouth", "mouth", p + "_mouth", mouth, {}, 8});
  parts.push_back(Part{"mouthOpen", "mouthOpen", p + "_mouth_open", mouth, {}, 8});
  return parts;
}

std::vector<Part> TwinClothes(Studio& studio, const Cast& cast) {
  const Palette pal = PaletteOf(cast.who);
  const std::string p = "rig/" + cast.prefix;
  std::vector<Part> parts;
  // The tail hangs from its root on the head, down the picture.
  const float tailLength = Length(PonytailTip(cast.who) - PonytailRoot(cast.who)) * kR;
  parts.push_back(SaveLimb(
      studio, {"ponytail", "tail", p + "_ponytail", {}, {}, 0}, tailLength, kR * 0.34f + kLine,
      [&](Canvas& c, Vec root, Vec tip) { DrawPonytailPiece(c, cast.who, root, tip, kR); },
      cast.name + "'s ponytail."));
  const float top = 66, waist = 80, height = 140;
  parts.push_back(SavePart(
      studio, {"bodice", "body", p + "_bodice", {}, {0, kNeck.y - height / 2}, 4},
      2 * (waist + kLine) + 4, height + 2 * kLine + 4,
      [&](Canvas& c, Vec m) {
        const float y0 = m.y - height / 2, y1 = m.y + height / 2;
        c.FillOutlined(
            Polygon{{{m.x - top, y0}, {m.x + top, y0}, {m.x + waist, y1}, {m.x - waist, y1}}},
            pal.outfit, kInk, kLine);
        c.FillOutlined(RoundBox{m.x - waist + 2, y1 - 26, 2 * waist - 4, 22, 8}, pal.trim, kInk,
                       kLine * 0.6f);
        c.FillOutlined(Circle{{m.x, y0 + kR * 0.3f}, kR * 0.12f}, pal.trim, kInk, kLine * 0.6f);
      },
      cast.name + "'s dress from the collar to the sash at the waist."));
  const float skirtTop = 76, hem = 150, skirtHeight = 128;
  parts.push_back(SavePart(
      studio, {"skirt", "skirt", p + "_skirt", {}, {0, 6 - skirtHeight / 2}, 3},
      2 * (hem + kLine) + 4, skirtHeight + 2 * kLine + 4 + 14,
      [&](Canvas& c, Vec m) {
        const float y0 = m.y - skirtHeight / 2 - 7, y1 = m.y + skirtHeight / 2 - 7;
        using Shape = Union<Polygon, Ellipse>;
        const Shape skirt{
            Polygon{{{m.x - skirtTop, y0}, {m.x + skirtTop, y0}, {m.x + hem, y1}, {m.x - hem, y1}}},
            Ellipse{{m.x, y1}, hem, 14}};
        c.FillOutlined(skirt, pal.outfit, kInk, kLine);
        c.Fill(Capsule{{m.x - hem * 0.9f, y1 - 14}, {m.x + hem * 0.9f, y1 - 14}, 6}, pal.trim);
        for (int i = -2; i <= 2; ++i)  // pleats
          c.Fill(
              Capsule{{m.x + i * skirtTop * 0.35f, y0 + 16}, {m.x + i * hem * 0.38f, y1 - 26}, 2},
              Darker(pal.outfit, 0.82f));
      },
      cast.name + "'s flared skirt with a trim at the hem."));
  return parts;
}

std::vector<Part> TobinClothes(Studio& studio, const Cast& cast) {
  const Palette pal = PaletteOf(cast.who);
  const std::string p = "rig/" + cast.prefix;
  std::vector<Part> parts;
  const float half = kR * 0.62f, shirt = 190;
  parts.push_back(SavePart(
      studio, {"shirt", "body", p + "_shirt", {}, {0, kNeck.y - shirt / 2}, 4},
      2 * (half + kLine) + 4, shirt + 2 * kLine + 4,
      [&](Canvas& c, Vec m) {
        const float y0 = m.y - shirt / 2;
        c.FillOutlined(RoundBox{m.x - half, y0, 2 * half, shirt, kR * 0.2f}, pal.outfit, kInk,
                       kLine);
        // The drum's strap, from his left shoulder to his right hip.
        c.Fill(Capsule{{m.x - half * 0.7f, y0 + 6}, {m.x + half * 0.8f, y0 + shirt - 20}, 9},
               Hex(0x5a3a2a));
        c.Fill(Star({m.x - half * 0.35f, y0 + shirt * 0.55f}, kR * 0.22f, kR * 0.1f, 5), pal.trim);
      },
      "Tobin's green T-shirt with a star and the drum's strap."));
  parts.push_back(SavePart(
      studio, {"shorts", "hips", p + "_shorts", {}, {0, -14}, 2}, 2 * (kR * 0.6f + kLine) + 4,
      kR * 0.45f + 2 * kLine + 4,
      [&](Canvas& c, Vec m) {
        c.FillOutlined(
            RoundBox{m.x - kR * 0.6f, m.y - kR * 0.225f, kR * 1.2f, kR * 0.45f, kR * 0.1f},
            Hex(0x2f4f7f), kInk, kLine);
      },
      "Tobin's blue shorts."));
  const float drum = 210;
  parts.push_back(SavePart(
      studio, {"drum", "hips", p + "_drum", {}, {0, -4}, 4}, drum + 16, drum * 0.79f + 16,
      [&](Canvas& c, Vec m) {
        DrawDrum(c, {m.x, m.y - drum * 0.155f}, drum);
      },
      "Tobin's red marching drum, worn at his hips."));
  Part stick = SaveLimb(
      studio, {"stick", "stick", p + "_stick", {}, {}, 5}, 150, 10 + kLimbLine,
      [&](Canvas& c, Vec grip, Vec tip) {
        c.FillOutlined(Capsule{grip, tip, 6}, Hex(0xe8c27a), kInk, kLimbLine);
        c.FillOutlined(Circle{tip, 10}, Hex(0xf8e0a8), kInk, kLimbLine);
      },
      "One of Tobin's drumsticks.");
  stick.offset.y -= 20;  // held a little above its end
  AddBothSides(parts, stick);
  return parts;
}

// --- bones

struct Bone {
  std::string name, parent;
};

std::vector<Bone> BonesOf(Who who) {
  std::vector<Bone> bones{
      {"root", ""},     {"hips", "root"},    {"body", "hips"},  {"head", "body"},
      {"eyes", "head"}, {"eyesJoy", "head"}, {"mouth", "head"}, {"mouthOpen", "head"},
      {"armL", "body"}, {"foreL", "armL"},   {"armR", "body"},  {"foreR", "armR"},
      {"legL", "hips"}, {"shinL", "legL"},   {"legR", "hips"},  {"shinR", "legR"}};
  if (who == Who::Tobin) {
    bones.push_back({"stickL", "foreL"});
    bones.push_back({"stickR", "foreR"});
  } else {
    bones.push_back({"tail", "head"});
    bones.push_back({"skirt", "hips"});
  }
  bones.push_back({"shadow", "root"});
  return bones;
}

struct Local {
  Vec position;
  float rotation = 0;
  Vec scale{1, 1};
};

// The direction a bone of the rig points in (its +y) at `degrees` of rotation.
Vec Direction(float degrees) {
  const float a = degrees / kDegrees;
  return {-std::sin(a), std::cos(a)};
}

float TailRest(Who who) {
  const Vec d = PonytailTip(who) - PonytailRoot(who);  // y down on the picture
  return std::atan2(-d.x, -d.y) * kDegrees;
}

struct LegAngles {
  float thigh, shin;
};
LegAngles LeftLeg(const Posture& p) {
  return {180 - p.legL - 0.5f * p.kneeL, p.kneeL};
}
LegAngles RightLeg(const Posture& p) {
  return {p.legR + 0.5f * p.kneeR - 180, -p.kneeR};
}
float AnkleBelowHip(LegAngles leg) {
  return -(kThigh * Direction(leg.thigh).y + kShin * Direction(leg.thigh + leg.shin).y);
}

// Every bone's local values for a pose; the hips sit as high as the lower foot allows.
std::vector<Local> LocalsOf(Who who, const Posture& p) {
  const LegAngles left = LeftLeg(p), right = RightLeg(p);
  const float hipY = kAnkle + std::max(AnkleBelowHip(left), AnkleBelowHip(right)) + p.lift;
  const float eyes = (1 - p.joy) * (1 - 0.92f * p.blink);
  std::vector<Local> l{{{}, 0, {p.turn * (1 + 0.6f * p.squash), 1 - p.squash}},
                       {{p.hipX, hipY}},
                       {kWaist, p.body},
                       {kNeck, p.head},
                       {{0, kEyesY}, 0, {1, eyes}},
                       {{0, kEyesY}, 0, {1, p.joy}},
                       // The smile flattens before the open mouth grows, so the two never
                       // show at once.
                       {{0, kMouthY}, 0, {1, std::max(0.f, 1 - 2 * p.mouth)}},
                       {{0, kMouthY}, 0, {1, std::max(0.f, 2 * p.mouth - 1)}},
                       {{-kShoulder.x, kShoulder.y}, 180 - p.armL},
                       {{0, kUpperArm}, p.elbowL},
                       {kShoulder, p.armR - 180},
                       {{0, kUpperArm}, -p.elbowR},
                       {{-kHipHalf, 0}, left.thigh},
                       {{0, kThigh}, left.shin},
                       {{kHipHalf, 0}, right.thigh},
                       {{0, kThigh}, right.shin}};
  if (who == Who::Tobin) {
    l.push_back({{0, kForearm}, kStickRest + p.stickL});
    l.push_back({{0, kForearm}, -kStickRest - p.stickR});
  } else {
    const Vec root = PonytailRoot(who) * kR;
    l.push_back({{root.x, kHeadCentre - root.y}, TailRest(who) + p.tail});
    l.push_back({kSkirtTop, -0.4f * p.body, {1 + 0.28f * p.skirt, 1 - 0.06f * p.skirt}});
  }
  // The shadow stays on the ground under the hips and shrinks as the figure jumps.
  const float shadow = std::max(0.4f, 1 - p.lift / 200);
  l.push_back({{0.8f * p.hipX, 0}, 0, {shadow, shadow}});
  return l;
}

// The ponytail and the skirt follow the body a moment later.
Posture WithFollowThrough(const Dance& dance, float t) {
  constexpr float kLag = 0.12f;
  Posture p = dance.at(t);
  float before = t - kLag;
  if (before < 0) before = dance.loops ? before + dance.duration : 0;
  const Posture late = dance.at(before);
  const Posture later = dance.at(std::max(0.f, before - 0.04f));
  const float sway = (late.hipX - later.hipX) / 0.04f;  // rig units a second
  p.tail +=
      -0.9f * (late.body + late.head) + std::clamp(sway * 0.05f, -25.f, 25.f) + 0.12f * late.lift;
  return p;
}

// --- keys

double Rounded(float value, double unit) {
  return std::round(value / unit) * unit;
}

// Indices of the samples to keep: a sample goes when the straight line between its kept
// neighbours passes within `tolerance` of every dropped one.
std::vector<std::size_t> Kept(const std::vector<std::array<float, 2>>& v, float tolerance) {
  std::vector<std::size_t> kept{0};
  std::size_t from = 0;
  for (std::size_t to = 2; to < v.size(); ++to) {
    bool fits = true;
    for (std::size_t k = from + 1; k < to && fits; ++k) {
      const float f = static_cast<float>(k - from) / static_cast<float>(to - from);
      for (int c = 0; c < 2; ++c)
        fits = fits && std::abs(v[from][c] + (v[to][c] - v[from][c]) * f - v[k][c]) <= tolerance;
    }
    if (!fits) {
      kept.push_back(to - 1);
      from = to - 1;
    }
  }
  if (v.size() > 1) kept.push_back(v.size() - 1);
  return kept;
}

enum class Channel { Rotation, Position, Scale };

struct ChannelOf {
  Channel channel;
  float tolerance;
  double unit;
};

// Which channels of a bone move in the dances.
std::vector<ChannelOf> ChannelsOf(const std::string& bone) {
  if (bone == "root") return {{Channel::Scale, 0.004f, 0.001}};
  if (bone == "shadow") return {{Channel::Position, 0.4f, 0.1}, {Channel::Scale, 0.004f, 0.001}};
  if (bone == "hips") return {{Channel::Position, 0.4f, 0.1}};
  if (bone == "skirt") return {{Channel::Rotation, 0.3f, 0.01}, {Channel::Scale, 0.004f, 0.001}};
  if (bone.rfind("eyes", 0) == 0 || bone.rfind("mouth", 0) == 0)
    return {{Channel::Scale, 0.01f, 0.001}};
  return {{Channel::Rotation, 0.3f, 0.01}};
}

std::array<float, 2> Value(const Local& l, Channel c) {
  switch (c) {
    case Channel::Rotation:
      return {l.rotation, 0};
    case Channel::Position:
      return {l.position.x, l.position.y};
    case Channel::Scale:
      break;
  }
  return {l.scale.x, l.scale.y};
}

Json ChannelJson(Channel c, std::array<float, 2> v, double unit) {
  if (c == Channel::Rotation) return Rounded(v[0], unit);
  return Json::array({Rounded(v[0], unit), Rounded(v[1], unit)});
}

const char* ChannelName(Channel c) {
  return c == Channel::Rotation ? "rotation" : c == Channel::Position ? "position" : "scale";
}

Json AnimationJson(Who who, const std::vector<Bone>& bones, const Dance& dance) {
  const double duration = Rounded(dance.duration, 0.001);
  const int steps = std::max(8, static_cast<int>(std::ceil(duration * 30)));
  std::vector<std::vector<Local>> samples;
  for (int k = 0; k <= steps; ++k)
    samples.push_back(
        LocalsOf(who, WithFollowThrough(dance, static_cast<float>(duration * k / steps))));
  Json boneKeys = Json::object();
  for (std::size_t b = 0; b < bones.size(); ++b) {
    std::map<int, Json> keys;  // by sample
    for (const ChannelOf& ch : ChannelsOf(bones[b].name)) {
      std::vector<std::array<float, 2>> values;
      for (const auto& pose : samples) values.push_back(Value(pose[b], ch.channel));
      for (std::size_t k : Kept(values, ch.tolerance)) {
        Json& key = keys[static_cast<int>(k)];
        if (key.is_null())
          key = Json{{"time", Rounded(static_cast<float>(duration * k / steps), 0.0001)}};
        key[ChannelName(ch.channel)] = ChannelJson(ch.channel, values[k], ch.unit);
      }
    }
    Json list = Json::array();
    for (auto& [k, key] : keys) list.push_back(std::move(key));
    boneKeys[bones[b].name] = std::move(list);
  }
  return Json{{"duration", duration}, {"bones", std::move(boneKeys)}};
}

Json RigJson(Who who, const std::vector<Part>& parts, const std::vector<Dance>& dances) {
  const std::vector<Bone> bones = BonesOf(who);
  const std::vector<Local> rest = LocalsOf(who, Posture{});
  Json json;
  json["bones"] = Json::array();
  for (std::size_t b = 0; b < bones.size(); ++b) {
    Json bone{{"name", bones[b].name}};
    if (!bones[b].parent.empty()) bone["parent"] = bones[b].parent;
    bone["position"] = {Rounded(rest[b].position.x, 0.1), Rounded(rest[b].position.y, 0.1)};
    bone["rotation"] = Rounded(rest[b].rotation, 0.01);
    bone["scale"] = {Rounded(rest[b].scale.x, 0.001), Rounded(rest[b].scale.y, 0.001)};
    json["bones"].push_back(std::move(bone));
  }
  json["parts"] = Json::array();
  for (const Part& p : parts)
    json["parts"].push_back({{"name", p.name},
                             {"bone", p.bone},
                             {"sprite", p.sprite},
                             {"size", {p.size.x, p.size.y}},
                             {"offset", {Rounded(p.offset.x, 0.1), Rounded(p.offset.y, 0.1)}},
                             {"order", p.order}});
  json["animations"] = Json::object();
  for (const Dance& dance : dances)
    json["animations"][dance.name] = AnimationJson(who, bones, dance);
  return json;
}

constexpr Vec kShadow{300, 56};

// The one shadow picture of all three rigs: a soft dark oval on the boards.
void SaveShadow(Studio& studio) {
  SavePart(
      studio, {"", "", "rig/shadow", {}, {}, 0}, kShadow.x, kShadow.y,
      [](Canvas& c, Vec m) {
        c.FillGradient(Ellipse{m, kShadow.x / 2 - 2, kShadow.y / 2 - 2}, Hex(0x1a0c24, 0.35f),
                       Hex(0x2a1634, 0.5f));
      },
      "The characters' shadow on the stage: a soft dark oval.");
}

std::vector<Part> PartsOf(Studio& studio, const Cast& cast) {
  std::vector<Part> parts{{"shadow", "shadow", "rig/shadow", kShadow, {0, 4}, -1}};
  for (Part& p : ArmsAndLegs(studio, cast)) parts.push_back(std::move(p));
  for (Part& p : cast.who == Who::Tobin ? TobinClothes(studio, cast) : TwinClothes(studio, cast))
    parts.push_back(std::move(p));
  for (Part& p : HeadParts(studio, cast)) parts.push_back(std::move(p));
  // The rig's loader draws by order and keeps the file's order among equals.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.order < b.order; });
  return parts;
}

}  // namespace

void DrawRigs(Studio& studio) {
  SaveShadow(studio);
  const Cast cast[] = {{Who::Mirel, "Mirel", "mirel", "Mirel, the dancer of scene 1."},
                       {Who::Sabra, "Sabra", "sabra", "Sabra, the dancer of scene 2."},
                       {Who::Tobin, "Tobin", "tobin", "Tobin, the drummer of scene 3."}};
  const std::vector<Dance> dances[] = {MirelDances(), SabraDances(), TobinDances()};
  for (int i = 0; i < 3; ++i) {
    const std::vector<Part> parts = PartsOf(studio, cast[i]);
    std::vector<std::string> names;
    for (const Dance& dance : dances[i]) names.push_back(dance.name);
    studio.SaveRig("rigs/" + cast[i].name + ".json",
                   RigJson(cast[i].who, parts, dances[i]).dump() + "\n", std::move(names),
                   cast[i].shows);
  }
}

}  // namespace contentgen
