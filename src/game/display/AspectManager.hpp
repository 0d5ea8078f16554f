#pragma once

#include <array>
#include <optional>

#include "game/SingleInstance.hpp"
#include "game/display/AspectType.hpp"
#include "platform/Component.hpp"
#include "platform/Display.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// Keeps the game's window at 16:9: sizes it to the display at start-up, corrects the other side
// once a resize has been still for half a second, and cycles three fixed sizes on F1. The first
// instance is kept across screens; later ones destroy themselves.
class AspectManager : public tempo::ComponentOf<AspectManager>,
                      public SingleInstance<AspectManager, Kept::AcrossScreens> {
 public:
  std::string_view TypeName() const override { return "AspectManager"; }
  void BindFields(tempo::FieldBinder&) override {}

  static constexpr auto& aspectManager = instance;
  static AspectType CurrentAspectType() { return aspectType; }

  void Awake() override;
  void Update() override;

 private:
  void Initialize();
  void SetMaxResolution();
  void Apply();
  void SaveNowResolution();
  void CheckWindowResized();
  void AdjustAspectRatio();
  tempo::Size CorrectedSize(tempo::Size size) const;
  bool NeedsCorrection(tempo::Size size) const;
  void ChangeAspectRatio();
  void SetAspectRatio(AspectType nextType);
  void SetWindow(int width, int height);
  tempo::Display& display() const;

  static const std::array<tempo::Size, 3> AspectRatios;
  static AspectType aspectType;

  float aspectRatioWidth = 16;
  float aspectRatioHeight = 9;
  float targetAspectRatio = 0;
  int minWidthPixel = 640;
  int minHeightPixel = 360;
  int maxWidthPixel = 0;
  int maxHeightPixel = 0;
  int pixelHeightOfCurrentScreen = 0;
  int pixelWidthOfCurrentScreen = 0;
  int setWidth = 0;
  int setHeight = 0;
  int lastWidth = 0;
  int lastHeight = 0;
  float updateSpan = 0.5f;
  float resizeTimer = 0;
  bool initialized = false;
  // The size this manager asked for and has not yet seen: when the window takes it (at once or
  // some frames later) that is not a player's resize.
  std::optional<tempo::Size> requestedSize;
  bool requestWasCorrection = false;
  // The fixed size F1 chose last, while the window holds what the display made of it (a size
  // the desktop cannot hold, corrected): the next F1 goes on from there, not back to it.
  std::optional<AspectType> answeredType;
};
