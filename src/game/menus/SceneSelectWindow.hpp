#pragma once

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
    b.Ref("BgPanel", BgPanel, tempo::Required);
    b.Ref("SceneSelectPanel", SceneSelectPanel, tempo::Required);
    b.Ref("OpenArrow", OpenArrow, tempo::Required);
    b.Ref("CloseArrow", CloseArrow, tempo::Required);
    b.Field("deltaMove", deltaMove);
    // A step of 0 or less never reaches the target: the panel would stay moving for good.
    if (!(deltaMove > 0)) b.Fail("deltaMove", "must be above 0 for a slide to reach its target");
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("Open", &SceneSelectWindow::Open);
    b.Operation("Close", &SceneSelectWindow::Close);
  }

  tempo::Handle<tempo::GameObject> BgPanel;
  tempo::Handle<tempo::GameObject> SceneSelectPanel;
  tempo::Handle<tempo::GameObject> OpenArrow;
  tempo::Handle<tempo::GameObject> CloseArrow;
  float deltaMove = 2;  // layout units a frame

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
  const tempo::Vec2 openPosition{0, 0};
  const tempo::Vec2 closedPosition{400, 0};
  bool isOpen = false;
  bool isMoving = false;
};
