/*
 * Runs comic, play and finish as modes of one screen, with GameOrganizer::gameMode deciding what
 * Update does. The switches to play and finish set Fading, cover the screen, swap canvases in a
 * delayed callback and only then set the new mode. While the mode is Playing, each frame adds
 * energy, shows it on the meter and rereads the tuning fields. A click in the finish mode leaves
 * for the title.
 */
#include "game/flow/GameManager.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "game/flow/GameOrganizer.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "platform/Engine.hpp"

namespace {

// The whole text as a plain decimal number ("0.75", "-2", "1e3"); anything else is none.
std::optional<float> ParseFloat(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "1x" fails the end check; empty
  // text gives an error, and "inf" parses but is not finite.
  if (error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// An empty or half-typed field gives the fallback, while a typed 0 or negative number is used as
// it stands.
float ParsedOr(const tempo::InputField& field, float fallback) {
  return ParseFloat(field.text()).value_or(fallback);
}

}  // namespace

void GameManager::BindFields(tempo::FieldBinder& b) {
  b.LoadsScreen("Title");
  b.Ref("OverlayUI", OverlayUI);
  b.Ref("comicManager", comicManager);
  b.Ref("CharacterCanvas", CharacterCanvas);
  b.Ref("FinishCanvas", FinishCanvas);
  b.Ref("EnegryMeter", EnegryMeter);
  b.Field("nowEngery", nowEngery);
  b.Field("isAutoPlaying", isAutoPlaying);
  b.Ref("AutoPlayImage", AutoPlayImage);
  b.Field("AutoPlaySprites", AutoPlaySprites);
  b.Ref("gainGaugeText", gainGaugeText);
  b.Ref("slowSpeedText", slowSpeedText);
  b.Ref("normalSpeedText", normalSpeedText);
  b.Ref("highSpeedText", highSpeedText);
  b.Ref("parametersLabel", parametersLabel);
  b.Field("dragGain", dragGain);
  b.Field("autoGainPerSecond", autoGainPerSecond);
}

void GameManager::BindOperations(tempo::OperationBinder& b) {
  b.Operation("SwitchToPlayMode", &GameManager::SwitchToPlayMode);
  b.Operation("SwitchToFinishMode", &GameManager::SwitchToFinishMode);
  b.Operation("SwitchToComicMode", &GameManager::SwitchToComicMode);
  b.Operation("SwitchAutoPlay", &GameManager::SwitchAutoPlay);
  b.Operation("ClearParameters", &GameManager::ClearParameters);
  b.Operation("PlayComic", &GameManager::PlayComic);
}

void GameManager::Awake() {
  engine().SetTargetFrameRate(tempo::kFrameRate);
  ScreenTransition::Enter(*OverlayUI);
}

// The mode stays Fading: the comic shows its first step and waits.
void GameManager::Start() {
  comicManager->StartComic();
}

void GameManager::Update() {
  PlayingModeAction();
  if (GameOrganizer::gameMode == GameMode::Finish && engine().input().PrimaryWentDown())
    SwitchToComicMode();
}

void GameManager::PlayingModeAction() {
  if (GameOrganizer::gameMode != GameMode::Playing) return;
  GainEnergy();
  EnegryMeter->SetValue(nowEngery);
  SetParameters();
}

// A vertical drag with the button held fills the gauge, by the distance in percent of the
// view's height; auto-play fills it steadily. Both follow the gain gauge rate in use.
void GameManager::GainEnergy() {
  const tempo::Input& input = engine().input();
  const float percent = input.PointerView().y * 100;
  // The frame of the press only records the position; otherwise the jump from the pointer's
  // previous place would count as a drag. Movement up and down both add: from 20 to 45 percent,
  // with dragGain 100 and rate 1, gives 25.
  if (input.PrimaryHeld() && !input.PrimaryWentDown())
    nowEngery += std::fabs(percent - lastPointerPercent_) / 100 * dragGain * gainGaugeRate_;
  // Recorded with the button up as well, so the next difference covers one frame of play.
  lastPointerPercent_ = percent;
  if (isAutoPlaying) nowEngery += autoGainPerSecond * engine().time().deltaTime * gainGaugeRate_;
}

// Starts play from an empty gauge, replacing any nowEngery the screen's fields gave.
void GameManager::PlayModeInit() {
  nowEngery = 0;
  EnegryMeter->SetValue(0);
  GameOrganizer::gameMode = GameMode::Playing;
}

// Runs after GainEnergy, so a newly typed rate counts from the next frame. The label comes last,
// to show the values just read.
void GameManager::SetParameters() {
  SetGainGaugeRate();
  SetSlowSpeed();
  SetNormalSpeed();
  SetHighSpeed();
  ShowParameters();
}

void GameManager::SetGainGaugeRate() {
  gainGaugeRate_ = ParsedOr(*gainGaugeText, 1);
}
void GameManager::SetSlowSpeed() {
  slowSpeed_ = ParsedOr(*slowSpeedText, 0.5f);
}
void GameManager::SetNormalSpeed() {
  normalSpeed_ = ParsedOr(*normalSpeedText, 1);
}
void GameManager::SetHighSpeed() {
  highSpeed_ = ParsedOr(*highSpeedText, 1.3f);
}

void GameManager::ShowParameters() {
  tempo::Text* label = parametersLabel.Get();
  if (!label) return;
  char text[160];
  std::snprintf(text, sizeof text, "gain %g   slow %g   normal %g   high %g   energy %.0f",
                gainGaugeRate_, slowSpeed_, normalSpeed_, highSpeed_, nowEngery);
  label->text = text;
}

void GameManager::SwitchToPlayMode() {
  GameOrganizer::gameMode = GameMode::Fading;
  tempo::Sequence sequence;
  sequence.AppendCallback([this] { FadeOut(1, FadeMode::black); })
      .AppendInterval(1)
      .AppendCallback([this] {
        // Runs a second after the fade out began, so the canvases change behind black.
        // PlayModeInit ends the Fading mode, and energy can grow while the screen is still fading
        // in.
        comicManager->gameObject().SetActive(false);
        CharacterCanvas->SetActive(true);
        PlayModeInit();
        FadeIn(1, FadeMode::black);
      });
  engine().tweens().Play(*this, std::move(sequence));
}

void GameManager::SwitchToFinishMode() {
  GameOrganizer::gameMode = GameMode::Fading;
  tempo::Sequence sequence;
  sequence.AppendCallback([this] { FadeOut(1, FadeMode::white); })
      .AppendInterval(2)
      .AppendCallback([this] {
        CharacterCanvas->SetActive(false);
        FinishCanvas->SetActive(true);
        // Set as the fade in begins, so a click during those two seconds already leads on to the
        // title.
        GameOrganizer::gameMode = GameMode::Finish;
        FadeIn(2, FadeMode::white);
      });
  engine().tweens().Play(*this, std::move(sequence));
}

void GameManager::SwitchToComicMode() {
  // Leaving Finish at once stops Update from starting another change on the next click.
  GameOrganizer::gameMode = GameMode::Fading;
  ScreenTransition::SceneChange(*this, *OverlayUI, "Title", 2, 2);
}

void GameManager::SwitchAutoPlay() {
  isAutoPlaying = !isAutoPlaying;
  const std::size_t shown = isAutoPlaying ? 1 : 0;
  // Sprite 0 stands for off and 1 for on; with a shorter list the mode still flips but the picture
  // stays.
  if (shown < AutoPlaySprites.size()) AutoPlayImage->sprite = AutoPlaySprites[shown];
}

// Emptied fields make ParsedOr return its fallbacks, so the next frame of play uses 1, 0.5, 1 and
// 1.3.
void GameManager::ClearParameters() {
  for (auto* field : {&gainGaugeText, &slowSpeedText, &normalSpeedText, &highSpeedText})
    (*field)->SetText("");
}

void GameManager::PlayComic() {
  GameOrganizer::gameMode = GameMode::Comic;
}
