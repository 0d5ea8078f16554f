#include "game/menus/SceneSelectWindow.hpp"

#include "platform/Engine.hpp"

void SceneSelectWindow::InitSelf() {
  pRect = tempo::HandleTo(SceneSelectPanel->GetComponent<tempo::RectTransform>());
  pRect->anchoredPosition = closedPosition;
  ShowArrows(false);
}

// The background and the arrows change as a slide begins, not as it ends.
void SceneSelectWindow::ShowArrows(bool opening) {
  BgPanel->SetActive(opening);
  OpenArrow->SetActive(!opening);
  CloseArrow->SetActive(opening);
}

void SceneSelectWindow::Open() {
  if (isOpen || isMoving) return;
  engine().routines().Start(*this, Opening());
}

void SceneSelectWindow::Close() {
  if (!isOpen || isMoving) return;
  engine().routines().Start(*this, Closing());
}

tempo::Routine SceneSelectWindow::Opening() {
  isMoving = true;
  ShowArrows(true);
  while (pRect->anchoredPosition.x > openPosition.x) {
    pRect->anchoredPosition.x -= deltaMove;
    co_await tempo::NextFrame{};
  }
  pRect->anchoredPosition = openPosition;
  isOpen = true;
  isMoving = false;
}

tempo::Routine SceneSelectWindow::Closing() {
  isMoving = true;
  ShowArrows(false);
  while (pRect->anchoredPosition.x < closedPosition.x) {
    pRect->anchoredPosition.x += deltaMove;
    co_await tempo::NextFrame{};
  }
  pRect->anchoredPosition = closedPosition;
  isOpen = false;
  isMoving = false;
}
