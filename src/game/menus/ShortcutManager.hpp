#pragma once

#include <string_view>

#include "platform/Component.hpp"

// The play screen's letter keys: Q, W, E switch the character, F finishes, A toggles auto-play
// (none of these once the finish has begun); S and D step the drag gain; Z, X and C toggle the
// option menu, the manual and the settings window, each closing the other two first. On a
// gamepad, Start is Z, and B closes the window on top: the settings window, the manual, the
// language list or the menu, whichever is open first in that order.
class ShortcutManager : public tempo::ComponentOf<ShortcutManager> {
 public:
  std::string_view TypeName() const override { return "ShortcutManager"; }

  void Update() override {
    ShortCut();
    PadShortCut();
  }

 private:
  void ShortCut();
  void PadShortCut();
  void CloseTopWindow();
  void ChangeSelfGainRate(float value);
  void OpenOrCloseOptionWindow();
  void OpenOrCloseManualWindow();
  void OpenOrCloseSettingWindow();
};
