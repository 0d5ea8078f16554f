/*
 * Defines the tween properties behind RectTransform's move and scale helpers, each a name with a
 * getter and a setter. Single-axis properties carry their number in the x of the Vec2, even for a
 * y field.
 */
#include "platform/ui/RectTransform.hpp"

namespace tempo {

namespace {
// The cast is unchecked, so the component handed in must be a RectTransform.
RectTransform& AsRect(Component& c) {
  return static_cast<RectTransform&>(c);
}
}  // namespace

const TweenProperty RectTransform::kAnchoredX{
    "anchoredX",
    [](Component& c) {
      return Vec2{AsRect(c).anchoredPosition.x, 0};
    },
    [](Component& c, Vec2 v) { AsRect(c).anchoredPosition.x = v.x; }};

const TweenProperty RectTransform::kAnchoredY{
    "anchoredY",
    [](Component& c) {
      return Vec2{AsRect(c).anchoredPosition.y, 0};
    },
    [](Component& c, Vec2 v) { AsRect(c).anchoredPosition.y = v.x; }};

const TweenProperty RectTransform::kAnchoredPosition{
    "anchoredPosition", [](Component& c) { return AsRect(c).anchoredPosition; },
    [](Component& c, Vec2 v) { AsRect(c).anchoredPosition = v; }};

const TweenProperty RectTransform::kScaleY{
    "scaleY",
    [](Component& c) {
      return Vec2{AsRect(c).localScale.y, 0};
    },
    [](Component& c, Vec2 v) { AsRect(c).localScale.y = v.x; }};

}  // namespace tempo
