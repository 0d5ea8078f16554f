#include "game/display/AspectManager.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/Engine.hpp"

AspectType AspectManager::aspectType = ResetWithGame(aspectType, AspectType::Large);
const std::array<tempo::Size, 3> AspectManager::AspectRatios = {
    tempo::Size{1920, 1080}, tempo::Size{1280, 720}, tempo::Size{960, 540}};

namespace {

// Sides are computed in 32-bit floats and rounded to the nearest integer, halves to even
// (787.5 gives 788, 562.5 gives 562): the default rounding mode of nearbyint.
int RoundSide(float value) {
  return static_cast<int>(std::nearbyint(value));
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

tempo::Display& AspectManager::display() const {
  return engine().display();
}

void AspectManager::Awake() {
  SetSingleton();
  Initialize();
}

void AspectManager::Initialize() {
  if (initialized) return;
  targetAspectRatio = aspectRatioWidth / aspectRatioHeight;
  SetMaxResolution();
  Apply();
  initialized = true;
}

void AspectManager::SetMaxResolution() {
  const tempo::Size screen = display().displaySize();
  pixelWidthOfCurrentScreen = screen.width;
  pixelHeightOfCurrentScreen = screen.height;
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  if (h / aspectRatioHeight < w / aspectRatioWidth) {
    maxHeightPixel = screen.height;
    maxWidthPixel = RoundSide(targetAspectRatio * h);
  } else {
    maxWidthPixel = screen.width;
    maxHeightPixel = RoundSide(w / targetAspectRatio);
  }
}

// A window that fills the display is left as it is by the sizing at start-up and by the
// corrections: the letterboxed camera keeps the ratio, and the windowed size returns when the
// player leaves full screen. Only F1 takes it out of full screen, to the size it names.
void AspectManager::Apply() {
  if (display().fullscreen()) return SaveNowResolution();
  const int w = Clamp(display().windowSize().width, minWidthPixel, maxWidthPixel);
  SetWindow(w, RoundSide(static_cast<float>(w) / targetAspectRatio));
  SaveNowResolution();
}

void AspectManager::SaveNowResolution() {
  const tempo::Size now = display().windowSize();
  setWidth = now.width;
  setHeight = now.height;
  aspectType = AspectType::Other;
  for (std::size_t i = 0; i < AspectRatios.size(); ++i) {
    if (AspectRatios[i] == now) aspectType = static_cast<AspectType>(i);
  }
}

void AspectManager::Update() {
  CheckWindowResized();
  if (engine().input().KeyWentDown(tempo::Key::F1)) ChangeAspectRatio();
}

void AspectManager::CheckWindowResized() {
  const tempo::Size now = display().windowSize();
  if (now.width != lastWidth || now.height != lastHeight) {
    lastWidth = now.width;
    lastHeight = now.height;
    if (!requestedSize) answeredType.reset();  // the player's own size
    if (requestedSize == now && !NeedsCorrection(now)) {
      resizeTimer = 0;
      SaveNowResolution();
    } else {
      resizeTimer = updateSpan;
    }
    requestedSize.reset();
    requestWasCorrection = false;
  }
  if (resizeTimer > 0) {
    resizeTimer -= engine().time().deltaTime;
    if (resizeTimer <= tempo::kFrameTimeSlack) {
      resizeTimer = 0;
      AdjustAspectRatio();
    }
  }
}

// The manager's own size is corrected like a player's only where that changes more than the
// rounding of 16:9 (the tie letting the height lead moves 1400 x 788 to 1401 x 788): a fixed
// size larger than the display is brought down to the largest window. A correction's own
// answer is final, so that a display narrower than the smallest window cannot make two
// corrections answer each other for ever.
bool AspectManager::NeedsCorrection(tempo::Size size) const {
  if (requestWasCorrection) return false;
  const tempo::Size corrected = CorrectedSize(size);
  return std::abs(corrected.width - size.width) > 1 || std::abs(corrected.height - size.height) > 1;
}

tempo::Size AspectManager::CorrectedSize(tempo::Size size) const {
  int w = Clamp(size.width, minWidthPixel, maxWidthPixel);
  int h = Clamp(size.height, minHeightPixel, maxHeightPixel);
  const int dw = std::abs(setWidth - w);
  const int dh = std::abs(setHeight - h);
  if (dw > dh) {
    h = RoundSide(static_cast<float>(w) / targetAspectRatio);
  } else {
    w = RoundSide(targetAspectRatio * static_cast<float>(h));
  }
  return {w, h};
}

void AspectManager::AdjustAspectRatio() {
  if (display().fullscreen()) return SaveNowResolution();
  const tempo::Size corrected = CorrectedSize(display().windowSize());
  SetWindow(corrected.width, corrected.height);
  requestWasCorrection = true;
  SaveNowResolution();
}

void AspectManager::ChangeAspectRatio() {
  const AspectType from =
      aspectType == AspectType::Other && answeredType ? *answeredType : aspectType;
  AspectType next = AspectType::Large;
  if (from == AspectType::Large) next = AspectType::Normal;
  if (from == AspectType::Normal) next = AspectType::Small;
  SetAspectRatio(next);
}

void AspectManager::SetAspectRatio(AspectType nextType) {
  aspectType = nextType;
  answeredType = nextType;
  const tempo::Size size = AspectRatios[static_cast<std::size_t>(nextType)];
  SetWindow(size.width, size.height);
  SaveNowResolution();
}

// A windowed size: a window in full screen leaves it for that size.
void AspectManager::SetWindow(int width, int height) {
  requestedSize = tempo::Size{width, height};
  requestWasCorrection = false;
  display().RequestWindowSize({width, height});
}
