#pragma once

#include <string>

#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/Math.hpp"
#include "platform/Routines.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/RectTransform.hpp"

// A panel that slides in from the right by a fixed distance each frame and snaps onto its
// target when it reaches or passes it; requests that come while it moves, or that do not fit
// its state, are dropped.
class SceneSelectWindow : public tempo::ComponentOf<SceneSelectWindow> {
 public:
  std::string_view TypeName() const override { return "SceneSelectWindow"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("BgPanel", BgPanel);
    b.Ref("SceneSelectPanel", SceneSelectPanel);
    b.Ref("OpenArrow", OpenArrow);
    b.Ref("CloseArrow", CloseArrow);
    b.Field("deltaMove", deltaMove);
    // A step of 0 or less, or one too small to move the panel, never reaches the target: the
    // panel would stay moving, and the screen dimmed, for good.
    if (!SlidesWithin(deltaMove, kMaxSlideFrames))
      b.Fail("deltaMove", "must be above 0 for a slide to reach its target within " +
                              std::to_string(kMaxSlideFrames) + " frames");
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("Open", &SceneSelectWindow::Open);
    b.Operation("Close", &SceneSelectWindow::Close);
  }

  tempo::Required<tempo::GameObject> BgPanel;
  tempo::Required<tempo::GameObject> SceneSelectPanel;
  tempo::Required<tempo::GameObject> OpenArrow;
  tempo::Required<tempo::GameObject> CloseArrow;
  float deltaMove = 2;  // layout units a frame

  // The most frames a slide may take (over five minutes at 30 frames per second).
  static constexpr int kMaxSlideFrames = 10000;
  // Whether both slides, stepped as they run, reach their targets within `frames` steps.
  static bool SlidesWithin(float step, int frames);

  void Start() override { InitSelf(); }

  void Open();
  void Close();

  bool IsOpen() const { return isOpen; }
  bool IsMoving() const { return isMoving; }

 private:
  void InitSelf();
  void ShowArrows(bool opening);
  tempo::Routine Opening();
  tempo::Routine Closing();

  tempo::Handle<tempo::RectTransform> pRect;
  static constexpr tempo::Vec2 openPosition{0, 0};
  static constexpr tempo::Vec2 closedPosition{400, 0};
  bool isOpen = false;
  bool isMoving = false;
};
