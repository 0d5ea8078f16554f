#pragma once

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

// The view the screen is drawn through. Its viewport is the part of the window it covers,
// normalised (x, y from the bottom-left); the main camera's viewport is the one that drawing
// and pointer positions use.
class Camera : public ComponentOf<Camera> {
 public:
  std::string_view TypeName() const override { return "Camera"; }
  void BindFields(FieldBinder& b) override {
    b.Field("isMain", isMain);
    b.Field("viewport", viewport_);
  }

  bool isMain = true;

  Rect viewport() const { return viewport_; }
  void SetViewport(Rect viewport);
  void OnEnable() override { SetViewport(viewport_); }

 private:
  Rect viewport_{0, 0, 1, 1};
};

}  // namespace tempo
