/*
 * Slides the menu panel between two anchored positions and passes button presses on to the other
 * windows and the play screen's controller. Two flags gate the slides: isMoving goes up before a
 * slide starts, and isOpen changes only when it completes, so neither Open nor Close gets through
 * in between. InitSelf must run before the first slide, because it finds the rectangle that Slide
 * moves.
 */
#include "game/menus/OptionWindow.hpp"

#include "game/menus/ManualWindow.hpp"
#include "game/menus/OnTop.hpp"
#include "game/menus/SelectLangWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"

void OptionWindow::BindFields(tempo::FieldBinder& b) {
  b.Ref("BgPanel", BgPanel);
  b.Ref("SceneSelectPanel", SceneSelectPanel);
  b.Ref("PlayButtons", PlayButtons);
  b.Ref("OpenArrow", OpenArrow);
  b.Ref("CloseArrow", CloseArrow);
  b.Ref("selectLangWindow", selectLangWindow);
  b.Ref("SettingWindow", SettingWindow);
  b.Ref("ManualWindow", ManualWindow);
  b.Field("moveTime", moveTime);
  // Its character buttons act through the play screen's controller.
  b.RequireTagged<PlayManager>("PlayManager", "play screen's controller");
}

void OptionWindow::InitSelf() {
  pRect = tempo::HandleTo(SceneSelectPanel->GetComponent<tempo::RectTransform>());
  // Matches the initial isOpen of false, so the first Open slides in from the right.
  if (pRect) pRect->anchoredPosition = closedPosition;
  if (tempo::GameObject* tagged = engine().FindWithTag("PlayManager"))
    playManager = tempo::HandleTo(tagged->GetComponent<PlayManager>());
  BgPanel->SetActive(false);
  OpenArrow->SetActive(true);
  CloseArrow->SetActive(false);
}

void OptionWindow::OpenOrClose() {
  if (isOpen) {
    Close();
  } else {
    Open();
  }
}

void OptionWindow::Open() {
  if (isOpen || isMoving) return;
  isMoving = true;
  // The language list belongs to the menu: one left open comes back over it.
  PutOnTop(*this);
  // Raised after the menu, because the last one raised is drawn on top.
  if (selectLangWindow->IsOpen()) PutOnTop(*selectLangWindow);
  BgPanel->SetActive(true);
  Slide(openPosition, true);
}

void OptionWindow::Close() {
  if (!isOpen || isMoving) return;
  isMoving = true;
  // The background goes as the slide begins, while the arrows wait for its end.
  BgPanel->SetActive(false);
  Slide(closedPosition, false);
}

// The arrows change only once the panel has arrived.
void OptionWindow::Slide(tempo::Vec2 to, bool opening) {
  if (!pRect) return;
  tempo::Sequence sequence;
  // Until this runs, isOpen keeps its old value: an OpenOrClose during an opening slide therefore
  // calls Open again, which isMoving drops.
  sequence.Append(pRect->MoveTo(to, moveTime)).OnComplete([this, opening] {
    isOpen = opening;
    isMoving = false;
    OpenArrow->SetActive(!opening);
    CloseArrow->SetActive(opening);
  });
  engine().tweens().Play(*this, std::move(sequence));
}

void OptionWindow::SetInteractable(bool interactable) {
  // Looks only at the direct children, and passes over those without a Button.
  for (const auto& child : PlayButtons->children()) {
    if (auto* button = child->GetComponent<tempo::Button>()) button->interactable = interactable;
  }
}

void OptionWindow::OnPushChangeCharacter(int n) {
  PlayManager* manager = playManager.Get();
  // The press is dropped without a controller, or once either of its finish flags is set.
  if (!manager || manager->isFinishing || manager->isFinished) return;
  manager->ChangeCharacter(n);
}

void OptionWindow::OnPushSettingWindow() {
  SettingWindow->Open();
  // Close acts only on a menu that is open and at rest; the settings window opens either way.
  Close();
}

void OptionWindow::OnPushManualWindow() {
  ManualWindow->Open();
  Close();
}

// The language list is not among the windows closed here.
void OptionWindow::AllWindowClose() {
  SettingWindow->Close();
  ManualWindow->Close();
  Close();
}

void OptionWindow::OnPushSelectLangWindow() {
  selectLangWindow->OnPushSelectLangWindow();
}

void OptionWindow::CloseSelectLangWindow() {
  selectLangWindow->CloseSelectLangWindow();
}

bool OptionWindow::IsSelectLangWindowOpen() const {
  return selectLangWindow->IsOpen();
}
