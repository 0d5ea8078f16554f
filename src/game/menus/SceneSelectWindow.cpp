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

// The same float steps as the routines below take: a step below the spacing of floats near the
// start moves nothing at all.
bool SceneSelectWindow::SlidesWithin(float step, int frames) {
  if (!(step > 0)) return false;
  float opening = closedPosition.x;
  float closing = openPosition.x;
  for (int frame = 0; frame < frames; ++frame) {
    if (opening > openPosition.x) opening -= step;
    if (closing < closedPosition.x) closing += step;
    if (!(opening > openPosition.x) && !(closing < closedPosition.x)) return true;
  }
  return false;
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
