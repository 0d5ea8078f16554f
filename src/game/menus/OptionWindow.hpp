#pragma once

#include <string_view>

#include "game/SingleInstance.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Math.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/RectTransform.hpp"

class ManualWindow;
class PlayManager;
class SelectLangWindow;
class SettingWindow;

// The option menu of the play screen: a panel that slides in from the right and back out. Its
// buttons switch the character and open the settings window, the manual and the language list.
// A request that comes while the panel slides is dropped. One per play screen, reached through
// `optionWindow`.
class OptionWindow : public tempo::ComponentOf<OptionWindow>, public SingleInstance<OptionWindow> {
 public:
  std::string_view TypeName() const override { return "OptionWindow"; }

  void BindFields(tempo::FieldBinder& b) override;
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("OpenOrClose", &OptionWindow::OpenOrClose);
    b.Operation("Open", &OptionWindow::Open);
    b.Operation("Close", &OptionWindow::Close);
    b.Operation("OnPushChangeCharacter", &OptionWindow::OnPushChangeCharacter);
    b.Operation("OnPushSettingWindow", &OptionWindow::OnPushSettingWindow);
    b.Operation("OnPushManualWindow", &OptionWindow::OnPushManualWindow);
    b.Operation("OnPushSelectLangWindow", &OptionWindow::OnPushSelectLangWindow);
    b.Operation("CloseSelectLangWindow", &OptionWindow::CloseSelectLangWindow);
  }

  static constexpr auto& optionWindow = instance;

  void Awake() override { SetSingleton(); }
  void Start() override { InitSelf(); }

  void OpenOrClose();
  void Open();
  void Close();
  void SetInteractable(bool interactable);
  void OnPushChangeCharacter(int n);
  void OnPushSettingWindow();
  void OnPushManualWindow();
  void AllWindowClose();
  void OnPushSelectLangWindow();
  void CloseSelectLangWindow();

  bool IsOpen() const { return isOpen; }
  // The language list, which opens over the menu.
  bool IsSelectLangWindowOpen() const;
  bool IsMoving() const { return isMoving; }

 private:
  void InitSelf();
  void Slide(tempo::Vec2 to, bool opening);

  tempo::Required<tempo::GameObject> BgPanel;
  tempo::Required<tempo::GameObject> SceneSelectPanel;
  tempo::Required<tempo::GameObject> PlayButtons;
  tempo::Required<tempo::GameObject> OpenArrow;
  tempo::Required<tempo::GameObject> CloseArrow;
  tempo::Required<::SelectLangWindow> selectLangWindow;
  tempo::Required<::SettingWindow> SettingWindow;
  tempo::Required<::ManualWindow> ManualWindow;
  tempo::Handle<tempo::RectTransform> pRect;
  float moveTime = 0.5f;
  // Anchored positions of the panel: open, and 500 units to the right of it, closed.
  static constexpr tempo::Vec2 openPosition{0, 0};
  static constexpr tempo::Vec2 closedPosition{500, 0};
  bool isOpen = false;
  bool isMoving = false;
  tempo::Handle<PlayManager> playManager;
};
