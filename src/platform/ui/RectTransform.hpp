#pragma once

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Tweens.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

// Where a UI element sits: its pivot is placed at the anchor point of the parent's rectangle
// (a fraction of it) plus the anchored position, in the parent's layout units.
class RectTransform : public ComponentOf<RectTransform> {
 public:
  using KindClass = RectTransform;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kRectTransform;
  RectTransform() { AddKind(kKind); }
  std::string_view TypeName() const override { return "RectTransform"; }

  Vec2 anchor{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 localScale{1, 1};

  void BindFields(FieldBinder& b) override {
    b.Field("anchor", anchor);
    b.Field("anchoredPosition", anchoredPosition);
    b.Field("size", size);
    b.Field("pivot", pivot);
    b.Field("localScale", localScale);
  }

  static const TweenProperty kAnchoredX;
  static const TweenProperty kAnchoredY;
  static const TweenProperty kAnchoredPosition;
  static const TweenProperty kScaleY;

  TweenSpec MoveXTo(float x, float duration) {
    return MakeTween(kAnchoredX, {x, 0}, false, duration);
  }
  TweenSpec MoveXBy(float dx, float duration) {
    return MakeTween(kAnchoredX, {dx, 0}, true, duration);
  }
  TweenSpec MoveYTo(float y, float duration) {
    return MakeTween(kAnchoredY, {y, 0}, false, duration);
  }
  TweenSpec MoveYBy(float dy, float duration) {
    return MakeTween(kAnchoredY, {dy, 0}, true, duration);
  }
  TweenSpec MoveTo(Vec2 p, float duration) {
    return MakeTween(kAnchoredPosition, p, false, duration);
  }
  TweenSpec MoveBy(Vec2 d, float duration) {
    return MakeTween(kAnchoredPosition, d, true, duration);
  }
  TweenSpec ScaleYTo(float y, float duration) {
    return MakeTween(kScaleY, {y, 0}, false, duration);
  }

 private:
  TweenSpec MakeTween(const TweenProperty& property, Vec2 value, bool relative, float duration) {
    return TweenSpec::Of(*this, property, value, relative, duration);
  }
};

}  // namespace tempo
