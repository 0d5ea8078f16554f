#include "game/menus/ShortcutManager.hpp"

#include <algorithm>

#include "game/menus/ManualWindow.hpp"
#include "game/menus/OptionWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"

namespace {

// The shortest text that reads back as the same float, as the settings file writes it.
std::string FloatText(float value) {
  return tempo::Json(value).dump();
}

}  // namespace

void ShortcutManager::ShortCut() {
  // The play screen always has all four; a screen without them has no keys to offer.
  if (!PlayManager::playManager || !OptionWindow::optionWindow || !SettingWindow::settingWindow ||
      !ManualWindow::manualWindow)
    return;
  const tempo::Input& input = engine().input();
  PlayManager& play = *PlayManager::playManager;
  using tempo::Key;
  // Read once: an F that starts the finish in this frame leaves an A of the same frame acting.
  if (!play.isFinishing && !play.isFinished) {
    if (input.KeyWentDown(Key::Q)) play.ChangeCharacter(0);
    if (input.KeyWentDown(Key::W)) play.ChangeCharacter(1);
    if (input.KeyWentDown(Key::E)) play.ChangeCharacter(2);
    if (input.KeyWentDown(Key::F)) play.Finish();
    if (input.KeyWentDown(Key::A)) play.SwitchAutoPlay();
  }
  if (input.KeyWentDown(Key::S)) ChangeSelfGainRate(0.1f);
  if (input.KeyWentDown(Key::D)) ChangeSelfGainRate(-0.1f);
  if (input.KeyWentDown(Key::Z)) OpenOrCloseOptionWindow();
  if (input.KeyWentDown(Key::X)) OpenOrCloseManualWindow();
  if (input.KeyWentDown(Key::C)) OpenOrCloseSettingWindow();
}

void ShortcutManager::PadShortCut() {
  if (!PlayManager::playManager || !OptionWindow::optionWindow || !SettingWindow::settingWindow ||
      !ManualWindow::manualWindow)
    return;
  const tempo::Input& input = engine().input();
  if (input.PadWentDown(tempo::PadButton::Start)) OpenOrCloseOptionWindow();
  if (input.PadWentDown(tempo::PadButton::B)) CloseTopWindow();
}

// The settings window and the manual close the menu when they open, and the language list
// opens over it; so the first open one of these is the one on top. With none open B does
// nothing: a Close of the settings window would save.
void ShortcutManager::CloseTopWindow() {
  SettingWindow& settings = *SettingWindow::settingWindow;
  ManualWindow& manual = *ManualWindow::manualWindow;
  OptionWindow& menu = *OptionWindow::optionWindow;
  if (settings.IsOpening()) {
    settings.Close();
  } else if (manual.IsOpening()) {
    manual.Close();
  } else if (menu.IsSelectLangWindowOpen()) {
    menu.CloseSelectLangWindow();
  } else {
    menu.Close();
  }
}

// The sliders follow the record whether or not the window is open: a closed window that kept
// the old value would write it back at its next Close (a key, the finish, the quit). They are
// set from the record just saved, not read back from the file: after a write that failed (a
// full disk) the file still holds the old rate, and reading it would undo the key.
void ShortcutManager::ChangeSelfGainRate(float value) {
  SaveData& data = *DataManager::data;
  const float r = data.selfGainRate + value;
  data.selfGainRate = r < 0 ? 0 : std::min(r, 1.0f);
  DataManager::Save(engine());
  engine().log().Debug(FloatText(data.selfGainRate));
  SettingWindow& window = *SettingWindow::settingWindow;
  window.SetValueFromRecord();
  window.SetDefaultButtonInteractable();
}

void ShortcutManager::OpenOrCloseOptionWindow() {
  ManualWindow::manualWindow->Close();
  SettingWindow::settingWindow->Close();
  OptionWindow::optionWindow->OpenOrClose();
}

void ShortcutManager::OpenOrCloseManualWindow() {
  OptionWindow::optionWindow->Close();
  SettingWindow::settingWindow->Close();
  ManualWindow::manualWindow->OpenOrClose();
}

void ShortcutManager::OpenOrCloseSettingWindow() {
  OptionWindow::optionWindow->Close();
  ManualWindow::manualWindow->Close();
  SettingWindow::settingWindow->OpenOrClose();
}
