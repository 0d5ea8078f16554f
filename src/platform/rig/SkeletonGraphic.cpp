#include "platform/rig/SkeletonGraphic.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace tempo {

SkeletonGraphic::SkeletonGraphic() {
  ReportErrorsToLog();
}

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      color(other.color),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      player_(other.player_.rig()) {
  player_.SetTimeScale(other.player_.timeScale());
  ReportErrorsToLog();
}

std::unique_ptr<Component> SkeletonGraphic::Clone() const {
  return std::make_unique<SkeletonGraphic>(*this);
}

// The player lives inside this component, so the handler cannot outlive it. The engine is looked up
// when an error happens: a game component may start an animation before this one's Awake. A
// component not attached to any object (a template being built) has no log to write to.
void SkeletonGraphic::ReportErrorsToLog() {
  player_.errors().Add([this](std::string_view error) {
    if (!Life().expired()) engine().log().Error(error);
  });
}

void SkeletonGraphic::Awake() {
  if (!startingAnimation.empty() && !player_.current()) {
    player_.SetAnimation(startingAnimation, startingLoop);
  }
}

void SkeletonGraphic::Update() {
  player_.Update(engine().time().deltaTime);
}

namespace {

Color Multiply(Color x, Color y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace

void SkeletonGraphic::AppendPart(const RigPart& part, const BoneTransform& bone, Vec2 origin,
                                 float scale) {
  const float halfWidth = part.size.x / 2;
  const float halfHeight = part.size.y / 2;
  // Corners in the bone's space (y up), clockwise from the top-left as the picture is seen.
  const Vec2 corners[4] = {{-halfWidth, halfHeight},
                           {halfWidth, halfHeight},
                           {halfWidth, -halfHeight},
                           {-halfWidth, -halfHeight}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Color tint = Multiply(part.color, color);
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    const Vec2 rig = bone.Apply(part.offset + corners[i]);
    // Output pixels have y down.
    vertices_.push_back({{origin.x + rig.x * scale, origin.y - rig.y * scale}, uvs[i], tint});
  }
  for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
}

void SkeletonGraphic::Flush(Painter& painter, const std::string& sprite) {
  if (indices_.empty()) return;
  painter.DrawTriangles(sprite, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

// Neighbouring parts with the same picture go out in one call; the order between parts, and so
// what covers what, stays that of the rig.
void SkeletonGraphic::Paint(Painter& painter, const PaintPlacement& placement) {
  const Rig* rig = player_.rig().get();
  if (!rig || rig->parts.empty()) return;
  const std::vector<BoneTransform>& pose = player_.WorldPose();
  const Rect& rect = placement.pixels;
  const Vec2 origin{rect.x + rect.width / 2, rect.y + rect.height};
  vertices_.clear();
  indices_.clear();
  const std::string* batchSprite = &rig->parts.front().sprite;
  for (const RigPart& part : rig->parts) {
    if (part.sprite != *batchSprite) {
      Flush(painter, *batchSprite);
      batchSprite = &part.sprite;
    }
    AppendPart(part, pose[part.bone], origin, placement.pixelsPerUnit);
  }
  Flush(painter, *batchSprite);
}

}  // namespace tempo
