#include "game/comic/ComicBase.hpp"

#include "game/flow/GameOrganizer.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace {

tempo::Image* ImageOf(const ComicBase::Panel& rect) {
  tempo::RectTransform* panel = rect.Get();
  return panel ? panel->gameObject().GetComponent<tempo::Image>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Advancing

void ComicBase::StartComic() {
  comicState = 0;
  StartClip();
}

void ComicBase::Update() {
  if (GameOrganizer::gameMode == GameMode::Comic) GoNextSceneWithClickOrTime();
}

bool ComicBase::WaitsForReader() const {
  return GameOrganizer::gameMode == GameMode::Comic && !handsOver_ &&
         thisSceneTime >= kReadingStepTime && engine().tweens().RunningCount() == 0;
}

// The time is counted also in a frame whose click advanced: it then counts into the new step.
void ComicBase::GoNextSceneWithClickOrTime() {
  if (engine().input().PrimaryWentDown()) GoNextScene();
  CountSceneTime();
}

// Strictly past the step's time; the slack keeps sums of frame times from ending a step a
// frame early on rounding alone.
void ComicBase::CountSceneTime() {
  elapsedTime += engine().time().deltaTime;
  if (elapsedTime > thisSceneTime + tempo::kFrameTimeSlack) GoNextScene();
}

// Completing every running animation lands the current step's moves and fades (and the
// overlay's fade) at their ends before the next step starts from there.
void ComicBase::GoNextScene() {
  engine().tweens().CompleteAll();
  elapsedTime = 0;
  comicState = comicState + 1;
  StartClip();
}

// ---------------------------------------------------------------------------------------------
// Panel operations

// A 0 leaves that coordinate where it is, so an absolute placement cannot put a panel at 0.
void ComicBase::SetAnchorPos(const Panel& rect, float x, float y, bool isRelative) {
  tempo::RectTransform* panel = rect.Get();
  if (!panel) return;
  const tempo::Vec2 p = panel->anchoredPosition;
  if (isRelative) {
    panel->anchoredPosition = {p.x + x, p.y + y};
  } else {
    panel->anchoredPosition = {x == 0 ? p.x : x, y == 0 ? p.y : y};
  }
}

void ComicBase::SetImageAlpha(const Panel& rect, float alpha) {
  if (tempo::Image* image = ImageOf(rect)) image->color.a = alpha;
}

void ComicBase::FadeImageAlpha(const Panel& rect, float alpha, float duration) {
  if (tempo::Image* image = ImageOf(rect)) Animate(image->FadeAlphaTo(alpha, duration));
}

// Only the root's direct children, by their own switch: the root itself may be off.
void ComicBase::GetNowDisplayedObjects() {
  DisplayedRect.clear();
  for (const auto& child : gameObject().children()) {
    auto* rect = child->GetComponent<tempo::RectTransform>();
    if (child->activeSelf() && rect) DisplayedRect.push_back(Panel(rect));
  }
}

// The list stays filled; the next collection empties it.
void ComicBase::SetActiveOffListedObjects() {
  for (const Panel& rect : DisplayedRect) Hide(rect);
}

void ComicBase::Show(const Panel& rect) {
  if (tempo::RectTransform* panel = rect.Get()) panel->gameObject().SetActive(true);
}

void ComicBase::Hide(const Panel& rect) {
  if (tempo::RectTransform* panel = rect.Get()) panel->gameObject().SetActive(false);
}

void ComicBase::MoveXBy(const Panel& rect, float distance, float duration) {
  if (rect) Animate(rect->MoveXBy(distance, duration));
}

void ComicBase::MoveXTo(const Panel& rect, float x, float duration) {
  if (rect) Animate(rect->MoveXTo(x, duration));
}

void ComicBase::MoveYBy(const Panel& rect, float distance, float duration,
                        std::function<void()> onComplete) {
  if (rect) Animate(rect->MoveYBy(distance, duration).OnComplete(std::move(onComplete)));
}

void ComicBase::MoveYTo(const Panel& rect, float y, float duration) {
  if (rect) Animate(rect->MoveYTo(y, duration));
}

void ComicBase::SlideIn(const Panel& rect, float from, float duration) {
  SetAnchorPos(rect, from, 0, true);
  Show(rect);
  MoveXBy(rect, -from, duration);
}

void ComicBase::FadeCollected(float alpha, float duration) {
  for (const Panel& rect : DisplayedRect) FadeImageAlpha(rect, alpha, duration);
}

void ComicBase::MoveCollectedXTo(float x, float duration) {
  for (const Panel& rect : DisplayedRect) MoveXTo(rect, x, duration);
}

// The moves belong to the comic: they go with its object.
void ComicBase::Animate(tempo::TweenSpec tween) {
  engine().tweens().Play(*this, std::move(tween));
}

void ComicBase::PlaySound(SoundClip clip) {
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->PlaySound(clip);
}

void ComicBase::StopVoice() {
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->StopVoice();
}

// ---------------------------------------------------------------------------------------------
// Layout and state

void ComicBase::MakeComicClip() {
  CheckPanelCount();
  const auto& children = gameObject().children();
  Dic.clear();
  DisplayedRect.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    Dic[static_cast<std::int32_t>(i)] = Panel(children[i]->GetComponent<tempo::RectTransform>());
  }
  for (const auto& child : children) child->SetActive(false);
}

// A panel that the steps name but the layout lacks is left out of every step; say so once.
void ComicBase::CheckPanelCount() const {
  const std::size_t panels = gameObject().ChildCount();
  if (panels >= clipNames_.size()) return;
  engine().log().Error(std::string(TypeName()) + " on \"" + gameObject().name() + "\" has " +
                       std::to_string(panels) + " panels; its steps name " +
                       std::to_string(clipNames_.size()));
}

std::vector<std::string> ComicBase::ShownPanelKeys() const {
  std::vector<std::string> keys;
  const auto& children = gameObject().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!children[i]->activeSelf()) continue;
    keys.push_back(i < clipNames_.size() ? std::string(clipNames_[i]) : std::to_string(i));
  }
  return keys;
}
