#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"

// Picks the ending picture of the play scene that was finished.
class FinishUI : public tempo::ComponentOf<FinishUI> {
 public:
  std::string_view TypeName() const override { return "FinishUI"; }

  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("finishImage", finishImage);
    b.Field("sprites", sprites);
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("SetNowSceneImage", &FinishUI::SetNowSceneImage);
  }

  // Shows sprites[GameOrganizer.playScene]; a scene without a picture changes nothing.
  void SetNowSceneImage();

 private:
  tempo::Required<tempo::Image> finishImage;
  std::vector<std::string> sprites;  // by PlayScene value
};
