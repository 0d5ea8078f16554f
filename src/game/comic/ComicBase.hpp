#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/sound/SoundClip.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"

// The engine of every comic: a numbered series of steps that advance on a click or when the
// step's time has run out. The panels are the direct children of the object that carries the
// script; a script supplies its table of steps by overriding StartClip, as ComicScript does for
// the game's scripts.
class ComicBase : public tempo::Component {
 public:
  using Panel = tempo::Handle<tempo::RectTransform>;

  // Starts at step 0. The screen's controller sets the game to Comic just before.
  void StartComic();
  void Update() override;

  // The step waits for the reader: the comic runs, the step is one to be read (it stays at
  // least kReadingStepTime), it does not hand over to the next screen, and nothing moves any
  // more (no tween of the game runs). A click then turns the page, and the screen says so.
  bool WaitsForReader() const;
  static constexpr float kReadingStepTime = 2;

  // What the state dump shows of the comic.
  std::int32_t ComicState() const { return comicState; }
  float ThisSceneTime() const { return thisSceneTime; }
  float ElapsedTime() const { return static_cast<float>(elapsedTime); }
  // The keys of the panels switched on now, in child order; a child beyond the named keys is
  // written by its index.
  std::vector<std::string> ShownPanelKeys() const;

 protected:
  // The script's panel keys in the order of their values (child indices), for the dump.
  void NameClips(std::span<const std::string_view> clipNames) { clipNames_ = clipNames; }

  void GoNextSceneWithClickOrTime();
  void CountSceneTime();
  void GoNextScene();
  // The actions of step comicState; a number outside the script's table does nothing.
  virtual void StartClip() {}

  void SetAnchorPos(const Panel& rect, float x, float y, bool isRelative);
  void SetImageAlpha(const Panel& rect, float alpha);
  void FadeImageAlpha(const Panel& rect, float alpha, float duration);
  void GetNowDisplayedObjects();
  void SetActiveOffListedObjects();

  // The notation of the step tables: show and hide a panel, move its anchored x or y by a
  // distance or to a coordinate with the default easing.
  static void Show(const Panel& rect);
  static void Hide(const Panel& rect);
  void MoveXBy(const Panel& rect, float distance, float duration);
  void MoveXTo(const Panel& rect, float x, float duration);
  void MoveYBy(const Panel& rect, float distance, float duration,
               std::function<void()> onComplete = nullptr);
  void MoveYTo(const Panel& rect, float y, float duration);
  void FadeCollected(float alpha, float duration);
  void MoveCollectedXTo(float x, float duration);
  // Sounds go through the sound manager kept across screens; without one the comic is silent.
  static void PlaySound(SoundClip clip);
  static void StopVoice();

  // Slides a panel in from `from` along x: offset by it, shown, and moved back over `duration`.
  void SlideIn(const Panel& rect, float from, float duration);

  // MakeComicClip of the scripts: key every direct child by its index, then switch every child
  // off, so that all panels start hidden whatever the layout left on.
  void MakeComicClip();
  // The panel keyed `clip` (a value of the script's Clip), or an empty handle when the layout
  // has no such child.
  template <class Clip>
  Panel Rect(Clip clip) const;
  // StartClip of the scripts: step comicState of `steps` sets its time, if it has one, then
  // runs its actions; a number outside the table does nothing.
  template <class Script, class Step>
  void RunStep(Script& script, std::span<const Step> steps);

  std::vector<Panel> DisplayedRect;
  std::int32_t comicState = 0;
  float thisSceneTime = 0;

 private:
  void Animate(tempo::TweenSpec tween);
  void CheckPanelCount() const;

  // Summed in double, as the engine sums frame times: a float sum of 450 frames of 1/30 s
  // overshoots 15 s by more than the slack and would end a 15 s step a frame early.
  double elapsedTime = 0;
  std::map<std::int32_t, Panel> Dic;  // the panels by the value of the script's Clip
  std::span<const std::string_view> clipNames_;
  bool handsOver_ = false;  // the last step run handed over (a number past the table runs none)
};

template <class Clip>
ComicBase::Panel ComicBase::Rect(Clip clip) const {
  const auto found = Dic.find(static_cast<std::int32_t>(clip));
  return found == Dic.end() ? Panel() : found->second;
}

template <class Script, class Step>
void ComicBase::RunStep(Script& script, std::span<const Step> steps) {
  if (comicState < 0 || static_cast<std::size_t>(comicState) >= steps.size()) return;
  const Step& step = steps[static_cast<std::size_t>(comicState)];
  if (step.thisSceneTime) thisSceneTime = *step.thisSceneTime;
  handsOver_ = step.handsOver;
  step.actions(script);
}
