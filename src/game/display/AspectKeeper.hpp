#pragma once

#include <cmath>

#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "platform/Display.hpp"
#include "platform/Handle.hpp"
#include "platform/Math.hpp"
#include "platform/screens/FieldBinder.hpp"

// Narrows a camera's viewport every frame so the picture keeps its ratio in a window of any
// shape: bars left and right in a wider window, top and bottom in a narrower one.
class AspectKeeper : public tempo::ComponentOf<AspectKeeper> {
 public:
  std::string_view TypeName() const override { return "AspectKeeper"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("targetCamera", targetCamera);
    b.Field("aspectVec", aspectVec);
    // A zero term leaves no picture, a negative one turns it over.
    const float ratio = aspectVec.x / aspectVec.y;
    if (!(aspectVec.x > 0 && aspectVec.y > 0 && ratio > 0 && std::isfinite(ratio)))
      b.Fail("aspectVec", "both terms of the ratio must be positive");
  }

  tempo::Optional<tempo::Camera> targetCamera;
  tempo::Vec2 aspectVec{16, 9};

  void Update() override;
  // The viewport that keeps `target` (width over height) inside a window of that size.
  static tempo::Rect KeptViewport(tempo::Vec2 aspect, tempo::Size window);
};
