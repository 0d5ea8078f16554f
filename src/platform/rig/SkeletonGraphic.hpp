#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/rig/AnimationPlayer.hpp"
#include "platform/rig/Rig.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

// Shows an animated rig in its object's layout rectangle. The rig's origin sits at the centre
// of the rectangle's bottom edge, rig y points up, and one rig unit is one layout unit (so it
// scales with the canvas like everything else). The rectangle does not clip: parts may reach
// beyond it.
//
// The rig is shared, not copied: copies of the object show the same loaded rig, each with its
// own player. A copy starts with nothing playing and no completion handlers, since the handlers
// of the original belong to the original's animations.
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic();
  SkeletonGraphic(const SkeletonGraphic& other);

  std::string_view TypeName() const override { return "SkeletonGraphic"; }
  void BindFields(FieldBinder& b) override;
  std::unique_ptr<Component> Clone() const override;

  Color color;                    // multiplies every part's colour
  std::string startingAnimation;  // started at creation when set and nothing plays yet
  bool startingLoop = true;

  void SetRig(std::shared_ptr<const Rig> rig) { player_.SetRig(std::move(rig)); }
  const std::shared_ptr<const Rig>& rig() const { return player_.rig(); }
  // Track 0, the time scale and the completion events.
  AnimationPlayer& player() { return player_; }
  const AnimationPlayer& player() const { return player_; }

  void Awake() override;
  // Advances the animation by this frame's duration times the player's time scale.
  void Update() override;
  void Paint(Painter& painter, const PaintPlacement& placement) override;

 private:
  void ReportErrorsToLog();
  void AppendPart(const RigPart& part, const BoneTransform& bone, Vec2 origin, float scale);
  void Flush(Painter& painter, const std::string& sprite);

  AnimationPlayer player_;
  // Reused from frame to frame, so that painting allocates only while a rig is new.
  std::vector<PaintVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace tempo
